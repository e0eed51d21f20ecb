// Stations of the test kitchen: the clock's faces as a station cooks and
// holds, the end of the level, and the coffee group behind one tap area.
#include <gtest/gtest.h>

#include "KitchenFixture.h"
#include "engine/Log.h"
#include "engine/Tween.h"
#include "level/MachineClockController.h"

namespace kitchentest {
namespace {

using Clock = MachineClockController;

engine::Object* Face(Clock* clock, int i) { return clock->clocks[static_cast<size_t>(i)].get(); }

// Only the current face shows.
void ExpectOnlyFace(Clock* clock, int current) {
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Face(clock, i)->activeSelf(), i == current) << "face " << i;
}

TEST_F(KitchenTest, ClockFacesFollowTheFillWithTheStrictThreshold) {
  Open();
  Clock* clock = Station("Toaster1")->activeClock.get();
  ASSERT_NE(clock, nullptr);
  EXPECT_EQ(clock->gameObject()->parent(), Find("CanvasWorld"));

  struct Case {
    float fill;
    bool derodir;
    int face;
    bool popsIn;  // the face starts from zero scale
  };
  const Case cases[] = {
      {0.1f, true, Clock::kDerodirClock, true},
      {0.9f, true, Clock::kDerodirClock, false},  // already current: no new pop
      {0.2f, false, Clock::kHoldingClock, true},
      {0.75f, false, Clock::kHoldingClock, false},  // exactly the threshold keeps the holding face
      {0.76f, false, Clock::kBurnClock, false},     // shown at once, no pop-in
      {0.3f, true, Clock::kDerodirClock, true},     // a new batch pops the derodir face again
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "fill " << c.fill << (c.derodir ? " derodir" : " holding"));
    clock->SetFillAmount(c.fill, c.derodir);
    EXPECT_EQ(clock->currentActiveClock, c.face);
    ExpectOnlyFace(clock, c.face);
    EXPECT_FLOAT_EQ(static_cast<float>(clock->clockFillLayers[static_cast<size_t>(c.face)]->fillAmount), c.fill);
    if (c.popsIn) {
      EXPECT_EQ(Face(clock, c.face)->localScale().x, 0);
      h.Advance(0.55);
      EXPECT_FLOAT_EQ(Face(clock, c.face)->localScale().x, 1);
    } else {
      EXPECT_FLOAT_EQ(Face(clock, c.face)->localScale().x, 1);
    }
  }
  clock->HideClock();
  EXPECT_EQ(clock->currentActiveClock, -1);
  ExpectOnlyFace(clock, -1);
}

TEST_F(KitchenTest, StationClockRunsThroughDerodirHoldingAndBurning) {
  Open();
  TestMachine* toaster = Station("Toaster1");
  Clock* clock = toaster->activeClock.get();
  ASSERT_TRUE(Tap("BreadTray"));
  EXPECT_EQ(toaster->state, MachineStates::Working);

  h.Advance(2);  // half of the 4 s derodir
  EXPECT_EQ(clock->currentActiveClock, Clock::kDerodirClock);
  EXPECT_NEAR(clock->clockFillLayers[0]->fillAmount, 0.5f, 0.05f);

  h.Advance(2.5);  // ready, half a second into the 8 s hold
  EXPECT_EQ(toaster->state, MachineStates::Completed);
  EXPECT_EQ(clock->currentActiveClock, Clock::kHoldingClock);

  h.Advance(5.6);  // past three quarters of the hold
  EXPECT_EQ(clock->currentActiveClock, Clock::kBurnClock);
  ExpectOnlyFace(clock, Clock::kBurnClock);

  h.Advance(2.5);
  EXPECT_EQ(toaster->state, MachineStates::Burned);
  EXPECT_EQ(clock->currentActiveClock, -1);
}

TEST_F(KitchenTest, ClocksPoppingInOneFrameDoNotReplaceEachOther) {
  Open();
  ASSERT_TRUE(Station("Toaster1")->FillIngredent());
  ASSERT_TRUE(Station("Toaster2")->FillIngredent());
  h.Step();
  h.Advance(0.6);
  for (const char* name : {"Toaster1", "Toaster2"})
    EXPECT_FLOAT_EQ(Face(Station(name)->activeClock.get(), Clock::kDerodirClock)->localScale().x, 1) << name;
}

