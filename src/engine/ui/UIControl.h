// The base of the widgets a finger works (button, toggle, slider, input
// field): the interactable flag, which also follows the canvas groups above,
// and the look while pressed or locked. PointerTarget is what the event
// system calls on the widget under the finger.
#pragma once
#include "engine/FieldKinds.h"
#include "engine/Object.h"
#include "engine/view/Drawable.h"

namespace engine {

struct PointerEvent {
  Vec2 position;  // screen pixels, origin bottom-left
  Vec2 pressPosition;
  Vec2 delta;  // since the last drag step
};

class PointerTarget {
 public:
  virtual ~PointerTarget() = default;
  // Takes presses and clicks / takes drags; a press starts on the nearest
  // object at or above the one under the finger that takes it.
  virtual bool TakesPress() const { return false; }
  virtual bool TakesDrag() const { return false; }
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  virtual void OnPointerClick(const PointerEvent&) {}
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}
  // An input field that had the keyboard and a press went elsewhere.
  virtual void OnFocusLost() {}
};

enum class Transition { None, ColorTint, Scale };

class UIControl : public Behaviour, public PointerTarget {
 public:
  bool interactable = true;
  Transition transition = Transition::ColorTint;
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float pressedScale = 0.92f;
  TV_BEHAVIOUR(UIControl, Behaviour, interactable, transition, pressedColor, disabledColor, pressedScale)

  bool IsInteractable() const;
  bool isPressed() const { return pressed_; }

  bool TakesPress() const override { return true; }
  void OnPointerDown(const PointerEvent&) override { pressed_ = IsInteractable(); }
  void OnPointerUp(const PointerEvent&) override { pressed_ = false; }
  void OnDisable() override { pressed_ = false; }

  // The pressed or locked look, applied to everything drawn below it.
  void ApplyLook(DrawContext& ctx) const;

 private:
  bool pressed_ = false;
};

}  // namespace engine

TV_ENUM_NAMES(engine::Transition, "None", "ColorTint", "Scale");
