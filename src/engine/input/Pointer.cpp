/*
 * Plays a queue of scripted finger actions into Input as pointer events. The public calls only
 * append actions; each Feed works on the front one and removes it once finished, so a tap takes
 * two frames. Targets are resolved through Aim when an action's turn comes, not when it is queued.
 */
#include "engine/input/Pointer.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/input/Collider2D.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/view/Camera.h"

namespace engine {

Pointer::State& Pointer::s() {
  static State state;
  return state;
}

Vec2 Pointer::ScreenPositionOf(const Object* o) {
  UILayout::Update();
  if (Canvas::Of(o)) return EventSystem::ScreenPoint(o, RectTransform::RectOf(o).center());
  if (const auto* c = o->GetComponent<Collider2D>()) return CameraView::Main().WorldToScreen(c->worldCenter());
  return CameraView::Main().WorldToScreen(o->position().xy());
}

Pointer::Action Pointer::Make(Kind kind) {
  Action a;
  a.kind = kind;
  return a;
}

void Pointer::Queue(Action a) { s().queue.push_back(std::move(a)); }

void Pointer::Press(Vec2 screen) {
  Action a = Make(Kind::Press);
  a.atPoint = true;
  a.point = screen;
  Queue(std::move(a));
}

void Pointer::Press(const Object* target) {
  Action a = Make(Kind::Press);
  a.onObject = true;
  a.target = const_cast<Object*>(target);
  Queue(std::move(a));
}

void Pointer::HoldFrames(int frames) {
  Action a = Make(Kind::Hold);
  // At least one, because a frame count of 0 tells Feed to go by time instead.
  a.frames = std::max(frames, 1);
  Queue(std::move(a));
}

void Pointer::Hold(double seconds) {
  Action a = Make(Kind::Hold);
  a.seconds = seconds;
  Queue(std::move(a));
}

void Pointer::DragTo(Vec2 screen, int frames) {
  Action a = Make(Kind::Drag);
  a.atPoint = true;
  a.point = screen;
  // At least one, because Feed divides by this count.
  a.frames = std::max(frames, 1);
  Queue(std::move(a));
}

void Pointer::DragTo(const Object* target, int frames) {
  Action a = Make(Kind::Drag);
  a.onObject = true;
  a.target = const_cast<Object*>(target);
  a.frames = std::max(frames, 1);
  Queue(std::move(a));
}

void Pointer::Release() { Queue(Make(Kind::Release)); }

void Pointer::Release(Vec2 screen) {
  Action a = Make(Kind::Release);
  a.atPoint = true;
  a.point = screen;
  Queue(std::move(a));
}

void Pointer::Tap(Vec2 screen) {
  Press(screen);
  Release();
}

void Pointer::Tap(const Object* target) {
  Press(target);
  Release();
}

bool Pointer::idle() { return s().queue.empty(); }

void Pointer::Clear() { s().queue.clear(); }

void Pointer::Reset() { s() = State{}; }

bool Pointer::Aim(const Action& a, Vec2& at) {
  if (a.atPoint) {
    at = a.point;
    return true;
  }
  if (a.onObject) {
    Object* o = a.target.get();
    // An inactive object counts as gone, just like a destroyed one.
    if (!o || o->destroyed() || !o->activeInHierarchy()) return false;
    at = ScreenPositionOf(o);
    return true;
  }
  at = Input::mousePosition();
  return true;
}

void Pointer::Feed() {
  State& st = s();
  if (st.queue.empty()) return;
  Action& a = st.queue.front();
  Vec2 at;
  bool finished = true;
  switch (a.kind) {
    case Kind::Press:
      if (!Aim(a, at)) {
        Log::Warning("Scripted press skipped: its object is gone");
        break;
      }
      Input::PointerMove(at);
      Input::PointerDown(at);
      break;
    case Kind::Release:
      // A release never carries an object, so Aim cannot fail here: it gives the queued point or
      // the pointer's current place.
      Aim(a, at);
      Input::PointerUp(at);
      break;
    case Kind::Hold:
      a.elapsed += Time::unscaledDeltaTime();
      ++a.done;
      // The small tolerance absorbs rounding in the summed frame times, which could otherwise cost
      // one more frame.
      finished = a.frames > 0 ? a.done >= a.frames : a.elapsed >= a.seconds - 1e-9;
      break;
    case Kind::Drag: {
      if (!a.begun) {
        a.begun = true;
        a.from = Input::mousePosition();
      }
      // The target is aimed at anew each step: it may be moving.
      if (!Aim(a, at)) {
        Log::Warning("Scripted drag cut short: its object is gone");
        // finished is still true, so the rest of the drag is dropped and the pointer stays where
        // the last step left it.
        break;
      }
      ++a.done;
      // The start is fixed and the share grows evenly: four frames from x 100 to x 200 give 125,
      // 150, 175 and 200. A target that moves is still met on the last step, where t is 1.
      const float t = static_cast<float>(a.done) / static_cast<float>(a.frames);
      const Vec2 p = a.from + (at - a.from) * t;
      Input::PointerMove(p);
      finished = a.done >= a.frames;
      break;
    }
  }
  if (finished) st.queue.pop_front();
}

}  // namespace engine
