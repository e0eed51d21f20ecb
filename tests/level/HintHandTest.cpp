// The idle hint hand in the test kitchen: after 8 s of game time without a
// touch it points at the most useful tap, in the order serve a ready dish,
// take finished food off a station, finish a dish with a topping, start or
// clear the base of an ordered dish; any touch hides it.
#include <gtest/gtest.h>

#include "KitchenFixture.h"
#include "engine/Time.h"
#include "level/IdleHint.h"
#include "level/InstructionController.h"

namespace kitchentest {
namespace {

// The fixture looks at the hint from two sides. Target() runs the search directly on the level's
// plates, toppings, machines and holders, with no waiting, while Hand() reads the hand on screen,
// which also depends on the idle time and on the level's conditions.
class HintTest : public KitchenTest {
 protected:
  // The defaults let the hint show: level 1-2 won, chapter 1, no tutorial. A test then spoils one
  // of these at a time.
  void OpenKitchen(bool level12Won = true, int chapter = 1) {
    Open();
    // This has to follow Open, which loads the player's data and sets the chapter itself. The
    // scene stays that of restaurant 1 whatever chapter is written here.
    DataController::Instance()->SetLevelState(1, 2, level12Won ? 1 : 0);
    DataController::Instance()->currentChapter = chapter;
    GameController* level = Level();
    level->instructionController =
        engine::Object::Instantiate(engine::Templates::Get("InstructionHand"), level->gameObject());
    level->isTut = false;  // the held kitchen runs as a tutorial; the hint is for regular levels
    h.Advance(3.1);        // the level's objects are collected 3 s in
    // The toasters are set to standby by hand, so that the cases start alike whatever the 3.1 s
    // did to them.
    for (TestMachine* toaster : {Station("Toaster1"), Station("Toaster2")}) toaster->state = MachineStates::Standby;
  }
  InstructionController* Hand() const { return Level()->instructionController->GetComponent<InstructionController>(); }
  HintTarget Target() const {
    GameController* level = Level();
    return IdleHint::Find(level->plates, level->toppings, level->machines, level->lstHolder);
  }
  // An empty path stands for no target and matches the "" of the case table.
  std::string TargetName() const {
    const HintTarget t = Target();
    return t.object ? t.object->Path() : "";
  }
};

TEST_F(HintTest, PointsAtTheMostUsefulTapFirst) {
  struct Case {
    const char* name;
    std::vector<int> order;
    int plate1, plate2;
    MachineStates toaster1, toaster2;
    bool coffeeDone;
    const char* target;  // "" for none
    const char* animation = "click";
  };
  using S = MachineStates;
  // The rows follow the order of usefulness. In the chain row, jam toast (1105) plus butter (10)
  // gives the ordered 1115, so the butter tray is the tap to show.
  const std::vector<Case> cases = {
      {"a plate with a wanted dish beats a finished coffee",
       {kJamToast, kCoffee},
       0,
       kJamToast,
       S::Standby,
       S::Standby,
       true,
       "Plate2"},
      {"a finished station whose food is wanted", {kCoffee}, 0, 0, S::Standby, S::Standby, true, "CoffeeGroup/Coffee1"},
      {"a topping that completes an order", {kJamToast}, kBread, 0, S::Standby, S::Standby, false, "JamTray"},
      {"the next topping of a chain", {kJamButterToast}, 0, kJamToast, S::Standby, S::Standby, false, "ButterTray"},
      {"finished bread goes to an empty plate through the order",
       {kJamToast},
       0,
       0,
       S::Working,
       S::Completed,
       false,
       "Toaster2"},
      {"finished bread with no free plate is not worth a hint",
       {kBread},
       kCoffee,
       kCoffee,
       S::Completed,
       S::Standby,
       false,
       ""},
      {"an idle toaster: the bread tray", {kJamToast}, 0, 0, S::Working, S::Standby, false, "BreadTray"},
      {"only burned toasters: clear one", {kJamToast}, 0, 0, S::Burned, S::Burned, false, "Toaster1", "click_2"},
      {"nothing ordered", {}, 0, 0, S::Standby, S::Standby, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenKitchen();
    // The order comes before the station states, because Want runs frames until the customer waits
    // and those frames could move a station on.
    Want(c.order);
    // A 0 leaves the plate empty; Put would take it for a food id and assert that the plate stores
    // it.
    for (int plate : {1, 2})
      if (const int food = plate == 1 ? c.plate1 : c.plate2) Put(plate, food);
    // The states are written directly and no frame runs before the search, so a Working station is
    // still working when it is looked at.
    Station("Toaster1")->state = c.toaster1;
    Station("Toaster2")->state = c.toaster2;
    Station("CoffeeGroup/Coffee1")->state = c.coffeeDone ? S::Completed : S::Standby;
    const HintTarget target = Target();
    EXPECT_EQ(TargetName(), c.target);
    // The row that expects no target still carries the default "click", so the animation is
    // compared just when there is a target.
    if (target.object) {
      EXPECT_STREQ(target.animation, c.animation);
    }
  }
}

TEST_F(HintTest, ShowsAfterEightIdleSecondsAndATouchHidesIt) {
  OpenKitchen();
  Want({kCoffee});
  Station("CoffeeGroup/Coffee1")->state = MachineStates::Completed;
  engine::testing::TapAt({5, 5});  // a touch in a corner restarts the count
  EXPECT_EQ(Hand()->handState, HandState::TurnOff);
  // 7.5 s after the touch is still short of the limit; the 0.6 s below make it 8.1 s.
  h.Advance(7.5);
  EXPECT_EQ(Hand()->handState, HandState::TurnOff);
  h.Advance(0.6);
  ASSERT_EQ(Hand()->handState, HandState::TurnOn);
  EXPECT_TRUE(Hand()->gameObject()->activeSelf());
  const engine::Vec3 at = Find("CoffeeGroup/Coffee1")->position();
  // The hand takes x and y from the station but has its own depth of -0.5.
  EXPECT_EQ(Hand()->gameObject()->position(), engine::Vec3(at.x, at.y, -0.5f));
  engine::testing::TapAt({5, 5});
  EXPECT_EQ(Hand()->handState, HandState::TurnOff);
  EXPECT_FALSE(Hand()->gameObject()->activeSelf());
}

TEST_F(HintTest, NeverShowsOutsideTheFirstChaptersInTutorialsOrBeforeLevelTwoIsWon) {
  struct Case {
    const char* name;
    bool level12Won;
    int chapter;
    bool tutorial;
  };
  const Case cases[] = {
      {"level 1-2 never won", false, 1, false},
      {"chapter 5", true, 5, false},
      {"a tutorial level", true, 1, true},
  };
  // A single condition is wrong per row and a finished, wanted coffee is ready, so a hidden hand
  // can be put down to that condition.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenKitchen(c.level12Won, c.chapter);
    Level()->isTut = c.tutorial;
    Want({kCoffee});
    Station("CoffeeGroup/Coffee1")->state = MachineStates::Completed;
    // 9 s without a touch is past the 8 s limit, so the wait cannot be what keeps the hand hidden.
    h.Advance(9);
    EXPECT_EQ(Hand()->handState, HandState::TurnOff);
    EXPECT_FALSE(Hand()->gameObject()->activeSelf());
  }
}

}  // namespace
}  // namespace kitchentest
