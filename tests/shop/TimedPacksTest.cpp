// The timed offer packs: who gets them, the stage walk over menu visits as
// the life times pass, a bought slot, the whole cycle, the countdowns and a
// purchase.
#include <gtest/gtest.h>

#include "OffersFixture.h"

namespace offerstest {
namespace {

constexpr double kLife = 172800;  // every stage of the shipped catalogue

class TimedPacksTest : public OffersTest {
 public:
  TimedPacksTest() {
    ManyKeyLevels(40);
    Keys(35);  // payer class 2: slots 2 and 3, the products pack3 and pack4
  }
  // A menu visit at `at` (a game stamp) and one second of frames.
  void VisitAt(double at) {
    if (menu) CloseMenu();
    world.h().clock().Set(world.h().clock().UtcNow().AddSeconds(at - Now()));
    OpenWithOffers();
    world.h().Advance(1.1);
  }
  float Stamp(const std::string& product) const { return Prefs::GetFloat("time_stamp_" + kProduct() + product, 0); }
  // The icon shown: "origin", "sale" or "".
  std::string Icon() const {
    if (Shown("CanvasCamera/SaleButton/OriginIcon")) return "origin";
    return Shown("CanvasCamera/SaleButton/SaleIcon") ? "sale" : "";
  }
};

TEST_F(TimedPacksTest, ClassZeroGetsNoIconNoAnimationAndNoPanel) {
  Keys(0);
  OpenWithOffers();
  world.h().Advance(14);
  EXPECT_EQ(Icon(), "");
  EXPECT_TRUE(Shown("CanvasCamera/SaleButton"));
  EXPECT_EQ(sale->activeAnim.get(), nullptr);
  sale->OnClickOpenPackPanel();
  world.h().Step(2);
  EXPECT_EQ(Count<PackPanelController>(), 0);
  EXPECT_FALSE(Prefs::HasKey("pack_timestamp"));
  for (int slot = 1; slot <= 8; ++slot) EXPECT_EQ(Stamp("pack" + std::to_string(slot)), 0) << slot;

  // Before the packs ran, the sale button itself is hidden.
  CloseMenu();
  Keys(35);
  world.h().clock().Set(engine::DateTime::FromYmdHms(2021, 1, 5, 23, 0, 0));
  OpenWithOffers();
  world.h().Step(2);
  EXPECT_FALSE(Shown("CanvasCamera/SaleButton"));
}

TEST_F(TimedPacksTest, TheFirstVisitStartsTheOriginAndItsCountdownTicksEverySecond) {
  const double t0 = Now();
  VisitAt(t0);
  EXPECT_EQ(Icon(), "origin");
  EXPECT_EQ(sale->activePack, kProduct() + "pack3");
  EXPECT_EQ(sale->activePackIndex, 0);
  EXPECT_EQ(Stamp("pack3"), static_cast<float>(t0));
  EXPECT_EQ(sale->packLifeTime, kLife);
  EXPECT_EQ(TextOf("CanvasCamera/SaleButton/OriginIcon/Countdown"), "48h 0m 0s");
  // Only the tested stage was stamped.
  for (const char* untouched : {"pack3_sale1", "pack3_sale2", "pack4", "pack1", "pack5"})
    EXPECT_EQ(Stamp(untouched), 0) << untouched;
  // One second of the clock: one second off the label, though the stamps are floats.
  world.h().clock().Advance(1);
  world.h().Advance(1.1);
  EXPECT_EQ(TextOf("CanvasCamera/SaleButton/OriginIcon/Countdown"), "47h 59m 59s");
  world.h().clock().Advance(kLife - 3600);
  world.h().Advance(1.1);
  EXPECT_EQ(TextOf("CanvasCamera/SaleButton/OriginIcon/Countdown"), "59m 59s");

  // The tap opens the stage's panel with its own countdown.
  ASSERT_TRUE(Tap("CanvasCamera/SaleButton/OriginIcon"));
  world.h().Advance(1.2);
  ASSERT_TRUE(Shown("CanvasCamera/TimedPack3"));
  EXPECT_EQ(TextOf("CanvasCamera/TimedPack3/Window/Countdown"),
            "<color=#005ed2>Sale time left:</color> <color=#e42803>59m 59s</color>");
  EXPECT_EQ(Prefs::GetFloat("pack_timestamp"), static_cast<float>(Now()));
  EXPECT_EQ(menu->tabIndex, 5);
}

TEST_F(TimedPacksTest, TheStagesFollowAtMenuVisitsAndTheWholeCycleStartsAgain) {
  struct Visit {
    double at;  // seconds after the first visit
    const char* icon;
    const char* active;  // product
    int index;
  };
  const double t0 = Now();
  const double L = kLife + 64;  // each visit comes just after the stage before ended
  const std::vector<Visit> visits = {
      {0, "origin", "pack3", 0},
      {kLife - 64, "origin", "pack3", 0},
      {L, "sale", "pack3_sale1", 1},              // starts at this visit, not when the origin ended
      {L + kLife + 64, "sale", "pack3_sale2", 2},
      {L + 2 * (kLife + 64), "origin", "pack4", 3},
      {L + 3 * (kLife + 64), "sale", "pack4_sale1", 4},
      {L + 4 * (kLife + 64), "sale", "pack4_sale2", 5},
      {6 * kLife + 64, "origin", "pack3", 0},     // a whole cycle after the origin's start
  };
  for (const Visit& v : visits) {
    SCOPED_TRACE(v.at);
    VisitAt(t0 + v.at);
    EXPECT_EQ(Icon(), v.icon);
    EXPECT_EQ(sale->activePack, kProduct() + v.active);
    EXPECT_EQ(sale->activePackIndex, v.index);
    EXPECT_EQ(sale->packTimeStamp, Stamp(v.active));
  }
  EXPECT_EQ(Stamp("pack3_sale1"), static_cast<float>(t0 + L));
  EXPECT_EQ(Stamp("pack3"), static_cast<float>(t0 + 6 * kLife + 64));
}

TEST_F(TimedPacksTest, ABoughtOriginShowsToItsEndAndThenTheOtherSlotsOriginComes) {
  // A big payer (class 4, slots 6 and 7), who stays one after the purchase.
  hub().SetUserIapValue(10);
  const double t0 = Now();
  VisitAt(t0);
  EXPECT_EQ(sale->activePack, kProduct() + "pack7");
  ASSERT_TRUE(Tap("CanvasCamera/SaleButton/OriginIcon"));
  world.h().Step(2);
  hub().SetRuby(0);
  const int coins = hub().GetItemQuantity(110000);
  ASSERT_TRUE(Tap("CanvasCamera/TimedPack7/Window/BuyButton"));
  world.h().Step(3);
  EXPECT_EQ(Prefs::GetInt(kProduct() + "pack7"), 1);
  EXPECT_EQ(hub().Ruby(), 350);
  EXPECT_EQ(hub().GetItemQuantity(110000), coins + 10);
  world.h().Advance(0.5);
  EXPECT_EQ(Count<PackPanelController>(), 0);
  // The cycle loses the bought slot's sale levels.
  EXPECT_EQ(sale->GetPackCycleTime(), static_cast<float>(4 * kLife));

  VisitAt(t0 + kLife - 64);
  EXPECT_EQ(sale->activePack, kProduct() + "pack7");
  VisitAt(t0 + kLife + 64);
  EXPECT_EQ(Icon(), "origin");
  EXPECT_EQ(sale->activePack, kProduct() + "pack8");
  EXPECT_EQ(sale->activePackIndex, 3);
  EXPECT_EQ(Stamp("pack7_sale1"), 0);
}

TEST_F(TimedPacksTest, APanelWhoseStageHasEndedOpensWithoutACountdown) {
  const double t0 = Now();
  VisitAt(t0);
  world.h().clock().Advance(kLife + 1);
  ASSERT_TRUE(Tap("CanvasCamera/SaleButton/OriginIcon"));
  world.h().Advance(1.2);
  ASSERT_TRUE(engine::Object::FindByPath("CanvasCamera/TimedPack3"));
  EXPECT_FALSE(Shown("CanvasCamera/TimedPack3/Window/Countdown"));
}

}  // namespace
}  // namespace offerstest