TEST_F(KitchenTest, GameEndStopsEnabledStationsOnly) {
  Open();
  TestMachine* toaster1 = Station("Toaster1");
  TestMachine* toaster2 = Station("Toaster2");
  toaster2->SetEnabled(false);
  MessageManager::Instance()->SendMessage(Message(BraskoMessageType::OnGameEnd));
  EXPECT_FALSE(toaster1->isPlaying);
  EXPECT_TRUE(toaster2->isPlaying);

  // A stopped station takes no ingredient and no tap.
  toaster2->SetEnabled(true);
  toaster2->state = MachineStates::Working;
  ASSERT_TRUE(Tap("BreadTray"));
  EXPECT_EQ(toaster1->state, MachineStates::Standby);
}

TEST_F(KitchenTest, LockedGroupHidesItsStationsButTurnsOnItsTapArea) {
  Open(KitchenSetup().AtLevel(2));  // coffee opens at level 5
  for (const char* name : {"Coffee1", "Coffee2", "Coffee3"})
    EXPECT_FALSE(Find("CoffeeGroup")->Find(name)->activeSelf()) << name;
  auto* group = Get<MultiMachineController>("CoffeeGroup");
  EXPECT_FALSE(group->isMachineUnlock);
  EXPECT_EQ(group->machineLevel, 1);
  EXPECT_TRUE(Find("CoffeeGroup/Tap1")->activeSelf());
  EXPECT_FALSE(Find("CoffeeGroup")->Find("Tap2")->activeSelf());
}

TEST_F(KitchenTest, GroupShowsByCountAndServesOnlyUpToItsLevel) {
  Open(KitchenSetup().Machine(kCoffeeStation, 2));
  engine::Object* group = Find("CoffeeGroup");
  EXPECT_TRUE(group->Find("Coffee1")->activeSelf());
  EXPECT_TRUE(group->Find("Coffee2")->activeSelf());
  EXPECT_FALSE(group->Find("Coffee3")->activeSelf());
  EXPECT_TRUE(group->Find("Tap2")->activeSelf());
  EXPECT_FALSE(group->Find("Tap1")->activeSelf());

  // With a third unit shown, taps still reach the first two only.
  group->Find("Coffee3")->SetActive(true);
  for (const char* name : {"CoffeeGroup/Coffee1", "CoffeeGroup/Coffee2", "CoffeeGroup/Coffee3"})
    ASSERT_TRUE(Station(name)->FillIngredent());
  h.Advance(4.1);
  Want({kCoffee, kCoffee, kCoffee});
  for (int tap = 0; tap < 3; ++tap) {
    ASSERT_TRUE(Tap("CoffeeGroup/Tap2"));
    if (FoodOn(1) == kCoffee) {
      ASSERT_TRUE(Tap("Plate1"));  // serve it, so a plate is free again
    }
  }
  EXPECT_EQ(Station("CoffeeGroup/Coffee1")->state, MachineStates::Standby);
  EXPECT_EQ(Station("CoffeeGroup/Coffee2")->state, MachineStates::Standby);
  EXPECT_EQ(Station("CoffeeGroup/Coffee3")->state, MachineStates::Completed);
}

// A scene whose group has fewer tap areas or stations than the level asks for.
TEST_F(KitchenTest, GroupLevelBeyondItsTapAreasAndStationsIsLoggedNotFollowed) {
  Open(KitchenSetup().Machine(kCoffeeStation, 3));
  auto* group = Get<MultiMachineController>("CoffeeGroup");
  group->machineColliders.resize(1);
  group->machines.resize(2);
  engine::Log::ClearLines();
  engine::Object* copy = engine::Object::Instantiate(group->gameObject());
  auto* small = copy->GetComponent<MultiMachineController>();
  EXPECT_EQ(small->machineLevel, 3);
  EXPECT_TRUE(engine::Log::Contains("no tap area for station level 3"));
  EXPECT_FALSE(copy->Find("Tap1")->activeSelf());

  for (auto& station : small->machines) ASSERT_TRUE(station->FillIngredent());
  h.Advance(4.1);
  for (int tap = 0; tap < 3; ++tap) small->OnSelect();
  EXPECT_EQ(FoodOn(1), kCoffee);
  EXPECT_EQ(FoodOn(2), kCoffee);
}

}  // namespace
}  // namespace kitchentest
