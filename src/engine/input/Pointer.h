// A scripted finger: presses, holds, drags and releases queued by tests or by
// a scripted player, and played out over the following frames, one step a
// frame, as pointer events that reach the game exactly like the mouse's. The
// caller queues and lets the frames run; it never steps frames itself.
#pragma once
#include <deque>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Ref.h"

namespace engine {

class Pointer {
 public:
  // Where a tap on the object lands (origin bottom-left): the middle of its UI
  // rectangle, of its tap area, or its position, as laid out now.
  static Vec2 ScreenPositionOf(const Object* o);

  // Moves there and goes down: one frame.
  static void Press(Vec2 screen);
  // On the object as it is placed when this action's turn comes; skipped
  // (with a log line) when it is gone by then.
  static void Press(const Object* target);
  // Keeps the finger where it is for this many frames.
  static void HoldFrames(int frames);
  // Keeps it there until this much real time has passed (at least one frame).
  static void Hold(double seconds);
  // Moves in equal steps, one a frame, from where the pointer is at this
  // action's turn.
  static void DragTo(Vec2 screen, int frames);
  static void DragTo(const Object* target, int frames);
  // Lets go where the finger is, or at a point: one frame.
  static void Release();
  static void Release(Vec2 screen);
  // Press and release.
  static void Tap(Vec2 screen);
  static void Tap(const Object* target);

  // Nothing queued or under way.
  static bool idle();
  // Drops what is queued; a finger that is down stays down.
  static void Clear();

  // The frame's phase, before the input takes its events.
  static void Feed();
  static void Reset();

 private:
  enum class Kind { Press, Hold, Drag, Release };
  struct Action {
    Kind kind = Kind::Press;
    bool onObject = false;
    bool atPoint = false;
    Vec2 point;
    Ref<Object> target;
    int frames = 0;
    double seconds = 0;
    // Under way:
    bool begun = false;
    int done = 0;
    double elapsed = 0;
    Vec2 from;
  };
  static Action Make(Kind kind);
  static void Queue(Action a);
  // The point an action aims at now; false when its object is gone.
  static bool Aim(const Action& a, Vec2& at);
  struct State {
    std::deque<Action> queue;
  };
  static State& s();
};

}  // namespace engine
