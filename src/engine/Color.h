// An RGBA colour with components in 0..1.
#pragma once
#include <cstdint>
#include <string_view>

namespace engine {

// The default is opaque white. Components are stored as given, with no clamping, and equality is
// exact.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  // "#RRGGBB" or "#RRGGBBAA" (the '#' is optional); anything else gives white.
  static Color FromHex(std::string_view hex) {
    if (!hex.empty() && hex[0] == '#') hex.remove_prefix(1);
    // Only the length is checked here; short forms such as "#FFF" fall through to white.
    if (hex.size() != 6 && hex.size() != 8) return White();
    auto nibble = [](char c) -> int {
      if (c >= '0' && c <= '9') return c - '0';
      if (c >= 'a' && c <= 'f') return c - 'a' + 10;
      if (c >= 'A' && c <= 'F') return c - 'A' + 10;
      return -1;
    };
    // Alpha starts at 1, so six digits leave the colour opaque.
    float v[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < hex.size() / 2; ++i) {
      int hi = nibble(hex[2 * i]), lo = nibble(hex[2 * i + 1]);
      // One bad digit discards the whole colour, including the components already read.
      if (hi < 0 || lo < 0) return White();
      // Maps 0..255 onto 0..1: "80" is 8 * 16 + 0 = 128, about 0.502.
      v[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return {v[0], v[1], v[2], v[3]};
  }
};

}  // namespace engine
