// The ingredient dispensers of the test kitchen: the bun dispenser on a tap,
// the self-feeding bun dispenser with its flying copies, and the asparagus
// tray that merges its ingredient onto a plate's food.
#include <string>

#include <gtest/gtest.h>

#include "FamiliesFixture.h"
#include "data/EventDataController.h"
#include "engine/input/Pointer.h"
#include "stations/Dispensers.h"

namespace stationtest {
namespace {

using kitchentest::kBread;
using kitchentest::kButter;
using kitchentest::kCoffee;
using kitchentest::kJam;
using kitchentest::kJamToast;

class DispenserTest : public FamiliesTest {
 protected:
  // Serves as the pulse check: 1 is the size at rest, and a reading above 1 means the dispenser is
  // in the middle of a pulse.
  float ScaleOf(const std::string& path) { return Find(path)->localScale().x; }
  // Active copies of food flying from a dispenser.
  std::vector<Food*> Flying(const std::string& path) {
    // Copies are found as children of the dispenser, so one that has landed and gone back to the
    // pool no longer appears.
    std::vector<Food*> out;
    for (Food* f : Find(path)->GetComponentsInChildren<Food>()) out.push_back(f);
    return out;
  }
};

TEST_F(DispenserTest, BunTapFillsTheFirstShownEmptyPlateUntilEveryPlateHoldsFood) {
  Open();
  Show("Stations/Bun");
  Find("Plate1")->SetActive(false);
  ASSERT_TRUE(Tap("Stations/Bun"));
  EXPECT_EQ(FoodOn(2), kBread) << "a hidden plate is passed over";
  Find("Plate1")->SetActive(true);
  ASSERT_TRUE(Tap("Stations/Bun"));
  EXPECT_EQ(FoodOn(1), kBread);
  auto* bun = Get<BunMachine>("Stations/Bun");
  // The pause makes the third tap's time differ from the second's by far more than the 0.05 s
  // tolerance. Both plates are full by then, so the tap stores nothing, yet it must still record
  // its time and play the third click.
  h.Advance(1);
  ASSERT_TRUE(Tap("Stations/Bun"));
  EXPECT_NEAR(bun->clickTimeStamp, engine::Time::time(), 0.05) << "every tap keeps its time";
  EXPECT_EQ(bun->state, MachineStates::Standby);
  EXPECT_EQ(Sounds("bun_click"), 3);
}

// The tap path refuses in both rows, with no pulse, food or sound, whereas a direct ServeFood call
// ignores the lock and the level's end. Tutorials depend on that difference.
TEST_F(DispenserTest, BunTapDoesNothingWhileLockedOrAfterTheLevelEndedButTutorialsStillServe) {
  struct Case {
    const char* why;
    int food, level;
    bool ended;
  };
  for (const Case& c : {Case{"locked", kCoffee, 2, false}, Case{"ended", kBread, 5, true}}) {
    SCOPED_TRACE(c.why);
    Open(KitchenSetup().AtLevel(c.level));
    // The food is set before the dispenser is shown, because the lock that hides its picture is
    // settled as it comes up.
    Get<BunMachine>("Stations/Bun")->foodId = c.food;
    auto* bun = Shown<BunMachine>("Stations/Bun");
    if (c.ended) EndLevel();
    EXPECT_EQ(Find("Stations/Bun/Picture")->activeSelf(), c.ended) << "locked: its first child is hidden";
    ASSERT_TRUE(Tap("Stations/Bun"));
    h.Step(3);
    EXPECT_FLOAT_EQ(ScaleOf("Stations/Bun"), 1) << "no pulse";
    EXPECT_EQ(FoodOn(1), 0);
    EXPECT_EQ(Sounds("bun_click"), 0);
    EXPECT_TRUE(bun->ServeFood());
    EXPECT_EQ(FoodOn(1), c.food);
  }
}

TEST_F(DispenserTest, BunPictureStaysGreyWhileTheFingerIsDownAndShowsTheIngredientLevel) {
  Open(KitchenSetup().Ingredient(kBread, 2));
  Show("Stations/Bun");
  auto* picture = Get<engine::SpriteRenderer>("Stations/Bun/Picture");
  EXPECT_EQ(picture->sprite, "BunLv2");
  // Press and release are sent separately, unlike Tap, so that the held state lasts 20 frames and
  // the grey (0.5) can be seen to persist until the finger lifts.
  engine::Pointer::Press(Find("Stations/Bun"));
  h.Step(20);
  EXPECT_FLOAT_EQ(picture->color.r, 0.5f);
  engine::Pointer::Release();
  h.Step();
  EXPECT_FLOAT_EQ(picture->color.r, 1);
  EXPECT_EQ(FoodOn(1), kBread);
}

// The checks bracket the timing. The first copy lands between 0.3 and 0.42 s; the second plate is
// still empty at 0.72 s and full at 1.02 s, which fits a run of 0.55 s plus the same flight.
TEST_F(DispenserTest, SelfFeedingBunFliesOneCopyPerRunAndStoresItAsItLands) {
  Open();
  Show("Stations/Bun16");
  ASSERT_EQ(Flying("Stations/Bun16").size(), 1u);
  Food* copy = Flying("Stations/Bun16").front();
  h.Advance(0.3);
  EXPECT_GT(copy->gameObject()->localScale().x, 1.0f) << "plate 0's copy grows to 1.1";
  EXPECT_EQ(FoodOn(1), 0) << "not before the flight ends";
  h.Advance(0.12);
  EXPECT_EQ(FoodOn(1), kBread);
  EXPECT_TRUE(Flying("Stations/Bun16").empty()) << "the copy went back to the pool";
  h.Advance(0.3);
  EXPECT_EQ(FoodOn(2), 0);
  h.Advance(0.3);
  EXPECT_EQ(FoodOn(2), kBread) << "the second plate one run (0.55 s) later";

  // Emptied plates come back within a run, after the level's end as well
  // and whatever a tap on the dispenser does.
  Want({kBread});
  // The bread order is what lets the tap empty the plate; without a customer for it the food would
  // stay and there would be nothing to refill.
  ASSERT_TRUE(Tap("Plate1"));
  EXPECT_EQ(FoodOn(1), 0);
  EndLevel();
  ASSERT_TRUE(Tap("Stations/Bun16"));
  EXPECT_EQ(Sounds("bun_click"), 1);
  // 0.7 s is longer than one 0.55 s run. The refill must come although the level has ended and the
  // dispenser was tapped, a tap that adds just its click.
  h.Advance(0.7);
  EXPECT_EQ(FoodOn(1), kBread);
}

// Coffee is locked at level 2, where the tapped dispenser above refuses it. This one does not ask,
// and 0.45 s is enough for its first copy to land.
TEST_F(DispenserTest, SelfFeedingBunFeedsWhileItsIngredientIsLocked) {
  Open(KitchenSetup().AtLevel(2));
  Get<BunMachine16>("Stations/Bun16")->foodId = kCoffee;
  Show("Stations/Bun16");
  h.Advance(0.45);
  EXPECT_EQ(FoodOn(1), kCoffee);
}

TEST_F(DispenserTest, AsparagusTrayMergesOntoTheFirstPlateThatMakesADishAndHidesWhenLocked) {
  Open(KitchenSetup().AtLevel(2));
  Get<AsparagusIngredientPlate>("Stations/Asparagus")->foodId = kButter;
  Show("Stations/Asparagus");
  EXPECT_FALSE(Find("Stations/Asparagus")->activeSelf()) << "a locked tray is hidden whole";

  Open();
  Show("Stations/Asparagus");
  EXPECT_EQ(Get<engine::SpriteRenderer>("Stations/Asparagus")->sprite, "JamLv1");
  // Both plates are empty, so the jam has nothing to merge with. The tray still pulses, which
  // shows that the pulse does not depend on a delivery.
  ASSERT_TRUE(Tap("Stations/Asparagus"));
  EXPECT_GT(ScaleOf("Stations/Asparagus"), 1) << "it pulses with nothing to take it";
  Put(2, kBread);
  h.Advance(0.3);
  // Plate 1 is empty and is passed over; the bread on plate 2 plus jam becomes jam toast. The tray
  // keeps its own ingredient and can be tapped again.
  ASSERT_TRUE(Tap("Stations/Asparagus"));
  EXPECT_EQ(FoodOn(1), 0);
  EXPECT_EQ(FoodOn(2), kJamToast);
  EXPECT_EQ(Get<AsparagusIngredientPlate>("Stations/Asparagus")->foodId, kJam);
}

}  // namespace
}  // namespace stationtest

