// The self-refilling dispensers of the test kitchen: they start by
// themselves, refill exactly the plates that were emptied, restart on a
// serving tap, and the cheese and wine stations with their own rules.
#include <string>

#include <gtest/gtest.h>

#include "FamiliesFixture.h"
#include "data/ItemType.h"
#include "stations/RefillMachine.h"

namespace stationtest {
namespace {

using kitchentest::kBread;
using kitchentest::kCoffeeStation;
using kitchentest::kJamToast;

// One dispenser and the two rules that differ between them; the table-driven tests pick their
// expectations from these flags.
struct RefillCase {
  const char* name;
  // When false, the machine stays in Standby even with empty plates until FillIngredent is called.
  bool startsItself;
  bool serves;  // has a serving tap
};

// Tests also pick entries by position: 0 is GreenTea, 3 is Soda and 6 is Cheese, so reordering the
// table changes what they test.
const RefillCase kRefill[] = {
    {"GreenTea", true, true}, {"Juice", true, true},         {"Kachang", true, false}, {"Soda", true, true},
    {"Soup", true, false},    {"PizzaCocktail", true, true}, {"Cheese", false, true},
};

// Matches the upgrade 2 that Open sets up by default; a setup with another upgrade can't rely on
// it.
constexpr float kWork = 3.5f;  // the coffee kind at upgrade 2

class RefillTest : public FamiliesTest {
 protected:
  // Opens the kitchen before showing the station, and marks the sounds in between, so that later
  // Sounds counts start from this opening.
  RefillMachine* Open(const RefillCase& m, const KitchenSetup& setup = KitchenSetup().Machine(kCoffeeStation, 2)) {
    FamiliesTest::Open(setup);
    MarkSounds();
    return Shown<RefillMachine>(Path(m));
  }
  static std::string Path(const RefillCase& m) { return std::string("Stations/") + m.name; }
  // Runs a started batch through its work and hold.
  void Finish(RefillMachine* s) {
    // Until runs the clock while the machine is in the given state and returns the seconds that
    // took, so the second call measures the hold itself.
    Until(s, MachineStates::Working);
    ASSERT_EQ(s->state, MachineStates::Completed);
    EXPECT_NEAR(Until(s, MachineStates::Completed), RefillMachine::kHoldSeconds, 0.02);
  }
};

TEST_F(RefillTest, MembersStartByThemselvesAndRefillOnlyTheEmptiedPlate) {
  for (const RefillCase& m : kRefill) {
    SCOPED_TRACE(m.name);
    RefillMachine* s = Open(m);
    h.Step();
    EXPECT_EQ(s->state, m.startsItself ? MachineStates::Working : MachineStates::Standby);
    if (!m.startsItself) {
      ASSERT_TRUE(s->FillIngredent()) << "a holder starts it";
    }
    Finish(s);
    EXPECT_EQ(FoodOn(1), kBread);
    EXPECT_EQ(FoodOn(2), kBread);
    EXPECT_EQ(Sounds("machine_complete"), 1);
    // A second with both plates full gives a self-starting machine time to start wrongly.
    h.Advance(1);
    EXPECT_EQ(s->state, MachineStates::Standby) << "every plate full: it waits";

    // The pointer is compared later, because a replaced bread would have the same id and go
    // unnoticed.
    const Food* kept = Plate(1)->activeFood.get();
    Want({kBread});
    ASSERT_TRUE(Tap("Plate2"));
    h.Step();
    EXPECT_EQ(s->state, m.startsItself ? MachineStates::Working : MachineStates::Standby);
    // Cheese stays in Standby after a plate empties, so it has no second batch to follow.
    if (!m.startsItself) continue;
    Finish(s);
    EXPECT_EQ(Plate(1)->activeFood.get(), kept);
    EXPECT_EQ(FoodOn(2), kBread);
  }
}

TEST_F(RefillTest, ServingTapNeedsAWantingCustomerAndRestartsTheBatchEvenWhenTheFoodBounces) {
  for (const RefillCase& m : kRefill) {
    if (!m.startsItself) continue;
    SCOPED_TRACE(m.name);
    RefillMachine* s = Open(m);
    // The jam toast occupies plate 1 before the first step, so the batch can only fill plate 2,
    // and plate 1 later holds food that the bread customer refuses.
    Put(1, kJamToast);
    h.Step();
    Finish(s);
    ASSERT_EQ(FoodOn(2), kBread);
    Want({kBread});
    ASSERT_TRUE(Tap("Plate2"));  // plate 2 empties, a batch starts
    // One second in, about 2.5 of the 3.5 seconds remain, which tells a restarted batch from one
    // that merely runs on.
    h.Advance(1);
    ASSERT_EQ(s->state, MachineStates::Working);

    Want({});
    const float left = s->timeRemain;
    ASSERT_TRUE(Tap(Path(m)));
    EXPECT_LT(s->timeRemain, left) << "nobody wants it: the clock runs on";

    Want({kBread});
    ASSERT_TRUE(Tap(Path(m)));
    if (!m.serves) {
      EXPECT_LT(s->timeRemain, left);
      continue;
    }
    EXPECT_NEAR(s->timeRemain, kWork, 0.05) << "the jam toast bounced, the batch starts over";
    EXPECT_EQ(FoodOn(1), kJamToast);
  }
}

TEST_F(RefillTest, ServingTapServesTheFirstPlateWithFoodAndStartsOverFromFullTime) {
  RefillMachine* s = Open(kRefill[0]);
  h.Step();
  Finish(s);
  Want({kBread});
  ASSERT_TRUE(Tap("Plate2"));
  h.Advance(1);
  ASSERT_EQ(s->state, MachineStates::Working);
  // The first customer was used up by the plate's own serve, so the station's tap needs a new one.
  Want({kBread});
  ASSERT_TRUE(Tap("Stations/GreenTea"));
  EXPECT_EQ(FoodOn(1), 0);
  EXPECT_NEAR(s->timeRemain, kWork, 0.05);
  EXPECT_EQ(Sounds("food_serve"), 2) << "the plate's own serve, then the station's";
  h.Advance(1);
  EXPECT_EQ(ServedFoods(), (std::vector<int>{kBread, kBread}));
}

TEST_F(RefillTest, InstantCookRefillsAnEmptiedPlateInAboutSixteenHundredths) {
  RefillMachine* s = Open(kRefill[0]);
  h.Step();
  Finish(s);
  // Armed only after the first batch, which therefore runs at its normal speed and leaves both
  // plates full.
  Arm(ItemType::Instant_Cook);
  Want({kBread});
  ASSERT_TRUE(Tap("Plate1"));
  // Adds up the wait before the restart, the shortened work and the hold, so the total covers the
  // whole way from tap to refilled plate.
  const double took =
      Until(s, MachineStates::Standby) + Until(s, MachineStates::Working) + Until(s, MachineStates::Completed);
  EXPECT_NEAR(took, 0.16, 0.04);
  EXPECT_EQ(FoodOn(1), kBread);
}

TEST_F(RefillTest, SodaCupShowsWhileItWorksForAnEmptyFirstPlate) {
  RefillMachine* s = Open(kRefill[3]);
  engine::Object* cup = Find("Stations/Soda/Food");
  EXPECT_FALSE(cup->activeSelf());
  h.Advance(1);
  EXPECT_TRUE(cup->activeSelf());
  Finish(s);
  EXPECT_FALSE(cup->activeSelf());
  // The sprite follows the upgrade, here the default 2.
  EXPECT_EQ(Get<engine::SpriteRenderer>("Stations/Soda")->sprite, "SodaLv2");
}

TEST_F(RefillTest, LockedCheeseShowsNoClockAndNeverStarts) {
  // Level 2 is what locks the station here; the upgrade is the same as in the other tests.
  RefillMachine* s = Open(kRefill[6], KitchenSetup().AtLevel(2).Machine(kCoffeeStation, 2));
  EXPECT_EQ(s->activeClock, nullptr);
  EXPECT_FALSE(Find("Stations/Cheese/Food")->activeSelf());
  EXPECT_FALSE(Find("Stations/Cheese/ClockPos")->activeSelf());
  Find("Plate1")->SetActive(true);
  // The call succeeds and the state becomes Working even while locked; it is the clock that stands
  // still. After 4.5 seconds a running 3.5-second batch would have left Working.
  ASSERT_TRUE(s->FillIngredent());
  h.Advance(kWork + 1);
  EXPECT_EQ(s->state, MachineStates::Working) << "paused while locked";
}

class WineTest : public FamiliesTest {
 protected:
  // The glass list gets three places before the station is shown, more than upgrade 2 fills, so
  // the tests can see that the upgrade limits the pour. The final step lets the first batch start.
  WineMachine* OpenWine(int upgrade) {
    Open(KitchenSetup().Machine(kCoffeeStation, upgrade));
    Get<WineMachine>("Stations/Wine")->foods.resize(3);
    auto* wine = Shown<WineMachine>("Stations/Wine");
    h.Step();
    return wine;
  }
  // Counts filled places, not the list's length: a served glass leaves a null entry and the others
  // keep their index.
  int Glasses(const WineMachine* w) const {
    int n = 0;
    for (const auto& f : w->foods) n += f != nullptr;
    return n;
  }
};

TEST_F(WineTest, GlassesRefillAtCompletionAndATapServesTheFirstAndRestarts) {
  WineMachine* wine = OpenWine(2);
  ASSERT_EQ(wine->state, MachineStates::Working);
  Until(wine, MachineStates::Working);
  h.Step();
  EXPECT_EQ(Glasses(wine), 2) << "one glass per station level";
  Want({kBread});
  ASSERT_TRUE(Tap("Stations/Wine"));
  EXPECT_EQ(wine->state, MachineStates::Working);
  EXPECT_EQ(wine->foods[0], nullptr);
  EXPECT_NE(wine->foods[1], nullptr) << "the second glass waits for its customer";

  // Lets the restarted batch run down to about 2.5 seconds, so that the return to 3.5 after the
  // next tap is visible.
  h.Advance(1);
  Want({kBread});
  ASSERT_TRUE(Tap("Stations/Wine"));
  EXPECT_EQ(Glasses(wine), 0) << "a full glass from before is served while it works";
  EXPECT_NEAR(wine->timeRemain, kWork, 0.05);
  Want({});
  ASSERT_TRUE(Tap("Stations/Wine"));
  EXPECT_EQ(wine->state, MachineStates::Working);
}

TEST_F(WineTest, AShortGlassListCostsTheMissingGlassesOnly) {
  Open(KitchenSetup().Machine(kCoffeeStation, 3));
  auto* wine = Get<WineMachine>("Stations/Wine");
  // Upgrade 3 would pour three glasses, but the list has one place, so one glass is poured and the
  // cycle goes on as usual.
  wine->foods.resize(1);
  Show("Stations/Wine");
  h.Step();
  Until(wine, MachineStates::Working);
  h.Advance(0.5);
  EXPECT_EQ(Glasses(wine), 1);
  Want({kBread});
  ASSERT_TRUE(Tap("Stations/Wine"));
  EXPECT_EQ(Glasses(wine), 0);
  EXPECT_EQ(wine->state, MachineStates::Working);
}

TEST_F(WineTest, AutoServeHandsEveryWantedGlassOverInTheFrameItIsPoured) {
  WineMachine* wine = OpenWine(2);
  Until(wine, MachineStates::Working);
  // The customer and the booster are set between the end of the work and the step that pours. That
  // single step pours two glasses, hands one over and starts the next batch, which leaves one
  // glass and isReady false.
  Want({kBread});
  Arm(ItemType::AutoServe);
  h.Step();
  EXPECT_EQ(wine->state, MachineStates::Working);
  EXPECT_FALSE(wine->isReady);
  EXPECT_EQ(Glasses(wine), 1) << "one customer: the other glass stays";
  EXPECT_EQ(Sparkles(), 1);
}

}  // namespace
}  // namespace stationtest
