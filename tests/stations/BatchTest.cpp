// The batch stations of the test kitchen: who starts them, how long the
// finished batch waits before every empty shown plate gets a food, the
// plates they show, the skewer plate of the yakitori station and the miso
// group.
#include <string>

#include <gtest/gtest.h>

#include "FamiliesFixture.h"
#include "data/ItemType.h"
#include "stations/BatchMachine.h"

namespace stationtest {
namespace {

using kitchentest::kBread;
using kitchentest::kCoffeeStation;
using kitchentest::kJamToast;

// Tap rows go through the scene object's tap and Holder rows call FillIngredent directly;
// BatchTest::Start picks the path. The SkewerTest cases below do not use it.
enum class Start { Tap, Holder };

// One station's expected run. The sign of hold selects the check: 0 expects no Completed state to
// be visible between frames, a positive value is matched within 0.02 s, and -1 expects 1/60 s.
// completeSounds counts machine_complete from the opening of the scene to the end of the batch.
struct BatchCase {
  const char* name;
  Start start;
  double hold;  // after the clock: seconds, or -1 for one frame
  long completeSounds;
};

const BatchCase kBatch[] = {
    {"FrenchFried", Start::Tap, 0, 1}, {"Oven", Start::Tap, 0, 1},     {"Curry", Start::Tap, 0.1, 1},
    {"IceCream", Start::Tap, 0.1, 1},  {"Miso", Start::Holder, -1, 2}, {"Takoyaki", Start::Holder, -1, 2},
};

class BatchTest : public FamiliesTest {
 protected:
  // Hides the base Open, hence the qualified call inside. The sound mark is set after the kitchen
  // opens and before the station is shown, so Sounds counts only what this case plays. The default
  // setup, coffee station level 2, gives the two plates that the fill test relies on.
  BatchMachine* Open(const BatchCase& m, const KitchenSetup& setup = KitchenSetup().Machine(kCoffeeStation, 2)) {
    FamiliesTest::Open(setup);
    MarkSounds();
    return Shown<BatchMachine>(std::string("Stations/") + m.name);
  }
  // Returns whether the chosen path went through, which for a tap is not proof that cooking began:
  // Tap also returns true for a station that declines. The method may share its name with the enum
  // because only types and namespaces are looked up before "::", so Start::Holder still means the
  // enum.
  bool Start(const BatchCase& m, BatchMachine* s) {
    if (m.start == Start::Holder) return s->FillIngredent();
    return Tap(std::string("Stations/") + m.name);
  }
  float Scale(const BatchMachine* s) { return s->gameObject()->localScale().x; }
};

TEST_F(BatchTest, EveryMemberFillsOnlyTheEmptyPlatesAfterItsHoldAndKeepsNothing) {
  for (const BatchCase& m : kBatch) {
    SCOPED_TRACE(m.name);
    BatchMachine* s = Open(m);
    // Plate 1 is occupied before the start, so a single batch shows both outcomes: plate 1 must
    // keep its jam toast while plate 2 receives bread.
    Put(1, kJamToast);
    ASSERT_TRUE(Start(m, s));
    ASSERT_EQ(s->state, MachineStates::Working);
    EXPECT_FLOAT_EQ(s->workDuration, 3.5f);
    Until(s, MachineStates::Working);
    // With no hold, the step that ends Working also hands out the food and returns to Standby, so
    // the test cannot stop at Completed. The other rows must be caught at Completed with plate 2
    // still empty, and the second wait then measures the hold.
    if (m.hold == 0) {
      EXPECT_EQ(s->state, MachineStates::Standby);
    } else {
      EXPECT_EQ(s->state, MachineStates::Completed);
      EXPECT_EQ(FoodOn(2), 0) << "held first";
      const double held = Until(s, MachineStates::Completed);
      if (m.hold > 0) EXPECT_NEAR(held, m.hold, 0.02);
      else EXPECT_NEAR(held, 1.0 / 60, 0.001);
    }
    EXPECT_EQ(FoodOn(1), kJamToast) << "an occupied plate keeps its food";
    EXPECT_EQ(FoodOn(2), kBread);
    EXPECT_EQ(Sounds("machine_complete"), m.completeSounds);
    // After the automatic fill nothing is left to serve, so a direct ServeFood must fail and leave
    // the station in Standby.
    EXPECT_FALSE(s->ServeFood());
    EXPECT_EQ(s->state, MachineStates::Standby);
  }
}

// Starting and pulsing are checked separately because they can differ: a busy FrenchFried pulses
// without starting again, while a full kitchen stops both for Oven and Curry.
TEST_F(BatchTest, TapsStartTheirStationOnlyWhenItsOwnRuleAllows) {
  // The enum is unscoped so that SCOPED_TRACE can print it as a number; a failure in "FrenchFried
  // 1" is the Ended row.
  enum When { AllPlatesFull, Ended, Locked, Busy };
  struct Case {
    const char* name;
    When when;
    bool starts, pulses;
  };
  const Case cases[] = {
      // A full kitchen: the reference cooks for nobody; oven and curry look first.
      {"FrenchFried", AllPlatesFull, true, true}, {"Oven", AllPlatesFull, false, false},
      {"Curry", AllPlatesFull, false, false},     {"IceCream", AllPlatesFull, true, true},
      {"FrenchFried", Ended, false, false},       {"Oven", Ended, false, false},
      {"IceCream", Ended, false, false},          {"Curry", Ended, true, true},
      {"FrenchFried", Locked, false, false},      {"Curry", Locked, false, false},
      {"FrenchFried", Busy, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.name << " " << c.when);
    KitchenSetup setup = KitchenSetup().Machine(kCoffeeStation, 2);
    if (c.when == Locked) setup.AtLevel(2);
    BatchMachine* s = Open(BatchCase{c.name, Start::Tap, 0, 0}, setup);
    // Level 2 leaves the plate hidden. Showing it by hand gives the station an empty plate to cook
    // for, so only the lock can be what stops the start.
    if (c.when == Locked) Find("Plate1")->SetActive(true);
    if (c.when == AllPlatesFull) {
      Put(1, kJamToast);
      Put(2, kJamToast);
    }
    if (c.when == Ended) EndLevel();
    if (c.when == Busy) {
      // The batch is begun directly and a second passes, so a restart by the tap would be visible
      // as a countdown jumping back to its full length.
      ASSERT_TRUE(s->FillIngredent());
      h.Advance(1);
    }
    ASSERT_TRUE(Tap(std::string("Stations/") + c.name));
    // Working alone would also be true of a batch already running, so the countdown must be fresh
    // as well. With a 3.5 s batch the limit is 3.4: a new start passes, while the Busy row has
    // about 2.5 s left and counts as not started.
    EXPECT_EQ(s->state == MachineStates::Working && s->timeRemain > s->workDuration - 0.1f, c.starts);
    EXPECT_EQ(Scale(s) > 1, c.pulses);
    if (c.when == AllPlatesFull && c.starts) {
      // The second wait covers IceCream's short hold. FrenchFried has already left Completed by
      // then, so for it that wait returns at once.
      Until(s, MachineStates::Working);
      Until(s, MachineStates::Completed);
      EXPECT_EQ(FoodOn(1), kJamToast);
      EXPECT_EQ(FoodOn(2), kJamToast) << "the batch is lost";
    }
  }
}

// Two inputs decide the plates. FrenchFried at level 2 shows none even with upgrade 3, since it is
// locked there; Miso at level 5 with upgrade 1 shows one. Takoyaki shows both at upgrade 1, so it
// does not apply that count.
TEST_F(BatchTest, PlatesShownByUnlockAndCountByStationLevelOrLeftAsTheSceneHasThem) {
  struct Case {
    const char* name;
    int level, upgrade;
    bool plate1, plate2;
  };
  for (const Case& c :
       {Case{"FrenchFried", 5, 1, true, false}, Case{"FrenchFried", 2, 3, false, false}, Case{"Miso", 2, 2, true, true},
        Case{"Miso", 5, 1, true, false}, Case{"Takoyaki", 2, 1, true, true}}) {
    SCOPED_TRACE(testing::Message() << c.name << " at level " << c.level << ", upgrade " << c.upgrade);
    // Only the name matters here: no batch is started, so the start kind, hold and sound count are
    // fillers.
    Open(BatchCase{c.name, Start::Tap, 0, 0}, KitchenSetup().AtLevel(c.level).Machine(kCoffeeStation, c.upgrade));
    EXPECT_EQ(Find("Plate1")->activeSelf(), c.plate1);
    EXPECT_EQ(Find("Plate2")->activeSelf(), c.plate2);
  }
}

// The booster is armed after the station is open and taken away at the end of each pass, so the
// next station opens without it. The measured time may differ from 0.06 s by one frame, because
// the state changes only on a step.
TEST_F(BatchTest, InstantCookMakesEveryBatchLastSixHundredthsBeforeItsHold) {
  for (const BatchCase& m : kBatch) {
    SCOPED_TRACE(m.name);
    BatchMachine* s = Open(m);
    Arm(ItemType::Instant_Cook);
    ASSERT_TRUE(Start(m, s));
    EXPECT_FLOAT_EQ(s->workDuration, 0.06f);
    EXPECT_EQ(Sparkles(), 1);
    EXPECT_NEAR(Until(s, MachineStates::Working), 0.06, 1.0 / 60);
    Disarm(ItemType::Instant_Cook);
  }
}

class SkewerTest : public FamiliesTest {
 protected:
  // The toaster's level is the one that decides how many skewers stand on the plate; the coffee
  // station stays at 1. The slots are sized before Show so that the plate already has three empty
  // ones when it becomes active.
  YakitoriServePlateController* OpenPlate(int level, int levelId = 5) {
    Open(KitchenSetup().AtLevel(levelId).Machine(kitchentest::kToaster, level).Machine(kCoffeeStation, 1));
    auto* plate = Get<YakitoriServePlateController>("SkewerPlate");
    plate->YakiFoods.resize(3);
    Show("SkewerPlate");
    return plate;
  }
  // The points the skewers stand at, slot by slot.
  std::vector<std::string> Points(YakitoriServePlateController* plate) {
    // Empty slots are skipped, so the size of the result is the number of skewers and an empty
    // result means a bare plate. Each name is that of the object the food is parented to.
    std::vector<std::string> out;
    for (const auto& f : plate->YakiFoods)
      if (f) out.push_back(f->gameObject()->parent()->name());
    return out;
  }
};

TEST_F(SkewerTest, SkewersStandCentredForTheStationLevelAndOnlyEmptySlotsFill) {
  using P = std::vector<std::string>;
  struct Case {
    int level;
    P points;
  };
  // The sets are symmetric about P2: one skewer takes the middle, two take P1 and P3, three take
  // P0, P2 and P4.
  for (const Case& c : {Case{1, P{"P2"}}, Case{2, P{"P1", "P3"}}, Case{3, P{"P0", "P2", "P4"}}}) {
    SCOPED_TRACE(c.level);
    YakitoriServePlateController* plate = OpenPlate(c.level);
    EXPECT_TRUE(plate->StoreCookedFood(kBread));
    EXPECT_EQ(Points(plate), c.points);
    EXPECT_FALSE(plate->StoreCookedFood(kBread)) << "a full set takes nothing";
    Want({kBread});
    ASSERT_TRUE(Tap("SkewerPlate"));
    h.Advance(1);
    EXPECT_EQ(ServedFoods(), std::vector<int>{kBread}) << "one skewer a tap";
    // At level 3 the tap leaves two of three skewers, and the second store must bring back just
    // the missing one at its old point. At level 1 the same steps empty the plate and refill it.
    EXPECT_TRUE(plate->StoreCookedFood(kBread)) << "the missing one comes back";
    EXPECT_EQ(Points(plate), c.points);
  }
}

TEST_F(SkewerTest, ShortSceneListsCostTheirSlotsAndLockedSkewersHideThePlate) {
  YakitoriServePlateController* plate = OpenPlate(3);
  // Three points remain, indexes 0 to 2. Level 3 wants 0, 2 and 4, so the third slot is skipped
  // and the store still succeeds with two skewers.
  plate->spawnPosition.resize(3);
  EXPECT_TRUE(plate->StoreCookedFood(kBread));
  EXPECT_EQ(Points(plate), (std::vector<std::string>{"P0", "P2"})) << "the third skewer has no point 4";
  plate->YakiFoods.resize(1);
  EXPECT_FALSE(plate->StoreCookedFood(kBread)) << "a single slot, already full";

  Open(KitchenSetup().AtLevel(2));
  // The food is changed before the plate is shown, because its lock is judged as it comes up.
  // Coffee is locked at level 2, so the plate hides itself.
  Get<YakitoriServePlateController>("SkewerPlate")->foodId = kitchentest::kCoffee;
  Show("SkewerPlate");
  EXPECT_FALSE(Find("SkewerPlate")->activeSelf());
}

TEST_F(SkewerTest, TapPassesOverBouncingSkewersAndAutoServeServesOneAFrame) {
  YakitoriServePlateController* plate = OpenPlate(2);
  plate->StoreCookedFood(kBread);
  Want({kJamToast});
  ASSERT_TRUE(Tap("SkewerPlate"));
  EXPECT_EQ(Points(plate).size(), 2u) << "nobody wants them: both bounce";
  // Two orders are needed, one for each skewer, so that one frame serving only one of them proves
  // the limit of one a frame rather than a lack of customers.
  Want({kBread, kBread});
  Arm(ItemType::AutoServe);
  h.Step();
  EXPECT_EQ(Points(plate).size(), 1u);
  EXPECT_EQ(Sparkles(), 1);
  h.Step();
  EXPECT_TRUE(Points(plate).empty());
  EXPECT_EQ(Sparkles(), 2);
}

TEST_F(SkewerTest, YakitoriStationShowsAnAnimatorPerLevelAndFillsItsSkewerPlatesAFrameAfterCompletion) {
  Open(KitchenSetup().Machine(kitchentest::kToaster, 1).Machine(kCoffeeStation, 1));
  Get<YakitoriServePlateController>("SkewerPlate")->YakiFoods.resize(3);
  Show("SkewerPlate");
  auto* s = Shown<YakitoriMachineController>("Stations/Yakitori");
  EXPECT_EQ(s->machineLevel, 1);
  ASSERT_TRUE(s->FillIngredent());
  Until(s, MachineStates::Working);
  ASSERT_EQ(s->state, MachineStates::Completed);
  // Completion and filling are separate frames: the wait stops on the first frame in Completed
  // with the plate still bare, and the next step fills it and returns the station to Standby.
  EXPECT_TRUE(Points(Get<YakitoriServePlateController>("SkewerPlate")).empty());
  h.Step();
  EXPECT_EQ(s->state, MachineStates::Standby);
  EXPECT_EQ(Points(Get<YakitoriServePlateController>("SkewerPlate")).size(), 1u);
  EXPECT_EQ(Sounds("machine_complete"), 1);
}

TEST_F(BatchTest, MisoGroupShowsThePlatesOfItsCountAndItsTapChangesNothing) {
  // The qualified call opens the kitchen without showing any batch station, since here the group
  // has to show its machine itself.
  FamiliesTest::Open(KitchenSetup().Machine(kCoffeeStation, 1));
  engine::Object* group = engine::Object::Create("MisoGroup");
  // The group is kept inactive until its machines and plates are assigned, so its start code finds
  // the lists filled. With a coffee station of level 1 it then shows the first plate only.
  group->SetActive(false);
  auto* multi = group->AddComponent<MultiMisoMachine>();
  multi->machines = {Get<Machine>("Stations/Miso")};
  multi->plates = {Find("Plate1"), Find("Plate2")};
  group->SetActive(true);
  h.Step();
  EXPECT_TRUE(Find("Plate1")->activeSelf());
  EXPECT_FALSE(Find("Plate2")->activeSelf());
  EXPECT_TRUE(Find("Stations/Miso")->activeSelf());
  multi->OnSelect();
  EXPECT_EQ(Get<Machine>("Stations/Miso")->state, MachineStates::Standby);
}

}  // namespace
}  // namespace stationtest
