// The game's one source of randomness. Seeded explicitly so a run can be replayed; the
// mapping from raw bits to ranges is our own so a seed gives the same numbers everywhere.
#pragma once

#include <cstdint>

namespace engine {

class Random {
 public:
  static void Seed(uint64_t seed);

  // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // Uniform between the two ends, both included; the ends may come in either order.
  static float Range(float min, float max);
  // Uniform in [0, 1], both ends included.
  static float Value();
  // Raw 64 bits, for callers that build their own mapping.
  static uint64_t Bits();

  // Until someone seeds it, the source starts from this fixed seed.
  static constexpr uint64_t DefaultSeed = 5489u;
};

}  // namespace engine
