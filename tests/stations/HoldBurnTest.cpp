// Every hold-and-burn member through its cycle: cook, hold for the tier's
// time, burn and its report, the quick double tap, the second chance,
// delivery through the station's tap area, and the boosters armed while the
// level runs.
#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "StationsFixture.h"
#include "data/EventDataController.h"
#include "data/ItemType.h"
#include "engine/input/Collider2D.h"

namespace stationtest {
namespace {

using kitchentest::kBread;
using kitchentest::kJamToast;
using kitchentest::MessageLog;

// What the player's tap on the station itself does once food is ready. Nothing applies to the
// pizza plate, which is served by calling ServeFood instead.
enum class TapDoes { PulseAndServe, ServeWithoutPulse, Nothing };

// The differences between members that the tests branch on; whatever is not listed here is
// expected to be the same for all of them.
struct MemberCase {
  const char* name;
  bool merges;                 // onto the food of a plate, else a new food on an empty plate
  std::array<float, 3> holds;  // at tier -1, 0, 1; 0: never burns
  TapDoes tap;
  bool ownTapArea;  // turned on at completion and off when the food leaves
  bool tapAreaOffWhileCooking;
};

// Indexed by tier + 1, so tier -1 reads the first entry. Both burning sets hold 15 s at tier 0,
// which is why the tests that leave the tier alone use 15.1 s to burn any member. They differ at
// tier 1: 12 s against 23 s.
constexpr std::array<float, 3> kHolds{23, 15, 12}, kLongHolds{23, 15, 23}, kNever{0, 0, 0};

const MemberCase kMembers[] = {
    {"Cake", false, kHolds, TapDoes::PulseAndServe, true, false},
    {"Bread", false, kHolds, TapDoes::PulseAndServe, true, true},
    {"WhippedCream", false, kHolds, TapDoes::PulseAndServe, false, false},
    {"Croissant", false, kLongHolds, TapDoes::ServeWithoutPulse, false, false},
    {"Lobster", false, kLongHolds, TapDoes::PulseAndServe, true, false},
    {"GrillPork", true, kHolds, TapDoes::PulseAndServe, true, false},
    {"Sausage", true, kHolds, TapDoes::PulseAndServe, true, false},
    {"SausageLevel", true, kHolds, TapDoes::PulseAndServe, true, false},
    {"PizzaPlate", true, kHolds, TapDoes::Nothing, true, false},
    {"Waffle", false, kHolds, TapDoes::PulseAndServe, true, false},
    {"Stewchicken", false, kHolds, TapDoes::PulseAndServe, true, false},
    {"Sashimi", false, kNever, TapDoes::PulseAndServe, true, true},
};

// The middle entry is enough to decide, because a member that never burns has 0 at every tier.
bool Burns(const MemberCase& m) { return m.holds[1] > 0; }

// Holds the station under test and the steps shared by the cases. Tests that loop over the members
// set station again after every Open, so a pointer from the previous kitchen is not used.
class HoldBurnTest : public StationsTest {
 protected:
  std::string Path(const MemberCase& m) const { return std::string("Stations/") + m.name; }
  // The player's tap; on the pizza plate, whose own tap does nothing, the
  // station group's tap stands in.
  void TapStation(const MemberCase& m) {
    if (m.tap == TapDoes::Nothing) {
      station->ServeFood();
      h.Step();
    } else {
      // A failed ASSERT in a helper leaves only that helper, not the calling test, so the checks
      // after it still run and may fail as well. The same is true of Cook.
      ASSERT_TRUE(Tap(Path(m)));
    }
  }
  void Cook() {
    ASSERT_TRUE(station->FillIngredent());
    // The work time is read after the start, when it has its final value for this cycle. The extra
    // 0.05 s is about three frames, enough to see the change to Completed.
    h.Advance(station->workDuration + 0.05);
    ASSERT_EQ(station->state, MachineStates::Completed);
  }
  engine::Collider2D* Area() const { return station->gameObject()->GetComponent<engine::Collider2D>(); }

