// Score props in the test kitchen: they reach the objective icon once
// whatever the frame times, stay put without a target, freeze with the game
// and come back from the pool.
#include <gtest/gtest.h>

#include "KitchenFixture.h"
#include "engine/Engine.h"
#include "level/PropFactory.h"

namespace kitchentest {
namespace {

class PropTest : public KitchenTest {
 protected:
  PropFactory* Props() const { return PropFactory::Instance(); }
  engine::Vec3 IconAt() const { return Find("ObjectiveIcon")->position(); }
};

TEST_F(PropTest, PropArrivesOnceWhateverTheFrameTimes) {
  struct Case {
    const char* name;
    std::vector<double> frames;  // unscaled deltas, repeated until 3 s have passed
  };
  const Case cases[] = {
      {"steady frames", {1.0 / 60}},
      {"irregular frames", {0.02, 0.31, 0.05, 0.45, 0.004}},
      {"one long stall", {0.12, 2.0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(KitchenSetup().AtLevel(6));
    int arrivals = 0;
    Props()->SpawnCoin(7, {4, -2, 0}, Find("ObjectiveIcon"), [&arrivals] { ++arrivals; });
    auto coins = engine::Object::FindObjectsOfType<CoinPropController>();
    ASSERT_EQ(coins.size(), 1u);
    engine::Ref<CoinPropController> coin = coins[0];
    EXPECT_EQ(coin->value, 7);
    EXPECT_EQ(coin->doubleCoinSprite->sprite, "Coin");
    for (double elapsed = 0; elapsed < 3;)
      for (double d : c.frames) {
        engine::Engine::Frame(d);
        elapsed += d;
      }
    h.Step(2);  // the hand-back after arrival waits 0.03 s
    EXPECT_EQ(arrivals, 1);
    EXPECT_FALSE(coin->gameObject()->activeSelf());
    ASSERT_EQ(Props()->coinsPool.size(), 1u);
    EXPECT_NEAR(coin->gameObject()->position().x, IconAt().x, 0.18);
    EXPECT_NEAR(coin->gameObject()->position().y, IconAt().y, 0.18);
  }
}

TEST_F(PropTest, CoinWithoutATargetStaysAndGoesAfterASecond) {
  Open(KitchenSetup().AtLevel(6));
  int arrivals = 0;
  Props()->SpawnCoin(3, {1, 2, 0}, nullptr, [&arrivals] { ++arrivals; });
  engine::Ref<CoinPropController> coin = engine::Object::FindObjectOfType<CoinPropController>();
  ASSERT_TRUE(coin);
  h.Advance(0.9);
  EXPECT_TRUE(coin->gameObject()->activeSelf());
  EXPECT_EQ(coin->gameObject()->position(), engine::Vec3(1, 2, 0));
  h.Advance(0.2);
  EXPECT_FALSE(coin->gameObject()->activeSelf());
  EXPECT_EQ(arrivals, 0);
  EXPECT_EQ(Props()->coinsPool.size(), 1u);

  // The pooled coin is the next one, with its new value.
  Props()->SpawnCoin(9, {0, 0, 0}, nullptr, nullptr);
  EXPECT_TRUE(coin->gameObject()->activeSelf());
  EXPECT_EQ(coin->value, 9);
  EXPECT_TRUE(Props()->coinsPool.empty());
}

TEST_F(PropTest, PropAtItsTargetArrivesAfterTheFirstPauseAndFreezesWithTheGame) {
  Open(KitchenSetup().AtLevel(6));
  int arrivals = 0;
  Props()->SpawnHeart(1, IconAt() + engine::Vec3(0.1f, 0, 0), Find("ObjectiveIcon"), [&arrivals] { ++arrivals; });
  engine::Ref<HeartPropController> heart = engine::Object::FindObjectOfType<HeartPropController>();
  ASSERT_TRUE(heart);
  h.Advance(0.05);
  EXPECT_EQ(arrivals, 0);
  h.Advance(0.07);
  EXPECT_EQ(arrivals, 1);
  // Arrived, then frozen: it still goes back to the pool in real time.
  engine::Time::SetTimeScale(0);
  h.Advance(0.1);
  EXPECT_FALSE(heart->gameObject()->activeSelf());
  EXPECT_EQ(Props()->heartsPool.size(), 1u);

  // A dish frozen in flight stays where it is.
  Props()->SpawnDish(kBread, {4, -2, 0}, Find("ObjectiveIcon"), [&arrivals] { ++arrivals; });
  engine::Ref<DishPropController> dish = engine::Object::FindObjectOfType<DishPropController>();
  ASSERT_TRUE(dish);
  EXPECT_EQ(dish->foodId, kBread);
  h.Advance(1);
  EXPECT_EQ(dish->gameObject()->position(), engine::Vec3(4, -2, 0));
  engine::Time::SetTimeScale(1);
  h.Advance(1);
  EXPECT_EQ(arrivals, 2);
}

}  // namespace
}  // namespace kitchentest
