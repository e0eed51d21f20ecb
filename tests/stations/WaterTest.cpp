// The water stations of the test kitchen's "WaterGroup": they start by
// themselves, hold a finished drink without limit, serve it through the
// group's tap to a customer who ordered it and start the next at once.
#include <string>

#include <gtest/gtest.h>

#include "StationsFixture.h"
#include "data/ItemType.h"
#include "stations/MultiWaterMachine.h"
#include "stations/WaterMachine.h"

namespace stationtest {
namespace {

using kitchentest::kCoffee;
using kitchentest::kCoffeeStation;

class WaterTest : public StationsTest {
 protected:
  MultiWaterMachine* OpenGroup(const KitchenSetup& setup) {
    Open(setup);
    Show("WaterGroup");
    return Get<MultiWaterMachine>("WaterGroup");
  }
  WaterMachine* Water(int n) { return Get<WaterMachine>("WaterGroup/Water" + std::to_string(n)); }
  bool Shown(const std::string& path) { return Find(path)->activeSelf(); }
};

TEST_F(WaterTest, GroupShowsItsStationsByCountAndTheBodyAndTapAreaOfItsLevel) {
  struct Case {
    int level;      // the coffee station's upgrade level (count 1, 2, 3)
    int levelId;    // coffee opens at level 5
    int shownUpTo;  // stations shown; body and tap area of this level
  };
  for (const Case& c : {Case{1, 5, 1}, Case{2, 5, 2}, Case{3, 5, 3}, Case{3, 2, 0}}) {
    SCOPED_TRACE(testing::Message() << "station level " << c.level << ", level " << c.levelId);
    MultiWaterMachine* group = OpenGroup(KitchenSetup().AtLevel(c.levelId).Machine(kCoffeeStation, c.level));
    EXPECT_EQ(group->machineLevel, c.level);
    for (int i = 1; i <= 3; ++i) {
      const std::string n = std::to_string(i);
      EXPECT_EQ(Shown("WaterGroup/Water" + n), i <= c.shownUpTo) << i;
      EXPECT_EQ(Shown("WaterGroup/Body" + n), i == c.shownUpTo) << i;
      EXPECT_EQ(Shown("WaterGroup/Tap" + n), i == c.shownUpTo) << i;
    }
  }
}

TEST_F(WaterTest, StationsStartByThemselvesAndRestartAtOnceAfterEachServe) {
  OpenGroup(KitchenSetup().Machine(kCoffeeStation, 2));
  WaterMachine* first = Water(1);
  EXPECT_EQ(first->state, MachineStates::Standby);
  h.Step();
  EXPECT_EQ(first->state, MachineStates::Working) << "started one frame after creation";
  EXPECT_FLOAT_EQ(first->workDuration, 3.5f);
  h.Advance(3.6);
  ASSERT_EQ(first->state, MachineStates::Completed);
  EXPECT_EQ(Water(2)->state, MachineStates::Completed);
  EXPECT_EQ(Water(3)->state, MachineStates::Standby) << "hidden: never prepares a drink";

  // Nobody wants coffee: the tap only pulses the group; the drink waits.
  ASSERT_TRUE(Tap("WaterGroup/Tap2"));
  EXPECT_EQ(first->state, MachineStates::Completed);
  h.Advance(30);
  EXPECT_EQ(first->state, MachineStates::Completed);

  Want({kCoffee});
  ASSERT_TRUE(Tap("WaterGroup/Tap2"));
  EXPECT_EQ(first->state, MachineStates::Working);
  EXPECT_EQ(Water(2)->state, MachineStates::Completed);
  h.Advance(1);
  EXPECT_EQ(ServedFoods(), std::vector<int>{kCoffee});
  h.Advance(2.55);
  EXPECT_EQ(first->state, MachineStates::Completed) << "the next drink one work time after the serve";
}

TEST_F(WaterTest, AutoServeServesEveryStationInPlayEvenBeyondTheGroupsLevel) {
  MultiWaterMachine* group = OpenGroup(KitchenSetup().Machine(kCoffeeStation, 2));
  group->machineLevel = 1;  // a group whose taps reach only its first station
  h.Advance(3.6);
  Want({kCoffee, kCoffee});
  ASSERT_TRUE(Tap("WaterGroup/Tap2"));
  ASSERT_TRUE(Tap("WaterGroup/Tap2"));
  EXPECT_EQ(Water(1)->state, MachineStates::Working);
  EXPECT_EQ(Water(2)->state, MachineStates::Completed);

  Arm(ItemType::AutoServe);
  h.Step();
  EXPECT_EQ(Water(2)->state, MachineStates::Working);
  EXPECT_EQ(Sparkles(), 1);
  h.Advance(2.1);
  EXPECT_EQ(Sparkles(), 0);
}

TEST_F(WaterTest, InstantCookMakesEveryDrinkInSixHundredthsOfASecond) {
  Open(KitchenSetup().Machine(kCoffeeStation, 1));
  Arm(ItemType::Instant_Cook);
  Show("WaterGroup");
  h.Advance(0.07);
  ASSERT_EQ(Water(1)->state, MachineStates::Completed);
  Want({kCoffee});
  ASSERT_TRUE(Tap("WaterGroup/Tap1"));
  EXPECT_FLOAT_EQ(Water(1)->workDuration, 0.06f);
  h.Advance(0.07);
  EXPECT_EQ(Water(1)->state, MachineStates::Completed);
}

TEST_F(WaterTest, GroupPulseIsQuickOutAndSlowBack) {
  OpenGroup(KitchenSetup());
  engine::Object* group = Find("WaterGroup");
  ASSERT_TRUE(Tap("WaterGroup/Tap1"));  // two frames into the 0.06 s out leg
  h.Advance(0.04);
  EXPECT_NEAR(group->localScale().x, 1.05f, 0.002f);
  h.Advance(0.06);
  EXPECT_GT(group->localScale().x, 1.0f) << "still on the 0.12 s way back";
  h.Advance(0.1);
  EXPECT_FLOAT_EQ(group->localScale().x, 1);
}

}  // namespace
}  // namespace stationtest