  HoldBurnMachine* station = nullptr;
};

TEST_F(HoldBurnTest, EveryMemberHoldsForItsTiersTimeThenBurnsAndReports) {
  for (const MemberCase& m : kMembers) {
    for (int tier : {-1, 0, 1}) {
      SCOPED_TRACE(testing::Message() << m.name << " at tier " << tier);
      Open();
      station = Member(m.name);
      ASSERT_NE(station, nullptr);
      // The toaster's work time of restaurant 1 at level 1, read at creation.
      EXPECT_FLOAT_EQ(station->workDuration, 3);
      SetTier(tier);
      MessageLog burns(BraskoMessageType::OnFoodBurned);

      ASSERT_TRUE(station->FillIngredent());
      EXPECT_EQ(station->state, MachineStates::Working);
      EXPECT_FALSE(station->FillIngredent()) << "a busy station takes nothing";
      h.Advance(3.05);
      ASSERT_EQ(station->state, MachineStates::Completed);
      const float hold = m.holds[static_cast<size_t>(tier + 1)];
      // Sixty seconds is well beyond the longest hold in the table, 23 s, so a station still
      // Completed then does not burn at all.
      if (!Burns(m)) {
        h.Advance(60);
        EXPECT_EQ(station->state, MachineStates::Completed);
        EXPECT_TRUE(Level()->burnedFoods.empty());
        continue;
      }
      EXPECT_FLOAT_EQ(station->burnTime, hold);
      // Brackets the burn from both sides. At tier 1 the cake holds 12 s: it must still be
      // Completed 11.7 s after the first check and Burned at 12.1 s. The 0.05 s already spent
      // after cooking fits inside the margin.
      h.Advance(hold - 0.3);
      EXPECT_EQ(station->state, MachineStates::Completed);
      h.Advance(0.4);
      ASSERT_EQ(station->state, MachineStates::Burned);
      EXPECT_EQ(Level()->burnedFoods, std::vector<int>{station->foodId});
      ASSERT_EQ(burns.got.size(), 1u);
      EXPECT_EQ(burns.got[0].IntAt(0), 0);
      EXPECT_FLOAT_EQ(burns.got[0].PositionAt(1).y, station->gameObject()->position().y + 1);
      // No clock is running any more; -1 is the value for none, also expected after a delivery.
      EXPECT_EQ(station->activeClock->currentActiveClock, -1);
    }
  }
}

// Under this condition the burn is announced as a violation in place of OnFoodBurned, exactly
// once. Its position depends on the member: at the station itself for those that merge, one unit
// above it for the others.
TEST_F(HoldBurnTest, NoBurnLevelsReportTheViolationRaisedOrAtMergingStations) {
  for (const MemberCase& m : kMembers) {
    if (!Burns(m)) continue;
    SCOPED_TRACE(m.name);
    Open(KitchenSetup().Condition(1));
    station = Member(m.name);
    MessageLog burns(BraskoMessageType::OnFoodBurned);
    MessageLog violations(BraskoMessageType::OnConditionViolate);
    Cook();
    h.Advance(15.1);
    ASSERT_EQ(station->state, MachineStates::Burned);
    EXPECT_TRUE(burns.got.empty());
    ASSERT_EQ(violations.got.size(), 1u);
    const engine::Vec3 at = station->gameObject()->position();
    EXPECT_FLOAT_EQ(violations.got[0].PositionAt(1).x, at.x);
    EXPECT_FLOAT_EQ(violations.got[0].PositionAt(1).y, at.y + (m.merges ? 0 : 1));
  }
}

TEST_F(HoldBurnTest, TapDeliversToTheFirstPlateThatTakesTheFood) {
  for (const MemberCase& m : kMembers) {
    SCOPED_TRACE(m.name);
    Open();
    station = Member(m.name);
    if (m.ownTapArea) {
      EXPECT_TRUE(Area()->enabled());
    }
    ASSERT_TRUE(station->FillIngredent());
    if (m.tapAreaOffWhileCooking) {
      EXPECT_FALSE(Area()->enabled());
    }
    h.Advance(3.05);
    ASSERT_EQ(station->state, MachineStates::Completed);
    EXPECT_TRUE(Area()->enabled());

    // No plate takes it: merging stations need a food to go onto, the others an empty plate.
    if (!m.merges) {
      Put(1, kJamToast);
      Put(2, kJamToast);
    }
    TapStation(m);
    EXPECT_EQ(station->state, MachineStates::Completed);
    EXPECT_NEAR(station->clickTimeStamp, engine::Time::time(), 0.05);

    // Room on the second plate only: the first is passed over.
    Open();
    station = Member(m.name);
    Cook();
    // Plate 1 is unsuitable in either case, so delivery to plate 2 proves the search goes on. A
    // merging station finds plate 1 empty and turns the bread on plate 2 into jam toast; the
    // others find plate 1 full and put new bread on plate 2.
    if (m.merges) Put(2, kBread);
    else Put(1, kJamToast);
    // The size at rest is read before the tap because members need not share one scale; the pulse
    // is judged against it.
    const engine::Vec3 rest = station->gameObject()->localScale();
    TapStation(m);
    const float scale = station->gameObject()->localScale().x;
    if (m.tap == TapDoes::PulseAndServe) {
      EXPECT_GT(scale, rest.x);
    } else {
      EXPECT_FLOAT_EQ(scale, rest.x);
    }
    EXPECT_EQ(station->state, MachineStates::Standby);
    EXPECT_EQ(FoodOn(1), m.merges ? 0 : kJamToast);
    EXPECT_EQ(FoodOn(2), m.merges ? kJamToast : kBread);
    if (m.ownTapArea) {
      EXPECT_FALSE(Area()->enabled());
    }
    EXPECT_EQ(station->activeClock->currentActiveClock, -1);
  }
}

TEST_F(HoldBurnTest, PizzaPlateIgnoresItsOwnTap) {
  Open();
  station = Member("PizzaPlate");
  // The bread gives the station a plate it could deliver to, so an unchanged plate shows that the
  // tap was ignored and not merely without a target.
  Put(1, kBread);
  Cook();
  ASSERT_TRUE(Tap("Stations/PizzaPlate"));
  EXPECT_EQ(station->state, MachineStates::Completed);
  EXPECT_EQ(FoodOn(1), kBread);
  EXPECT_FLOAT_EQ(station->clickTimeStamp, 0);
}

TEST_F(HoldBurnTest, BurnedFoodGoesOnlyOnAQuickSecondTapAndComesBackOnASecondChance) {
  for (const MemberCase& m : kMembers) {
    if (!Burns(m)) continue;
    SCOPED_TRACE(m.name);
    Open();
    station = Member(m.name);
    Cook();
    h.Advance(15.1);
    ASSERT_EQ(station->state, MachineStates::Burned);

    // The rescue returns the food to Completed with a full hold of 15 s, not a remainder: it lasts
    // 14.8 s and burns again within the next 0.3 s.
    station->BackToWorkingStatus();
    EXPECT_EQ(station->state, MachineStates::Completed);
    EXPECT_FLOAT_EQ(station->timeRemain, 15);
    h.Advance(14.8);
    EXPECT_EQ(station->state, MachineStates::Completed);
    h.Advance(0.3);
    ASSERT_EQ(station->state, MachineStates::Burned);

    // The first tap only arms the toss. The second comes 0.6 s later, too late, and counts as a
    // new first tap; the third follows after 0.3 s and throws the food away. The accepted gap
    // therefore ends somewhere between those two values.
    TapStation(m);
    h.Advance(0.6);
    TapStation(m);  // too late: it only re-arms the toss
    EXPECT_EQ(station->state, MachineStates::Burned);
    h.Advance(0.3);
    TapStation(m);
    EXPECT_EQ(station->state, MachineStates::Standby);
    EXPECT_EQ(Level()->throwFoods, std::vector<int>{station->foodId});
    if (m.ownTapArea) {
      EXPECT_FALSE(Area()->enabled());
    }
  }
}

TEST_F(HoldBurnTest, SecondChanceRestoresTheFullHoldOfAStationAboutToBurn) {
  Open();
  station = Member("Bread");
  Cook();
  // Cook has used about 0.05 s of the 15 s hold, so some 0.75 s is left here. Without the reset
  // the station would burn long before the 14.8 s below are over.
  h.Advance(14.2);
  ASSERT_LE(station->timeRemain, 1);
  station->BackToWorkingStatus();
  EXPECT_FLOAT_EQ(station->timeRemain, 15);
  h.Advance(14.8);
  EXPECT_EQ(station->state, MachineStates::Completed);
}

TEST_F(HoldBurnTest, LevelsSecondChanceRescuesEveryBurnedStationAndNoDrink) {
  Open(KitchenSetup().Condition(1));
  HoldBurnMachine* bread = Member("Bread");
  HoldBurnMachine* cake = Member("Cake");
  HoldBurnMachine* sashimi = Member("Sashimi");
  Show("WaterGroup");
  for (HoldBurnMachine* s : {bread, cake, sashimi}) ASSERT_TRUE(s->FillIngredent());
  // Long enough for cooking and the full tier 0 hold, so bread and cake are burned, while the
  // sashimi and the water are merely finished and must come out of the rescue unchanged.
  h.Advance(3.05 + 15.1);
  ASSERT_EQ(bread->state, MachineStates::Burned);
  ASSERT_EQ(cake->state, MachineStates::Burned);
  ASSERT_EQ(Get<Machine>("WaterGroup/Water1")->state, MachineStates::Completed);

  Level()->OnClickSecondChance();
  for (HoldBurnMachine* s : {bread, cake}) {
    EXPECT_EQ(s->state, MachineStates::Completed);
    EXPECT_FLOAT_EQ(s->timeRemain, 15);
  }
  EXPECT_TRUE(Level()->burnedFoods.empty());
  EXPECT_EQ(sashimi->state, MachineStates::Completed);
  EXPECT_EQ(Get<Machine>("WaterGroup/Water1")->state, MachineStates::Completed);
  // The rescue sets state and time at once, but the clock is checked only after a frame has run.
  h.Step();
  EXPECT_EQ(bread->activeClock->currentActiveClock, MachineClockController::kHoldingClock);
}

TEST_F(HoldBurnTest, SashimiHasNothingToRescue) {
  Open();
  station = Member("Sashimi");
  Cook();
  // The call comes while the food is held, not burned. For a station without a hold time it must
  // change nothing, and in particular must not bring up a clock.
  station->BackToWorkingStatus();
  EXPECT_EQ(station->state, MachineStates::Completed);
  EXPECT_EQ(station->activeClock->currentActiveClock, -1);
}

TEST_F(HoldBurnTest, InstantCookArmedMidLevelShortensEveryLaterCycle) {
  for (const MemberCase& m : kMembers) {
    SCOPED_TRACE(m.name);
    Open();
    station = Member(m.name);
    h.Advance(1);
    // Armed a second after the station opened, so the short work time has to be picked up at the
    // next start and not only when the station is created.
    Arm(ItemType::Instant_Cook);
    ASSERT_TRUE(station->FillIngredent());
    EXPECT_FLOAT_EQ(station->workDuration, 0.06f);
    EXPECT_EQ(Sparkles(), 1);
    h.Advance(0.07);
    EXPECT_EQ(station->state, MachineStates::Completed);

    // Taken away again, the booster leaves the short cycle for the rest of the scene.
    Disarm(ItemType::Instant_Cook);
    // Merging stations need food on a plate before they can be emptied; the others use an empty
    // plate. The station has to be back in Standby before the second cycle can begin.
    if (m.merges) Put(1, kBread);
    station->ServeFood();
    ASSERT_EQ(station->state, MachineStates::Standby);
    ASSERT_TRUE(station->FillIngredent());
    h.Advance(0.07);
    EXPECT_EQ(station->state, MachineStates::Completed);
    EXPECT_EQ(Sparkles(), 1) << "no new copy without the booster";
    h.Advance(2);
    EXPECT_EQ(Sparkles(), 0);
  }
}

TEST_F(HoldBurnTest, AntiOverCookKeepsHeldFoodFromBurningWhileArmed) {
  for (const MemberCase& m : kMembers) {
    if (!Burns(m)) continue;
    SCOPED_TRACE(m.name);
    Open();
    station = Member(m.name);
    engine::Object* shield = station->gameObject()->Find("Shield");
    Arm(ItemType::Anti_OverCook);
    // The shield comes up with the start of cooking, before there is any food to protect.
    ASSERT_TRUE(station->FillIngredent());
    EXPECT_TRUE(shield->activeSelf());
    h.Advance(3.05);
    ASSERT_EQ(station->state, MachineStates::Completed);
    EXPECT_EQ(station->activeClock->currentActiveClock, -1);
    h.Advance(40);
    EXPECT_EQ(station->state, MachineStates::Completed);
    // The hold is paused, not merely kept from ending: after 40 s all 15 s are still there. Once
    // the booster is gone they run down, so 14.8 s later the food is only just unburned.
    EXPECT_FLOAT_EQ(station->timeRemain, 15);

    // Taken away, the hold runs on from where it stood.
    Disarm(ItemType::Anti_OverCook);
    h.Advance(14.8);
    EXPECT_EQ(station->state, MachineStates::Completed);
    // Armed again with roughly 0.2 s of hold left. Serving the food must then take the shield away
    // even though the booster is still armed.
    Arm(ItemType::Anti_OverCook);
    if (m.merges) Put(1, kBread);
    station->ServeFood();
    EXPECT_EQ(station->state, MachineStates::Standby);
    EXPECT_FALSE(shield->activeSelf());
  }
}

TEST_F(HoldBurnTest, SkinsAndBodiesFollowTheUpgradeLevels) {
  // Two different levels, station 3 and ingredient 2, so each skin name tells which one it
  // follows: the cake takes the station's, while bread, sashimi and stew take the ingredient's and
  // show the station level in their body sprite.
  Open(KitchenSetup().Machine(kitchentest::kToaster, 3).Ingredient(kBread, 2));
  struct Case {
    const char* name;
    const char* skin;
    const char* sprite;  // the body sprite, where the member has one
  };
  for (const Case& c : {Case{"Cake", "3", "Station"}, Case{"Bread", "2", "ToasterLv3"},
                        Case{"Sashimi", "2", "SashimiLv3"}, Case{"Stewchicken", "2", "StewLv3"}}) {
    SCOPED_TRACE(c.name);
    station = Member(c.name);
    EXPECT_EQ(station->gameObject()->GetComponent<engine::SkeletonAnimation>()->skeleton().skinName(), c.skin);
    EXPECT_EQ(station->gameObject()->GetComponent<engine::SpriteRenderer>()->sprite, c.sprite);
  }
  auto bodySkin = [&](const char* name) {
    return Find(std::string("Stations/") + name + "/Body")->GetComponent<engine::SkeletonAnimation>();
  };
  EXPECT_EQ(bodySkin("Stewchicken")->skeleton().skinName(), "3");
  // Called for its effect: the waffle station has to be shown before its body skin is read.
  Member("Waffle");
  EXPECT_EQ(bodySkin("Waffle")->skeleton().skinName(), "3");
}

TEST_F(HoldBurnTest, LevelEndFreezesAStationMidCycle) {
  Open();
  station = Member("Cake");
  ASSERT_TRUE(station->FillIngredent());
  h.Advance(1);
  MessageManager::Instance()->SendMessage(Message(BraskoMessageType::OnGameEnd));
  // Read right after the message with no frame in between, so even one further step of the
  // countdown would show up in the comparison. The station stays in Working for good and has
  // nothing to serve.
  const float left = station->timeRemain;
  h.Advance(5);
  EXPECT_EQ(station->state, MachineStates::Working);
  EXPECT_FLOAT_EQ(station->timeRemain, left);
  EXPECT_FALSE(station->ServeFood());
}

}  // namespace
}  // namespace stationtest

namespace stationtest {
namespace {

TEST_F(StationsTest, EventStationCooksForTheUnscaledEventWorkTimeAtEveryTier) {
  engine::Object::Create("EventStore")->AddComponent<EventDataController>();
  for (int tier : {-1, 0, 1}) {
    SCOPED_TRACE(testing::Message() << "tier " << tier);
    Open();
    SetTier(tier);
    EventDataController::Instance()->currentChapter = 51;
    auto* bread = Get<BreadMachine>("Stations/Bread");
    // The id and the event flag are set before the station is shown, because the work time is read
    // as it is created. The chapter must be selected by then too.
    bread->id = 5130;
    bread->isEvent = true;
    Show("Stations/Bread");
    EXPECT_FLOAT_EQ(bread->workDuration, 4);
    ASSERT_TRUE(bread->FillIngredent());
    // Checked just before and just after 4 s, at 3.95 and 4.05, so scaling by the tier in either
    // direction would fail one of the two checks.
    h.Advance(3.95);
    EXPECT_EQ(bread->state, MachineStates::Working);
    h.Advance(0.1);
    EXPECT_EQ(bread->state, MachineStates::Completed);
  }
}

}  // namespace
}  // namespace stationtest