namespace stationtest {
namespace {

// The first and third rows use the same ingredient and differ only in isEvent, so the opposite
// results show which store was asked. The second row shows that the event restaurant's own level
// still locks a later ingredient.
TEST_F(DispenserTest, EventTraysReadTheirUnlockFromTheEventRestaurant) {
  engine::Object::Create("EventStore")->AddComponent<EventDataController>();
  struct Case {
    int ingredient;  // of event restaurant 52: 52400 opens at its level 4, 52700 at 8
    bool isEvent, shown;
  };
  for (const Case& c : {Case{52400, true, true}, Case{52700, true, false}, Case{52400, false, false}}) {
    SCOPED_TRACE(testing::Message() << c.ingredient << (c.isEvent ? " in the event store" : " in the data hub"));
    Open();
    EventDataController::Instance()->currentChapter = 52;
    engine::Object* tray = engine::Object::Create("EventTray");
    engine::Object::Create("Picture", tray)->AddComponent<engine::SpriteRenderer>();
    // The tray is built inactive so that id and isEvent are in place before the holder starts and
    // reads its unlock. The picture is its first child, the part that is hidden while locked.
    tray->SetActive(false);
    auto* holder = tray->AddComponent<IngredientHolder>();
    holder->id = c.ingredient;
    holder->isEvent = c.isEvent;
    tray->SetActive(true);
    h.Step();
    EXPECT_EQ(holder->isIngredientUnlocked, c.shown);
    EXPECT_EQ(Find("EventTray/Picture")->activeSelf(), c.shown);
  }
}

}  // namespace
}  // namespace stationtest
