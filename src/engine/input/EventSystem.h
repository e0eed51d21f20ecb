// Routes the pointer each frame. A press over a canvas's widget (any graphic
// that is a raycast target on a canvas with a GraphicRaycaster, not under a
// canvas group that lets taps through) goes to the UI: buttons, toggles,
// sliders, scroll views, input fields; the world then gets nothing, so an open
// panel blocks taps on the world behind it. Any other press selects the
// topmost enabled tap area's object (see Selectable.h and Physics2D).
#pragma once
#include <memory>

#include "engine/input/Collider2D.h"
#include "engine/input/Input.h"
#include "engine/ui/UIControl.h"

namespace engine {

class EventSystem {
 public:
  // Called by the frame loop after the input has taken its events.
  static void Process();
  static void Reset();

  // The topmost UI graphic that takes taps at a screen point, or null.
  static Object* RaycastUI(Vec2 screen);
  // The topmost enabled tap area at a screen point, seen by the main camera.
  static Collider2D* RaycastWorld(Vec2 screen);
  // A screen point in an object's own space: through its canvas, or through
  // the main camera for the world.
  static Vec2 LocalPoint(const Object* o, Vec2 screen);
  // Where an object's point (its own space) is on the screen.
  static Vec2 ScreenPoint(const Object* o, Vec2 local);
  static bool IsPointerOverUI() { return RaycastUI(Input::mousePosition()) != nullptr; }

  // The world object the last tap selected, until something else is.
  static Object* selected();
  static void Deselect();
  // The widget held by the finger, if any.
  static PointerTarget* pressed();
  // The widget that has the keyboard (an input field), if any.
  static PointerTarget* focused();
  static void SetFocus(Behaviour* widget);

  // Pixels the finger moves before a press becomes a drag.
  static constexpr float kDragThreshold = 10;
};

}  // namespace engine
