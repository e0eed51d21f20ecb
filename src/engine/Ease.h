// Easing curves for tweens, by the usual names.
#pragma once
#include <cstdint>
#include <string_view>

namespace engine {

enum class Ease : uint8_t {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InSine,
  OutSine,
  InOutSine,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

// The eased fraction for t in 0..1 (0 at 0, 1 at 1; back and elastic overshoot).
float Evaluate(Ease ease, float t);
// Reads a name like "OutQuint" or "easeOutQuint"; false when unknown.
bool ParseEase(std::string_view name, Ease& out);

}  // namespace engine
