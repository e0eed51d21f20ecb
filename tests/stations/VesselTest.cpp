// The tea pot and the shaker of the test kitchen ("Vessels", three plates
// each, its root moved off the origin so that world and parent positions
// differ): pour time, plates and skin by level and count, the pot's walk
// from plate to plate, its serving tap that drops the pour, the auto-serve
// hold, the shaker's rest before the drink lands and its restarting tap,
// instant cook, and the level's end.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "FamiliesFixture.h"
#include "data/ItemType.h"
#include "data/RestaurantData.h"
#include "engine/anim/SkeletonAnimation.h"
#include "stations/VesselMachine.h"

namespace stationtest {
namespace {

using kitchentest::kBread;
using kitchentest::kCoffeeStation;
using kitchentest::kJamToast;

constexpr float kWorkTimes[] = {4, 3.5f, 3};  // the coffee kind at levels 1 to 3
constexpr float kFrame = 1.f / 60;

bool Near(engine::Vec3 a, engine::Vec3 b) {
  return std::fabs(a.x - b.x) < 1e-3f && std::fabs(a.y - b.y) < 1e-3f && std::fabs(a.z - b.z) < 1e-3f;
}

class VesselTest : public FamiliesTest {
 protected:
  // The kitchen with the station kind at an upgrade level and three units
  // whatever the level, so that plates by level and by count differ.
  void OpenAt(int level) {
    KitchenSetup setup = KitchenSetup().Machine(kCoffeeStation, level);
    setup.player = [](DataController& hub) {
      auto* restaurant = const_cast<RestaurantData*>(hub.GetRestaurantById(1));
      for (MachineData& m : restaurant->machines)
        if (m.id == kCoffeeStation) m.machineCounts = {3, 3, 3};
    };
    Open(setup);
    Show("Vessels");
    MarkSounds();
  }
  KouchaMachineController* Pot(int level = 1) {
    OpenAt(level);
    return Shown<KouchaMachineController>("Vessels/Pot");
  }
  CocktailMachineController* Shaker(int level = 1) {
    OpenAt(level);
    return Shown<CocktailMachineController>("Vessels/Shaker");
  }
  static std::string Tea(int i) { return "Vessels/Tea" + std::to_string(i); }
  static std::string Glass(int i) { return "Vessels/Glass" + std::to_string(i); }
  ServePlateController* TeaPlate(int i) { return Get<ServePlateController>(Tea(i)); }
  CocktailPlateController* GlassPlate(int i) { return Get<CocktailPlateController>(Glass(i)); }
  int TeaOn(int i) {
    const ServePlateController* p = TeaPlate(i);
    return p && p->activeFood ? p->activeFood->FoodId() : 0;
  }
  int GlassOn(int i) {
    const CocktailPlateController* p = GlassPlate(i);
    return p && p->activeFood ? p->activeFood->FoodId() : 0;
  }
  bool Over(const Machine* m, const std::string& plate, engine::Vec3 offset = {}) {
    return Near(m->gameObject()->position(), Find(plate)->position() + offset);
  }
  static bool AtRest(const KouchaMachineController* pot) {
    return Near(pot->gameObject()->position(), pot->defaultKouchaPos);
  }
  static std::string Skin(const Machine* m) {
    return m->gameObject()->GetComponent<engine::SkeletonAnimation>()->skeleton().skinName();
  }
  int PlatesShown(bool tea) {
    int n = 0;
    for (int i = 0; i < 3; ++i) n += Find(tea ? Tea(i) : Glass(i))->activeSelf();
    return n;
  }
  // Runs a pour through its work and its hold; the seconds of work.
  double Pour(Machine* m) {
    if (m->state == MachineStates::Standby) h.Step();
    const double work = Until(m, MachineStates::Working);
    Until(m, MachineStates::Completed);
    return work;
  }
  void Replace(int plate, int foodId) {
    TeaPlate(plate)->activeFood->DisposeFood();
    TeaPlate(plate)->activeFood.reset();
    ASSERT_TRUE(TeaPlate(plate)->StoreCookedFood(foodId));
  }
  // The pot with tea on plate 0 and pouring over plate 1.
  KouchaMachineController* PouringOverPlate1() {
    KouchaMachineController* pot = Pot();
    Pour(pot);
    EXPECT_EQ(TeaOn(0), kBread);
    h.Step();
    EXPECT_TRUE(Over(pot, Tea(1)));
    h.Advance(1);
    EXPECT_EQ(pot->state, MachineStates::Working);
    return pot;
  }
};

struct LevelCase {
  int level;
  float pour;        // seconds: the work time at that level divided by it
  int potPlates;     // by count (always 3 here)
  int shakerPlates;  // by level
  const char* potSkin;
  const char* shakerSkin;
};

const LevelCase kLevels[] = {
    {1, kWorkTimes[0] / 1, 3, 1, "1", "3"},
    {2, kWorkTimes[1] / 2, 3, 2, "2", "3"},
    {3, kWorkTimes[2] / 3, 3, 3, "3", "3"},
};

TEST_F(VesselTest, PourTimePlatesAndSkinFollowLevelAndCount) {
  for (const LevelCase& c : kLevels) {
    for (bool tea : {true, false}) {
      SCOPED_TRACE(testing::Message() << (tea ? "pot" : "shaker") << " at level " << c.level);
      Machine* m = tea ? static_cast<Machine*>(Pot(c.level)) : Shaker(c.level);
      EXPECT_EQ(PlatesShown(tea), tea ? c.potPlates : c.shakerPlates);
      EXPECT_EQ(Skin(m), tea ? c.potSkin : c.shakerSkin);
      EXPECT_FLOAT_EQ(m->workDuration, c.pour);
      ASSERT_EQ(m->state, MachineStates::Working) << "it started by itself";
      EXPECT_NEAR(Until(m, MachineStates::Working), c.pour, 2 * kFrame);
      EXPECT_EQ(tea ? TeaOn(0) : 0, 0) << "the drink waits for the hold";
      Until(m, MachineStates::Completed);
      EXPECT_EQ(tea ? TeaOn(0) : GlassOn(0), kBread);
      EXPECT_EQ(Sounds("machine_complete"), 1);
    }
  }
}

// A record's level 0 has no work time and no units: the pour must still
// come to an end, not divide by zero into a clock that never runs out.
TEST_F(VesselTest, ADamagedLevelOfZeroStillEndsItsPour) {
  KouchaMachineController* pot = Pot(0);
  EXPECT_FALSE(std::isnan(pot->workDuration));
  EXPECT_EQ(PlatesShown(true), 0);
  Find(Tea(0))->SetActive(true);
  ASSERT_TRUE(pot->FillIngredent());
  EXPECT_LT(Pour(pot), 0.1);
  EXPECT_EQ(TeaOn(0), kBread);
}

TEST_F(VesselTest, ALockedKindShowsNoPlatesAndNeverPours) {
  Open(KitchenSetup().AtLevel(2).Machine(kCoffeeStation, 3));  // the kind unlocks at level 5
  Show("Vessels");
  for (const char* path : {"Vessels/Pot", "Vessels/Shaker"}) {
    SCOPED_TRACE(path);
    auto* m = Shown<VesselMachine>(path);
    EXPECT_FALSE(m->isMachineUnlock);
    h.Advance(2);
    EXPECT_EQ(m->state, MachineStates::Standby);
    EXPECT_EQ(m->GetReadyMachine(), VesselMachine::kNoPlate);
    EXPECT_FALSE(m->FillIngredent());
  }
  EXPECT_EQ(PlatesShown(true) + PlatesShown(false), 0);
}

TEST_F(VesselTest, PotPoursPlateAfterPlateAndRestsOnlyWhenAllAreFull) {
  KouchaMachineController* pot = Pot();
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(pot->state, MachineStates::Working);
    EXPECT_TRUE(Over(pot, Tea(i)));
    EXPECT_EQ(pot->plateIndex, i);
    // Never back at rest while a plate is free, not even for one frame.
    while (pot->state != MachineStates::Standby || TeaOn(i) == 0) {
      EXPECT_FALSE(AtRest(pot));
      h.Step();
    }
    EXPECT_EQ(TeaOn(i), kBread);
    h.Step();
  }
  EXPECT_EQ(pot->state, MachineStates::Standby);
  EXPECT_TRUE(AtRest(pot));
  EXPECT_EQ(pot->GetReadyMachine(), VesselMachine::kNoPlate);
  EXPECT_EQ(pot->plateIndex, 2) << "a search that finds nothing keeps the last plate";
  EXPECT_FALSE(pot->FillIngredent());
  h.Advance(2);
  EXPECT_EQ(pot->state, MachineStates::Standby);
  EXPECT_TRUE(AtRest(pot));
}

TEST_F(VesselTest, APlateServedByItsOwnTapDrawsThePotThereNextFrame) {
  KouchaMachineController* pot = Pot();
  for (int i = 0; i < 3; ++i) Pour(pot);
  h.Step();
  ASSERT_TRUE(AtRest(pot));
  Want({kBread});
  ASSERT_TRUE(Tap(Tea(1)));
  EXPECT_EQ(ServedFoods(), std::vector<int>{kBread});
  h.Step();
  EXPECT_EQ(pot->state, MachineStates::Working);
  EXPECT_TRUE(Over(pot, Tea(1)));
  EXPECT_EQ(pot->plateIndex, 1);
}

TEST_F(VesselTest, PotTapServesTheFirstFullPlateAndDropsThePour) {
  struct TapCase {
    const char* name;
    bool customer;
    int onPlate0;  // what plate 0 holds when the pot is tapped
    bool dropped;
  };
  const TapCase cases[] = {
      {"nobody wants tea", false, kBread, false},
      {"served", true, kBread, true},
      {"the food bounces", true, kJamToast, true},
  };
  for (const TapCase& c : cases) {
    SCOPED_TRACE(c.name);
    KouchaMachineController* pot = PouringOverPlate1();
    if (c.onPlate0 != kBread) Replace(0, c.onPlate0);
    Want(c.customer ? std::vector<int>{kBread} : std::vector<int>{});
    MarkSounds();
    const float left = pot->timeRemain;
    ASSERT_TRUE(Tap("Vessels/Pot"));
    EXPECT_EQ(TeaOn(0), c.customer && c.onPlate0 == kBread ? 0 : c.onPlate0);
    EXPECT_EQ(Sounds("food_serve"), c.customer && c.onPlate0 == kBread ? 1 : 0);
    if (!c.dropped) {
      EXPECT_EQ(pot->state, MachineStates::Working);
      EXPECT_LT(pot->timeRemain, left);
      EXPECT_TRUE(Over(pot, Tea(1)));
      continue;
    }
    h.Step();
    EXPECT_EQ(pot->state, MachineStates::Working);
    const int next = c.onPlate0 == kBread ? 0 : 1;
    EXPECT_TRUE(Over(pot, Tea(next)));
    EXPECT_EQ(pot->plateIndex, next);
    EXPECT_NEAR(pot->timeRemain, pot->workDuration, 2 * kFrame) << "from the full work time";
  }
}

TEST_F(VesselTest, PotTapInTheHoldDropsTheFinishedDrink) {
  KouchaMachineController* pot = PouringOverPlate1();
  Want({kBread});
  Until(pot, MachineStates::Working);
  ASSERT_EQ(pot->state, MachineStates::Completed);
  ASSERT_TRUE(Tap("Vessels/Pot"));
  h.Advance(0.3);
  EXPECT_EQ(TeaOn(1), 0) << "the drink of the dropped pour never lands";
  EXPECT_EQ(pot->state, MachineStates::Working);
  EXPECT_TRUE(Over(pot, Tea(0)));
}

// Under auto-serve the pot serves at the end of its hold; a plate whose food
// nobody wants (a dish that bounces) keeps it, yet the serve counts: the
// effect shows, the drink lands on the first empty plate and the new pour is
// dropped again.
TEST_F(VesselTest, AutoServeHoldServesThenStoresOnTheFirstEmptyPlate) {
  KouchaMachineController* pot = PouringOverPlate1();
  Replace(0, kJamToast);
  TeaPlate(1)->autoServeEffect.reset();  // only the pot's effect is counted
  Arm(ItemType::AutoServe);
  Want({kBread});
  Until(pot, MachineStates::Working);
  const int sparkles = Sparkles();
  Until(pot, MachineStates::Completed);
  EXPECT_EQ(Sparkles(), sparkles + 1);
  EXPECT_EQ(TeaOn(0), kJamToast);
  EXPECT_EQ(pot->state, MachineStates::Standby);
  EXPECT_EQ(pot->plateIndex, 1);
  h.Step();
  EXPECT_EQ(ServedFoods(), std::vector<int>{kBread}) << "the plate served its tea by itself";
  EXPECT_EQ(pot->state, MachineStates::Working);
  EXPECT_TRUE(Over(pot, Tea(1)));
}

TEST_F(VesselTest, ShakerRestsBeforeTheDrinkLandsAndDoesNotMoveWhenIdle) {
  CocktailMachineController* shaker = Shaker(3);
  const engine::Vec3 offset{0.05f, -0.42f, 0};
  const engine::Vec3 rest = shaker->defaultKouchaPos - engine::Vec3{0.13f, 0, 0};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(shaker->state, MachineStates::Working);
    EXPECT_TRUE(Over(shaker, Glass(i), offset));
    Until(shaker, MachineStates::Working);
    EXPECT_TRUE(Near(shaker->gameObject()->localPosition(), rest));
    EXPECT_FALSE(Near(shaker->gameObject()->position(), rest)) << "the rest spot is relative to the parent";
    EXPECT_EQ(GlassOn(i), 0);
    EXPECT_NEAR(Until(shaker, MachineStates::Completed), 0.2, 2 * kFrame);
    EXPECT_EQ(GlassOn(i), kBread);
    h.Step();
  }
  h.Advance(1);
  EXPECT_EQ(shaker->state, MachineStates::Standby);
  EXPECT_TRUE(Near(shaker->gameObject()->localPosition(), rest));
  EXPECT_FALSE(shaker->ServeFood());
}

