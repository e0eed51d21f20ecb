// The stations that come in rows of one kind: the king crab slots with their
// crab tray, the apple-pie oven's slots with the shared oven, and the hau
// chicken spits with their two trays. One table drives the three through a
// cycle (feed, cook, hold, burn and its report, serve, toss, second chance,
// boosters); the rows' own rules (which slots are in play, the shared oven,
// two raw foods on one spit kind, the end of the level) follow.
#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FamiliesFixture.h"
#include "data/ItemType.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/input/Collider2D.h"
#include "stations/ApplePieMachine.h"
#include "stations/CrabMachine.h"
#include "stations/HauChickenMachine.h"

namespace stationtest {
namespace {

using kitchentest::kBread;
using kitchentest::kToaster;
using kitchentest::MessageLog;

// The spits are a kind of restaurant 4, with its hau and chicken.
constexpr int kRoastHouse = 4, kSpits = 1800;
constexpr int kHau = HauChickenMachineController::kHau, kChicken = HauChickenMachineController::kChicken;

enum class Kind { Crab, Pie, Spit };

struct RowCase {
  const char* name;
  Kind kind;
  const char* row;             // the group object, shown to start the row
  const char* slot;            // its first slot
  float work;                  // the kind's work time at level 3
  std::array<float, 3> holds;  // at tier -1, 0, 1
  long startSounds;            // "machine_process" as it starts
  long doneSounds;             // "machine_complete" as the food is done
  const char* burnSound;
  int burnedId;  // what the level's burned-food list gets
  int tossedId;  // what the bin gets
  bool appleBin;
  engine::Vec3 effectFrom;  // instant-cook effect, from the slot
};

// clang-format off
const RowCase kRows[] = {
    {"crab", Kind::Crab, "CrabKitchen/CrabRow", "CrabKitchen/CrabRow/Crab1", 2, {15, 15, 15}, 1, 1, "machine_burn",
     kBread, kBread, false, {0, 0, -1}},
    // The pie picture is the slot's first child, at the slot's own position.
    {"pie", Kind::Pie, "CrabKitchen/Oven", "CrabKitchen/Oven/Pie1", 2, {23, 15, 12}, 0, 1, "machine_burn",
     kBread, kBread, true, {-0.6f, 0, -1}},
    {"spit", Kind::Spit, "CrabKitchen/Spits", "CrabKitchen/Spits/Spit1", 4, {15, 15, 15}, 0, 0, "machine_complete",
     kHau, kChicken, false, {0, 0, -1}},
};
// clang-format on

class RowStationsTest : public FamiliesTest {
 protected:
  // Restaurant 1's toaster kind drives the crab slots and the oven; the
  // spits run in restaurant 4. count: the kind's station level.
  void OpenRow(const RowCase& c, int count = 3, KitchenSetup setup = KitchenSetup()) {
    row = c;
    if (c.kind == Kind::Spit) {
      setup.player = [count](DataController& hub) {
        hub.currentChapter = kRoastHouse;
        hub.SetMachineLevel(kSpits, count);
      };
    } else {
      setup.Machine(kToaster, count);
    }
    Open(setup);
    Show(c.row);
    slot = Get<Machine>(c.slot);
    ASSERT_NE(slot, nullptr);
  }
  // The chapter the row's data comes from, after a tier change moved it.
  void BackToRowsRestaurant() {
    if (row.kind == Kind::Spit) DataController::Instance()->currentChapter = kRoastHouse;
  }
  // The player's way of starting the first slot: the row's tray (the oven
  // is started by an ordinary holder, which is the station's FillIngredent).
  void Feed() {
    if (row.kind == Kind::Crab) ASSERT_TRUE(Tap("CrabKitchen/CrabRow/CrabTray"));
    else if (row.kind == Kind::Spit) ASSERT_TRUE(Tap("CrabKitchen/Spits/HauTray"));
    else ASSERT_TRUE(slot->FillIngredent());
  }
  void Cook() {
    Feed();
    ASSERT_EQ(slot->state, MachineStates::Working);
    h.Advance(row.work + 0.05);
    ASSERT_EQ(slot->state, MachineStates::Completed);
  }
  void TapSlot() { ASSERT_TRUE(Tap(row.slot)); }
  engine::Collider2D* Area(const std::string& path) const { return Get<engine::Collider2D>(path); }
  // Served: to a plate for the crab and the pie, to the waiting customer
  // for the spit.
  bool Served() const {
    if (row.kind == Kind::Spit) return ServedFoods() == std::vector<int>{kHau};
    return FoodOn(1) == kBread;
  }
  engine::Object* SparkleCopy() const {
    engine::Object* found = nullptr;
    engine::World::VisitAll(false, [&](engine::Object* o) {
      if (o->name() == "Sparkle" && o->activeInHierarchy()) found = o;
    });
    return found;
  }
  MachineAnimationController* Animation(const std::string& path) const { return Get<MachineAnimationController>(path); }

