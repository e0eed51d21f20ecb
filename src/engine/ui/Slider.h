// A slider: a value kept within minValue..maxValue (whole numbers if asked),
// set by pressing or dragging along it, reported on every change. Its fill
// and handle rectangles (if set) follow the value; without them it draws a
// plain track, fill and handle.
#pragma once
#include "engine/Event.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIControl.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public UIControl, public Visual {
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  SliderDirection direction = SliderDirection::LeftToRight;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  Event<float> onValueChanged;
  // "value" in scene files.
  TV_BEHAVIOUR_IDENTITY(Slider)

  float value() const { return value_; }
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  void SetNormalizedValue(float n);

  void Awake() override { SetValueWithoutNotify(value_); }
  bool TakesDrag() const override { return true; }
  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void Draw(DrawContext& ctx) const override;

 private:
  float Clamp(float v) const;
  void FollowPointer(Vec2 screen);
  void PlaceParts();
  float value_ = 0;
};

}  // namespace engine

TV_ENUM_NAMES(engine::SliderDirection, "LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom");