TEST_F(VesselTest, ShakerTapServesAndStartsAFullPourAtOnce) {
  CocktailMachineController* shaker = Shaker(2);
  Pour(shaker);
  h.Step();
  ASSERT_TRUE(Over(shaker, Glass(1), {0.05f, -0.42f, 0}));
  h.Advance(0.5);

  Want({});
  const float left = shaker->timeRemain;
  ASSERT_TRUE(Tap("Vessels/Shaker"));
  EXPECT_LT(shaker->timeRemain, left) << "nobody wants it: the pour goes on";
  EXPECT_EQ(GlassOn(0), kBread);

  Want({kBread});
  MarkSounds();
  ASSERT_TRUE(Tap("Vessels/Shaker"));
  EXPECT_EQ(GlassOn(0), 0);
  EXPECT_EQ(Sounds("food_serve"), 1);
  EXPECT_EQ(shaker->state, MachineStates::Working);
  EXPECT_TRUE(Over(shaker, Glass(0), {0.05f, -0.42f, 0}));
  EXPECT_NEAR(shaker->timeRemain, shaker->workDuration, 2 * kFrame);
  h.Step();
  EXPECT_EQ(ServedFoods(), std::vector<int>{kBread});
}

TEST_F(VesselTest, InstantCookMakesEveryPourSixHundredthsWithTheEffectAtTheVessel) {
  for (int level : {2, 3}) {
    for (bool tea : {true, false}) {
      SCOPED_TRACE(testing::Message() << (tea ? "pot" : "shaker") << " at level " << level);
      OpenAt(level);
      Arm(ItemType::Instant_Cook);
      Machine* m = tea ? static_cast<Machine*>(Shown<KouchaMachineController>("Vessels/Pot"))
                       : Shown<CocktailMachineController>("Vessels/Shaker");
      EXPECT_FLOAT_EQ(m->workDuration, StationFrame::kInstantCookSeconds);
      bool found = false;
      engine::World::VisitAll(false, [&](engine::Object* o) {
        found = found ||
                (o->name() == "Sparkle" && Near(o->position(), m->gameObject()->position() - engine::Vec3{0, 0, 1}));
      });
      EXPECT_TRUE(found) << "the effect at the vessel over its plate, one nearer";
      EXPECT_NEAR(Until(m, MachineStates::Working), 0.06, 2 * kFrame);
      Until(m, MachineStates::Completed);
      h.Step();
      EXPECT_NEAR(Until(m, MachineStates::Working), 0.06, 2 * kFrame) << "the next pour as well";
    }
  }
}

TEST_F(VesselTest, TheLevelsEndFreezesBoth) {
  OpenAt(2);
  auto* pot = Shown<KouchaMachineController>("Vessels/Pot");
  auto* shaker = Shown<CocktailMachineController>("Vessels/Shaker");
  h.Advance(0.5);
  EndLevel();
  const float potLeft = pot->timeRemain, shakerLeft = shaker->timeRemain;
  h.Advance(5);
  EXPECT_EQ(pot->state, MachineStates::Working);
  EXPECT_EQ(shaker->state, MachineStates::Working);
  EXPECT_FLOAT_EQ(pot->timeRemain, potLeft);
  EXPECT_FLOAT_EQ(shaker->timeRemain, shakerLeft);
  EXPECT_EQ(TeaOn(0), 0);
  EXPECT_EQ(GlassOn(0), 0);
}

}  // namespace
}  // namespace stationtest
