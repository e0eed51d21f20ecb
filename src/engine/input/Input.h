// The pointer (mouse in the window, one finger on a phone, scripted in tests),
// the device back key and typed text, as seen by this frame. Events queue up
// between frames and are taken at the start of the next one, one press or
// release per frame, so a quick click still shows a pressed frame and a
// released frame. Multi-touch is off: there is one pointer.
#pragma once
#include <deque>
#include <string>

#include "engine/Math.h"

namespace engine {

enum class Key { Escape, Backspace, Return };

class Input {
 public:
  static bool GetMouseButtonDown(int button = 0) { return button == 0 && s().pressed; }
  static bool GetMouseButton(int button = 0) { return button == 0 && s().held; }
  static bool GetMouseButtonUp(int button = 0) { return button == 0 && s().released; }
  // Screen pixels, origin bottom-left.
  static Vec2 mousePosition() { return s().position; }
  static bool pointerPressedThisFrame() { return s().pressed; }
  static bool pointerReleasedThisFrame() { return s().released; }
  static bool pointerHeld() { return s().held; }
  static int touchCount() { return s().held || s().released ? 1 : 0; }
  static constexpr bool multiTouchEnabled = false;

  // Let go this frame: Escape in the window, the device back key on a phone.
  static bool backKeyPressed() { return s().back; }
  static bool GetKeyDown(Key key);
  // Text typed this frame (UTF-8).
  static const std::string& inputString() { return s().text; }

  // Feeding events: the window, and tests through the harness.
  static void PointerDown(Vec2 screen);
  static void PointerUp(Vec2 screen);
  static void PointerMove(Vec2 screen);
  static void PressBack();
  static void Type(const std::string& text);
  static void PressKey(Key key);

  // Called by the frame loop before the behaviours' updates.
  static void BeginFrame();
  static void Reset();
  // Seconds of real time since the pointer went down, and where it did.
  static double pressAge();
  static Vec2 pressPosition() { return s().pressPosition; }

 private:
  enum class Kind { Down, Up, Move, Back, Text, Key };
  struct Pending {
    Kind kind;
    Vec2 position;
    std::string text;
    Key key = Key::Escape;
  };
  struct State {
    std::deque<Pending> queue;
    bool pressed = false, released = false, held = false, back = false;
    bool keys[3] = {false, false, false};
    Vec2 position, pressPosition;
    double pressTime = 0;
    std::string text;
  };
  static State& s() {
    static State state;
    return state;
  }
};

}  // namespace engine
