/*
 * Maps a value between two limits to a fraction along the slider and back. Pointer positions
 * become fractions, then values through SetValue, which clamps, moves the fill and handle, and
 * only then tells listeners. The parts are moved by their anchors alone, leaving their rectangles
 * to the layout. Without parts or a graphic, the slider draws a plain look from the same fraction.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/input/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

TV_REGISTER_BEHAVIOUR(Slider);

const FieldTable& Slider::Fields() {
  static const FieldTable table = InheritFields<Slider, UIControl>({
      MakeField<&Slider::minValue>("minValue"),
      MakeField<&Slider::maxValue>("maxValue"),
      MakeField<&Slider::wholeNumbers>("wholeNumbers"),
      MakeField<&Slider::direction>("direction"),
      MakeField<&Slider::fillRect>("fillRect"),
      MakeField<&Slider::handleRect>("handleRect"),
      MakeField<&Slider::value_>("value"),
      MakeField<&Slider::onValueChanged>("onValueChanged"),
  });
  return table;
}

float Slider::Clamp(float v) const {
  // The limits may be given in either order, as mathf::Clamp is handed the lower one first.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = mathf::Clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValueWithoutNotify(float v) {
  value_ = Clamp(v);
  PlaceParts();
}

void Slider::SetValue(float v) {
  const float before = value_;
  SetValueWithoutNotify(v);
  // Compared after clamping and rounding, so dragging on past an end, or within one whole number,
  // raises no event.
  if (value_ != before) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
  // Equal limits would divide by zero. Reversed limits still work: 4 between 10 and 0 gives -6 /
  // -10 = 0.6.
  return maxValue == minValue ? 0 : mathf::Clamp01((value_ - minValue) / (maxValue - minValue));
}

// With limits 0 and 10, a fraction of 0.75 becomes 7.5, which SetValue rounds to 8 when
// wholeNumbers is set.
void Slider::SetNormalizedValue(float n) { SetValue(mathf::LerpUnclamped(minValue, maxValue, mathf::Clamp01(n))); }

void Slider::FollowPointer(Vec2 screen) {
  const UIRect r = RectTransform::RectOf(gameObject());
  const Vec2 p = EventSystem::LocalPoint(gameObject(), screen);
  float n = 0;
  switch (direction) {
    case SliderDirection::LeftToRight:
      n = (p.x - r.xMin) / r.width;
      break;
    case SliderDirection::RightToLeft:
      // Measured from the far end: on a rectangle from -100 to 100, a pointer at 50 is 0.75 of the
      // way across, which leaves 0.25.
      n = 1 - (p.x - r.xMin) / r.width;
      break;
    case SliderDirection::BottomToTop:
      n = (p.y - r.yMin) / r.height;
      break;
    case SliderDirection::TopToBottom:
      n = 1 - (p.y - r.yMin) / r.height;
      break;
  }
  // A pointer beyond the ends gives a fraction outside 0..1, which is clamped there.
  SetNormalizedValue(n);
}

void Slider::OnPointerDown(const PointerEvent& e) {
  // The base class is told of the press even when the slider is locked; only the value is guarded
  // below.
  UIControl::OnPointerDown(e);
  if (IsInteractable()) FollowPointer(e.position);
}

void Slider::OnDrag(const PointerEvent& e) {
  if (IsInteractable()) FollowPointer(e.position);
}

// Only the anchors along the slider's axis change, so the parts keep their size delta and their
// place across it. At 0.3, a reversed slider fills from 0.7 to 1 with the handle at 0.7, while a
// forward one fills from 0 to 0.3.
void Slider::PlaceParts() {
  const float n = normalizedValue();
  const bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
  const bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  auto axis = [&](Vec2& v, float f) { (vertical ? v.y : v.x) = f; };
  if (fillRect) {
    axis(fillRect->anchorMin, reversed ? 1 - n : 0);
    axis(fillRect->anchorMax, reversed ? 1 : n);
  }
  if (handleRect) {
    const float at = reversed ? 1 - n : n;
    axis(handleRect->anchorMin, at);
    axis(handleRect->anchorMax, at);
  }
}

void Slider::Draw(DrawContext& ctx) const {
  // One part or graphic is enough to leave the look to them.
  if (fillRect || handleRect || gameObject()->GetComponent<Graphic>()) return;
  const UIRect r = RectTransform::RectOf(gameObject());
  const bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
  const bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  const float n = normalizedValue();
  const float thick = (vertical ? r.width : r.height) * 0.35f;
  const Vec2 c = r.center();
  const Vec2 track = vertical ? Vec2{thick, r.height} : Vec2{r.width, thick};
  ctx.AddRect(ctx.Place(gameObject(), c, track), {0.75f, 0.75f, 0.78f, 1}, true,
              thick / 2 * ctx.PixelScale(gameObject()));
  const float len = (vertical ? r.height : r.width) * n;
  // A reversed fill grows back from the far end: 200 wide from -100 at 0.25 gives a length of 50
  // starting at 50, centred on 75.
  const float start =
      vertical ? (reversed ? r.yMin + r.height - len : r.yMin) : (reversed ? r.xMin + r.width - len : r.xMin);
  const Vec2 fillCenter = vertical ? Vec2{c.x, start + len / 2} : Vec2{start + len / 2, c.y};
  const Vec2 fillSize = vertical ? Vec2{thick, len} : Vec2{len, thick};
  // At the lowest value the fill has no length and is left out.
  if (len > 0) ctx.AddRect(ctx.Place(gameObject(), fillCenter, fillSize), {0.25f, 0.55f, 0.85f, 1}, true);
  const float at = reversed ? 1 - n : n;
  const Vec2 handle = vertical ? Vec2{c.x, r.yMin + r.height * at} : Vec2{r.xMin + r.width * at, c.y};
  // The handle is wider than the track but stays within the slider: at 40 high the track is 14
  // thick and the handle 30.8 across.
  const float side = thick * 2.2f;
  const FrameBox hb = ctx.Place(gameObject(), handle, {side, side});
  // The radius comes from the placed box, so it is not multiplied by the pixel scale as the
  // track's was.
  ctx.AddRect(hb, {0.97f, 0.97f, 0.97f, 1}, true, hb.w / 2);
  ctx.AddRect(hb, {0.3f, 0.3f, 0.35f, 1}, false, hb.w / 2, 2);
}

}  // namespace engine