  RowCase row{};
  Machine* slot = nullptr;
};

TEST_F(RowStationsTest, EachRowCooksHoldsForItsTimeAtEveryTierThenBurnsAndReports) {
  for (const RowCase& c : kRows) {
    for (int tier : {-1, 0, 1}) {
      SCOPED_TRACE(testing::Message() << c.name << " at tier " << tier);
      OpenRow(c);
      EXPECT_FLOAT_EQ(slot->workDuration, c.work);
      SetTier(tier);
      BackToRowsRestaurant();
      MessageLog burns(BraskoMessageType::OnFoodBurned);
      MarkSounds();
      Cook();
      EXPECT_EQ(Sounds("machine_complete"), c.doneSounds);
      EXPECT_EQ(Sounds("machine_process"), c.startSounds);
      const float hold = c.holds[static_cast<size_t>(tier + 1)];
      EXPECT_FLOAT_EQ(slot->burnTime, hold);
      MarkSounds();
      h.Advance(hold - 0.3);
      EXPECT_EQ(slot->state, MachineStates::Completed);
      h.Advance(0.4);
      ASSERT_EQ(slot->state, MachineStates::Burned);
      EXPECT_EQ(Sounds(c.burnSound), 1);
      EXPECT_EQ(Level()->burnedFoods, std::vector<int>{c.burnedId});
      ASSERT_EQ(burns.got.size(), 1u);
      EXPECT_FLOAT_EQ(burns.got[0].PositionAt(1).y, slot->gameObject()->position().y + 1);
    }
  }
}

TEST_F(RowStationsTest, UnderTheNoBurnConditionTheViolationIsAtTheStationItself) {
  for (const RowCase& c : kRows) {
    SCOPED_TRACE(c.name);
    OpenRow(c, 3, KitchenSetup().Condition(1));
    MessageLog burns(BraskoMessageType::OnFoodBurned);
    MessageLog violations(BraskoMessageType::OnConditionViolate);
    Cook();
    h.Advance(15.1);
    ASSERT_EQ(slot->state, MachineStates::Burned);
    EXPECT_TRUE(burns.got.empty());
    ASSERT_EQ(violations.got.size(), 1u);
    EXPECT_FLOAT_EQ(violations.got[0].PositionAt(1).y, slot->gameObject()->position().y);
  }
}

TEST_F(RowStationsTest, ATapServesReadyFoodAndTheTapAreaFollowsWhatThereIsToTake) {
  for (const RowCase& c : kRows) {
    SCOPED_TRACE(c.name);
    OpenRow(c);
    if (c.kind == Kind::Spit) Want({kHau});
    TapSlot();
    EXPECT_EQ(slot->state, MachineStates::Standby) << "an empty slot answers nothing";
    Cook();
    EXPECT_FALSE(Served());
    TapSlot();
    EXPECT_EQ(slot->state, MachineStates::Standby);
    EXPECT_TRUE(Served());
    if (c.kind == Kind::Spit) {
      EXPECT_EQ(Get<HauChickenMachineController>(c.slot)->idCheck, HauChickenMachineController::kEmpty);
      EXPECT_TRUE(Area(c.slot)->isTrigger);
    } else {
      EXPECT_FALSE(Area(c.slot)->enabled()) << "nothing left to take";
    }
  }
}

TEST_F(RowStationsTest, BurnedFoodLeavesOnAQuickSecondTapAndTheSecondChanceHoldsItAgain) {
  for (const RowCase& c : kRows) {
    SCOPED_TRACE(c.name);
    OpenRow(c);
    Cook();
    h.Advance(15.1);
    ASSERT_EQ(slot->state, MachineStates::Burned);
    slot->BackToWorkingStatus();
    EXPECT_EQ(slot->state, MachineStates::Completed);
    EXPECT_FLOAT_EQ(slot->timeRemain, 15);
    if (c.kind != Kind::Spit) {
      EXPECT_TRUE(Area(c.slot)->enabled());
    }
    h.Advance(15.1);
    ASSERT_EQ(slot->state, MachineStates::Burned);

    TapSlot();
    h.Advance(0.6);
    TapSlot();  // too late: it only re-arms the toss
    EXPECT_EQ(slot->state, MachineStates::Burned);
    TapSlot();
    EXPECT_EQ(slot->state, MachineStates::Standby);
    EXPECT_EQ(Level()->throwFoods, std::vector<int>{c.tossedId});
    EXPECT_EQ(Find("ApplePieBin/Open")->activeSelf(), c.appleBin) << "the restaurant's own bin";
    if (c.kind != Kind::Spit) {
      EXPECT_FALSE(Area(c.slot)->enabled());
    }
    // Empty again: the next food starts.
    Feed();
    EXPECT_EQ(slot->state, MachineStates::Working);
  }
}

TEST_F(RowStationsTest, BoostersArmedWhileTheLevelRuns) {
  for (const RowCase& c : kRows) {
    SCOPED_TRACE(c.name);
    OpenRow(c);
    Arm(ItemType::Instant_Cook);
    Feed();
    EXPECT_FLOAT_EQ(slot->workDuration, StationFrame::kInstantCookSeconds);
    engine::Object* sparkle = SparkleCopy();
    ASSERT_NE(sparkle, nullptr);
    const engine::Vec3 at = slot->gameObject()->position() + c.effectFrom;
    EXPECT_FLOAT_EQ(sparkle->position().x, at.x);
    EXPECT_FLOAT_EQ(sparkle->position().z, at.z);
    h.Advance(0.1);
    EXPECT_EQ(slot->state, MachineStates::Completed);
    Disarm(ItemType::Instant_Cook);

    Arm(ItemType::Anti_OverCook);
    h.Advance(40);
    EXPECT_EQ(slot->state, MachineStates::Completed) << "held food never burns";
    Disarm(ItemType::Anti_OverCook);

    // Auto-serve takes only what goes straight to a customer.
    Arm(ItemType::AutoServe);
    Want({c.kind == Kind::Spit ? kHau : kBread});
    h.Step();
    EXPECT_EQ(slot->state, c.kind == Kind::Spit ? MachineStates::Standby : MachineStates::Completed);
    if (c.kind == Kind::Spit) {
      EXPECT_EQ(ServedFoods(), std::vector<int>{kHau});
    }
  }
}

TEST_F(RowStationsTest, OnlyTheFirstCountSlotsAreInPlayAndTheTraySkipsTheOthers) {
  {
    SCOPED_TRACE("crab");
    OpenRow(kRows[0], 2);
    auto* third = Get<CrabMachineLevelController>("CrabKitchen/CrabRow/Crab3");
    EXPECT_FALSE(third->isUnlock);
    EXPECT_TRUE(third->locked->gameObject()->activeSelf());
    EXPECT_FALSE(Area("CrabKitchen/CrabRow/Crab3")->enabled());
    EXPECT_FALSE(Get<CrabMachineLevelController>("CrabKitchen/CrabRow/Crab2")->locked->gameObject()->activeSelf());
    for (int tap = 0; tap < 3; ++tap) ASSERT_TRUE(Tap("CrabKitchen/CrabRow/CrabTray"));
    EXPECT_EQ(Get<Machine>("CrabKitchen/CrabRow/Crab2")->state, MachineStates::Working);
    EXPECT_EQ(third->state, MachineStates::Standby);
  }
  {
    SCOPED_TRACE("spits");
    // The kitchen's spit row has its event flag set; the data hub answers all the same.
    OpenRow(kRows[2], 2);
    auto* third = Get<HauChickenMachineController>("CrabKitchen/Spits/Spit3");
    EXPECT_TRUE(third->gameObject()->activeInHierarchy()) << "locked spits stay in the scene";
    EXPECT_FALSE(third->isUnlock);
    EXPECT_TRUE(third->locked->gameObject()->activeSelf());
    EXPECT_FALSE(Area("CrabKitchen/Spits/Spit3")->enabled());
    MarkSounds();
    for (int tap = 0; tap < 3; ++tap) ASSERT_TRUE(Tap("CrabKitchen/Spits/HauTray"));
    EXPECT_EQ(Sounds("tray_click"), 3) << "the third tap only pulses";
    EXPECT_EQ(Get<HauChickenMachineController>("CrabKitchen/Spits/Spit1")->idCheck, kHau);
    EXPECT_EQ(Get<HauChickenMachineController>("CrabKitchen/Spits/Spit2")->idCheck, kHau);
    EXPECT_EQ(third->idCheck, HauChickenMachineController::kEmpty);
    EXPECT_FALSE(third->activeFood);
  }
  {
    SCOPED_TRACE("oven");
    OpenRow(kRows[1], 2);
    EXPECT_TRUE(Find("CrabKitchen/Oven/Pie2")->activeSelf());
    EXPECT_FALSE(Find("CrabKitchen/Oven/Pie3")->activeSelf());
    EXPECT_FALSE(Find("CrabKitchen/Oven/Lock2")->activeSelf());
    EXPECT_TRUE(Find("CrabKitchen/Oven/Lock3")->activeSelf());
    EXPECT_TRUE(Find("CrabKitchen/Oven/Body2")->activeSelf()) << "the body of the station level";
    EXPECT_FALSE(Find("CrabKitchen/Oven/Body1")->activeSelf());
  }
}

TEST_F(RowStationsTest, ALockedKindHidesEverySlotAndItsTrayIgnoresTaps) {
  // The coffee kind and the egg come later in restaurant 1; at level 3 both
  // are locked, and the coffee kind counts one station.
  const int kCoffeeKind = kitchentest::kCoffeeStation, kEgg = 30;
  Open(KitchenSetup().AtLevel(3));
  Get<ApplePieMachineLevel>("CrabKitchen/Oven")->id = kCoffeeKind;
  Get<CrabMachineLevel>("CrabKitchen/CrabRow")->machineId = kCoffeeKind;
  Get<IngredientKingCrabController>("CrabKitchen/CrabRow/CrabTray")->id = kEgg;
  Show("CrabKitchen/Oven");
  Show("CrabKitchen/CrabRow");
  for (const char* pie : {"Pie1", "Pie2", "Pie3"})
    EXPECT_FALSE(Find(std::string("CrabKitchen/Oven/") + pie)->activeSelf()) << pie;
  EXPECT_FALSE(Find("CrabKitchen/Oven/Lock1")->activeSelf()) << "locks show only from the count on";
  EXPECT_TRUE(Find("CrabKitchen/Oven/Lock2")->activeSelf());
  EXPECT_FALSE(Get<CrabMachineLevelController>("CrabKitchen/CrabRow/Crab1")->isUnlock);

  EXPECT_FALSE(Find("CrabKitchen/CrabRow/CrabTray/Picture")->activeSelf());
  Get<CrabMachineLevelController>("CrabKitchen/CrabRow/Crab1")->isUnlock = true;
  MarkSounds();
  ASSERT_TRUE(Tap("CrabKitchen/CrabRow/CrabTray"));
  EXPECT_EQ(Sounds("tray_click"), 0);
  EXPECT_EQ(Get<Machine>("CrabKitchen/CrabRow/Crab1")->state, MachineStates::Standby);
}

TEST_F(RowStationsTest, TheOvenStaysOnUntilTheLastStartedPieIsDoneAndGoesOffAsAnyPieLeaves) {
  OpenRow(kRows[1]);
  auto* oven = Get<ApplePieMachineLevel>("CrabKitchen/Oven");
  MachineAnimationController* body = Animation("CrabKitchen/Oven/OvenBody");
  auto lockAlpha = [&](int i) {
    return Find("CrabKitchen/Oven/Lock" + std::to_string(i))->GetComponent<engine::SpriteRenderer>()->color.a;
  };
  Machine* first = slot;
  Machine* second = Get<Machine>("CrabKitchen/Oven/Pie2");
  ASSERT_TRUE(first->FillIngredent());
  EXPECT_EQ(body->currentAnim, "on");
  EXPECT_FLOAT_EQ(lockAlpha(3), ApplePieMachineLevel::kDimmedAlpha);
  EXPECT_TRUE(Find("CrabKitchen/Oven/Pie1/Food")->activeSelf());
  EXPECT_EQ(Find("CrabKitchen/Oven/Pie1/Food")->GetComponent<engine::SpriteRenderer>()->sprite, "PieRaw1");
  h.Advance(1);
  ASSERT_TRUE(second->FillIngredent());
  EXPECT_EQ(oven->machineIndex, 1);

  h.Advance(1.05);
  ASSERT_EQ(first->state, MachineStates::Completed);
  EXPECT_EQ(body->currentAnim, "on") << "the second pie still bakes";
  EXPECT_FLOAT_EQ(lockAlpha(3), ApplePieMachineLevel::kDimmedAlpha);
  EXPECT_EQ(Find("CrabKitchen/Oven/Pie1/Food")->GetComponent<engine::SpriteRenderer>()->sprite, "PieCooked1");
  h.Advance(1);
  ASSERT_EQ(second->state, MachineStates::Completed);
  EXPECT_EQ(body->currentAnim, "off");
  EXPECT_EQ(oven->machineIndex, -1);
  EXPECT_FLOAT_EQ(lockAlpha(3), 1);

  // A pie leaving turns the oven off even while another bakes.
  ASSERT_TRUE(first->ServeFood());
  ASSERT_TRUE(first->FillIngredent());
  EXPECT_EQ(body->currentAnim, "on");
  ASSERT_TRUE(second->ServeFood());
  EXPECT_EQ(body->currentAnim, "off");
  EXPECT_FLOAT_EQ(lockAlpha(3), 1);
  EXPECT_FALSE(Find("CrabKitchen/Oven/Pie2/Food")->activeSelf());
  EXPECT_EQ(first->state, MachineStates::Working);

  // A pie left too long keeps its burned picture; the second chance shows
  // it cooked again with the oven off and looped.
  h.Advance(2.1 + 15.1);
  ASSERT_EQ(first->state, MachineStates::Burned);
  EXPECT_EQ(Find("CrabKitchen/Oven/Pie1/Food")->GetComponent<engine::SpriteRenderer>()->sprite, "PieBurned1");
  first->BackToWorkingStatus();
  EXPECT_EQ(Find("CrabKitchen/Oven/Pie1/Food")->GetComponent<engine::SpriteRenderer>()->sprite, "PieCooked1");
  EXPECT_EQ(body->currentAnim, "off");
  EXPECT_TRUE(body->skeletonAnimation->state().GetCurrent(0)->loop);
}

TEST_F(RowStationsTest, EachRawFoodPlaysOnItsOwnAnimationOnly) {
  OpenRow(kRows[2]);
  MachineAnimationController* hau = Animation("CrabKitchen/Spits/Spit1/Hau");
  MachineAnimationController* chicken = Animation("CrabKitchen/Spits/Spit1/Chicken");
  EXPECT_FALSE(slot->isPlaying) << "idle until its first food";
  ASSERT_TRUE(Tap("CrabKitchen/Spits/ChickenTray"));
  EXPECT_EQ(chicken->currentAnim, "doing");
  EXPECT_FALSE(chicken->skeletonAnimation->state().GetCurrent(0)->loop);
  auto* spit = Get<HauChickenMachineController>("CrabKitchen/Spits/Spit1");
  ASSERT_TRUE(spit->activeFood);
  EXPECT_EQ(spit->activeFood->FoodId(), kChicken);
  h.Advance(4.05);
  EXPECT_EQ(chicken->currentAnim, "lv1");
  h.Advance(15.1);
  EXPECT_EQ(chicken->currentAnim, "lv2");
  EXPECT_EQ(Level()->burnedFoods, std::vector<int>{kChicken});
  EXPECT_EQ(hau->currentAnim, "") << "the hau animation is untouched";
}

TEST_F(RowStationsTest, AfterTheLevelEndsTheRowsStopWithoutPausingAndASpitNeverStartsAgain) {
  for (const RowCase& c : kRows) {
    SCOPED_TRACE(c.name);
    OpenRow(c);
    Feed();
    EndLevel();
    const float left = slot->timeRemain;
    h.Advance(20);
    EXPECT_EQ(slot->state, MachineStates::Working);
    EXPECT_FLOAT_EQ(slot->timeRemain, left);
    const std::string animated = c.kind == Kind::Spit  ? std::string(c.slot) + "/Hau"
                                 : c.kind == Kind::Pie ? "CrabKitchen/Oven/OvenBody"
                                                       : c.slot;
    EXPECT_NE(Get<engine::SkeletonAnimation>(animated)->state().timeScale, 0) << "not paused";
    if (c.kind == Kind::Spit) {
      EXPECT_EQ(Animation(animated)->currentAnim, "idle");
    }
  }
  // Food put on an empty spit after the end stays still.
  auto* second = Get<HauChickenMachineController>("CrabKitchen/Spits/Spit2");
  ASSERT_TRUE(Tap("CrabKitchen/Spits/HauTray"));
  ASSERT_EQ(second->idCheck, kHau);
  EXPECT_FALSE(second->isPlaying);
  h.Advance(10);
  EXPECT_EQ(second->state, MachineStates::Working);
}

}  // namespace
}  // namespace stationtest
