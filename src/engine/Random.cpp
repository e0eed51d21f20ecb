#include "engine/Random.h"

#include <algorithm>
#include <random>

namespace engine {

namespace {

std::mt19937_64& Engine() {
  static std::mt19937_64 engine(Random::DefaultSeed);
  return engine;
}

}  // namespace

void Random::Seed(uint64_t seed) { Engine().seed(seed); }

uint64_t Random::Bits() { return Engine()(); }

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Draws past the last whole multiple of span are redrawn so every value is equally likely.
  const uint64_t limit = UINT64_MAX - (UINT64_MAX % span + 1) % span;
  uint64_t bits = Bits();
  while (bits > limit) bits = Bits();
  return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(bits % span));
}

float Random::Value() {
  // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 reaches both 0 and 1.
  constexpr uint64_t top = (uint64_t{1} << 24) - 1;
  return static_cast<float>(static_cast<double>(Bits() >> 40) / static_cast<double>(top));
}

float Random::Range(float min, float max) {
  const double t = Value();
  const double value = static_cast<double>(min) + (static_cast<double>(max) - min) * t;
  return std::clamp(static_cast<float>(value), std::min(min, max), std::max(min, max));
}

}  // namespace engine
