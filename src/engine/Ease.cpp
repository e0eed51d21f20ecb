/*
 * Computes easing curves from ten ease-in shapes. The out and in-out forms are derived by
 * mirroring those shapes, so a new shape needs one function, plus its three enum values and names.
 * Evaluate picks shape and form by arithmetic on the enum value, and ParseEase uses the position
 * of a name as that value, so enum, shape table and name table must keep the same order.
 */
#include "engine/Ease.h"

#include <cmath>
#include <string>

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979f;

// Four parabolas that meet at height 1, with low points at 0.75, 0.9375 and 0.984375 between the
// bounces.
float OutBounce(float t) {
  const float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// Plays the shape at half size, then its mirror image. With Pow3, t = 0.25 gives 0.125 / 2 =
// 0.0625 and t = 0.75 gives 0.9375.
float InOut(float t, float (*in)(float)) { return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2; }
float Pow2(float t) { return t * t; }
float Pow3(float t) { return t * t * t; }
float Pow4(float t) { return t * t * t * t; }
float Pow5(float t) { return t * t * t * t * t; }
float Sine(float t) { return 1 - std::cos(t * kPi / 2); }
// The formula alone would give 2^-10 at 0, not 0.
float Expo(float t) { return t <= 0 ? 0 : std::pow(2.0f, 10 * t - 10); }
float Circ(float t) { return 1 - std::sqrt(1 - t * t); }
float Back(float t) {
  const float c1 = 1.70158f, c3 = c1 + 1;
  return c3 * t * t * t - c1 * t * t;
}
float Elastic(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * kPi / 3));
}
float Bounce(float t) { return 1 - OutBounce(1 - t); }
float Out(float t, float (*in)(float)) { return 1 - in(1 - t); }

const char* kNames[] = {"Linear",    "InQuad",    "OutQuad",    "InOutQuad", "InCubic",   "OutCubic",   "InOutCubic",
                        "InQuart",   "OutQuart",  "InOutQuart", "InQuint",   "OutQuint",  "InOutQuint", "InSine",
                        "OutSine",   "InOutSine", "InExpo",     "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
                        "InOutCirc", "InBack",    "OutBack",    "InOutBack", "InElastic", "OutElastic", "InOutElastic",
                        "InBounce",  "OutBounce", "InOutBounce"};
}  // namespace

float Evaluate(Ease ease, float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  using F = float (*)(float);
  static const F ins[] = {Pow2, Pow3, Pow4, Pow5, Sine, Expo, Circ, Back, Elastic, Bounce};
  if (ease == Ease::Linear) return t;
  // Past Linear the values run in threes: in, out, in-out. InOutCubic is 6, so i = 5, shape 5 / 3
  // = 1 (Pow3) and form 5 % 3 = 2 (InOut).
  const int i = static_cast<int>(ease) - 1;
  const F in = ins[i / 3];
  switch (i % 3) {
    case 0:
      return in(t);
    case 1:
      return Out(t, in);
    default:
      return InOut(t, in);
  }
}

bool ParseEase(std::string_view name, Ease& out) {
  std::string n(name);
  // Strips the prefix and capitalises what follows, so "easeOutQuint" becomes "OutQuint". Matching
  // is otherwise case-sensitive, and out is left alone when nothing matches.
  if (n.rfind("ease", 0) == 0 && n.size() > 4) {
    n = n.substr(4);
    n[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(n[0])));
  }
  for (size_t i = 0; i < std::size(kNames); ++i)
    if (n == kNames[i]) {
      out = static_cast<Ease>(i);
      return true;
    }
  return false;
}

}  // namespace engine
