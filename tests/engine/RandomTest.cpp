/*
 * Checks seeding, integer ranges, unit floats and float ranges of the random generator. The
 * generator is shared by all callers, so the tests that depend on its sequence seed it first, and
 * the order of draws after a seed is part of what they compare.
 */
#include "engine/Random.h"

#include <gtest/gtest.h>
#include <random>
#include <set>
#include <vector>

using namespace engine;

namespace {

// Reseeds before drawing, so the result depends on the seed alone and not on what drew before.
std::vector<int> Draw(uint64_t seed) {
  Random::Seed(seed);
  std::vector<int> values;
  for (int i = 0; i < 20; ++i) values.push_back(Random::Range(0, 1000));
  return values;
}

}  // namespace

TEST(Random, SameSeedSameSequence) {
  EXPECT_EQ(Draw(42), Draw(42));
  EXPECT_NE(Draw(42), Draw(43));
}

// Pins the mapping from the generator's bits, so a change of standard library or platform
// that would alter replays shows up here.
TEST(Random, SequenceIsPinnedForASeed) {
  Random::Seed(7);
  const int a = Random::Range(0, 100);
  const int b = Random::Range(-5, 5);
  const float c = Random::Value();
  std::mt19937_64 reference(7);
  // An int range takes one 64-bit draw modulo its width and adds min, so max is excluded:
  // Range(-5, 5) uses % 10 and gives -5 to 4.
  EXPECT_EQ(a, static_cast<int>(reference() % 100));
  EXPECT_EQ(b, -5 + static_cast<int>(reference() % 10));
  // The shift leaves 24 bits, 0 to 16777215, so the division can give exactly 1.0.
  EXPECT_EQ(c, static_cast<float>(static_cast<double>(reference() >> 40) / 16777215.0));
}

TEST(Random, IntRangeCoversBothEndsAndNoMore) {
  struct Case {
    int min, max;
  };
  for (const Case c :
       {Case{0, 2}, Case{-3, 3}, Case{5, 6}, Case{INT32_MIN, INT32_MIN + 3}, Case{INT32_MAX - 3, INT32_MAX}}) {
    Random::Seed(1);
    std::set<int> seen;
    for (int i = 0; i < 500; ++i) {
      const int v = Random::Range(c.min, c.max);
      ASSERT_GE(v, c.min);
      ASSERT_LT(v, c.max);
      seen.insert(v);
    }
    // A case has at most six values, so 500 draws are plenty to meet each of them.
    EXPECT_EQ(seen.size(), static_cast<size_t>(static_cast<int64_t>(c.max) - c.min)) << c.min;
  }
  Random::Seed(1);
  // The width is 4294967295 here, more than an int can hold.
  const int wide = Random::Range(INT32_MIN, INT32_MAX);
  EXPECT_LT(wide, INT32_MAX);
}

TEST(Random, EmptyOrReversedIntRangeGivesMin) {
  EXPECT_EQ(Random::Range(5, 5), 5);
  // Unlike the float overload, the int one does not swap reversed ends.
  EXPECT_EQ(Random::Range(5, 2), 5);
}

TEST(Random, FloatRangeStaysBetweenEndsInEitherOrder) {
  Random::Seed(3);
  for (int i = 0; i < 1000; ++i) {
    const float v = Random::Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    const float r = Random::Range(2.5f, -1.5f);
    ASSERT_GE(r, -1.5f);
    ASSERT_LE(r, 2.5f);
  }
  EXPECT_EQ(Random::Range(4.0f, 4.0f), 4.0f);
}
