/*
 * Checks what the data hub works out from the player's record and the restaurant definitions:
 * unlocks, keys, prices, work times and dish values, and whether a store version is newer. The
 * ProgressTest cases start from a loaded fresh record, change level states, the current restaurant
 * or the tier, and compare the hub's answers with numbers from the fixture's definitions. Queries
 * about stations, ingredients and dishes go by currentChapter, so a test sets it before asking.
 * The version tests stand apart and build their own harness or world.
 */
#include <gtest/gtest.h>

#include "data/DataFixture.h"
#include "engine/Prefs.h"
#include "level/Food.h"

namespace {

using datatest::DataWorld;

class ProgressTest : public ::testing::Test {
 protected:
  // Loading a fresh record queues a deferred save. Advancing 0.2 s takes it past the 0.1 s delay,
  // so a test that counts pending saves starts from zero.
  void SetUp() override {
    hub().LoadLocalData();
    world.h().Advance(0.2);
  }
  DataController& hub() { return world.hub(); }
  // states[0] belongs to level 1; levels past the end of the list keep the state they have.
  void SetStates(int chapter, std::vector<int> states) {
    for (size_t i = 0; i < states.size(); ++i) hub().SetLevelState(chapter, static_cast<int>(i) + 1, states[i]);
  }
  DataWorld world;
};

TEST_F(ProgressTest, PassesThroughARestaurant) {
  // In these cases the next level is the first one holding the lowest state: {2, 1, 1, 1} gives 2,
  // and a row of equal states starts again at 1. The highest level is the last one won, or 1 when
  // none is.
  struct Case {
    std::vector<int> states;
    int next, highest;
    // Asked about level 2, the station stays closed while the highest level is 2 and is open once
    // it is 4. Asked about level 3, its own unlock level, it is open even with nothing won.
    bool stationOnMapLevel2, stationWhenPlaying3;
  };
  // Restaurant 1 has 4 levels; station 120 and ingredient 10 unlock at level 3.
  const Case cases[] = {
      {{0, 0, 0, 0}, 1, 1, false, true}, {{1, 1, 0, 0}, 3, 2, false, true}, {{1, 1, 1, 1}, 1, 4, true, true},
      {{2, 1, 1, 1}, 2, 4, true, true},  {{3, 3, 3, 3}, 1, 4, true, true},
  };
  hub().currentChapter = 1;
  for (const Case& c : cases) {
    SetStates(1, c.states);
    EXPECT_EQ(hub().GetNextLevel(1), c.next);
    EXPECT_EQ(hub().GetHighestLevel(1), c.highest);
    EXPECT_EQ(hub().IsMachineUnlocked(120, 2), c.stationOnMapLevel2);
    EXPECT_EQ(hub().IsIngredientUnlocked(10, 2), c.stationOnMapLevel2);
    EXPECT_EQ(hub().IsMachineUnlocked(120, 3), c.stationWhenPlaying3);
  }
  EXPECT_EQ(hub().GetTotalLevelsPerRestaurant(1), 4);
  EXPECT_EQ(hub().GetLevelProgressUnlock(2), (std::vector<int>{2, 4}));
}

TEST_F(ProgressTest, UnknownRestaurants) {
  EXPECT_EQ(hub().GetTotalLevelsPerRestaurant(42), 10);
  EXPECT_EQ(hub().GetRestaurantById(42), nullptr);
  EXPECT_FALSE(hub().GetGamePlayScene(42).has_value());
  EXPECT_FALSE(hub().IsRestaurantUnlocked(42));
  EXPECT_EQ(hub().GetGamePlayScene(2), "Restaurant16");
  // The level helpers still answer for a restaurant of unknown length.
  EXPECT_EQ(hub().GetHighestLevel(42), 1);
  EXPECT_EQ(hub().GetNextLevel(42), 1);
}

TEST_F(ProgressTest, KeysOpenRestaurantsInOrder) {
  EXPECT_EQ(hub().GetTotalKeyGranted(), 0);
  EXPECT_TRUE(hub().IsRestaurantUnlocked(1));
  EXPECT_FALSE(hub().IsRestaurantUnlocked(2));
  EXPECT_EQ(hub().GetHighestRes(), 1);

  // Each level here gives its key at the first win, so three wins make the 3 keys restaurant 2
  // requires.
  SetStates(1, {1, 1, 1, 0});
  EXPECT_EQ(hub().GetRestaurantKeyGranted(1), 3);
  EXPECT_EQ(hub().GetFocusKeyLevel(1), 4);
  EXPECT_TRUE(hub().IsRestaurantUnlocked(2));
  EXPECT_EQ(hub().GetHighestRes(), 2);

  SetStates(1, {1, 1, 1, 1});
  SetStates(2, {1, 1, 0, 0});
  // Four keys from restaurant 1 and two from restaurant 2 make the 6 that restaurant 3 requires.
  EXPECT_EQ(hub().GetTotalKeyGranted(), 6);
  EXPECT_EQ(hub().GetHighestRes(), 3);
  EXPECT_EQ(hub().GetFocusKeyLevel(1), 1);  // all keys: the next level of the pass
  EXPECT_EQ(hub().GetFocusKeyLevel(2), 3);
  EXPECT_FALSE(hub().isTester);
}

TEST_F(ProgressTest, LevelsWithALaterKey) {
  // Definitions are read once a run: the changed one counts from the next run on.
  world.WriteAsset("LevelsData/level_1_2", datatest::LevelText(1, 2, 2));
  world.Restart();
  // The hub of the new run has loaded nothing yet, so the set-up is repeated by hand.
  SetUp();
  LevelDataController::Instance()->ConsumeItems();
  SetStates(1, {1, 1, 0, 0});
  // Level 2 now gives its key at state 2. With both levels at state 1 only level 1 counts, and the
  // focus falls on level 2.
  EXPECT_EQ(hub().GetRestaurantKeyGranted(1), 1);
  EXPECT_EQ(hub().GetFocusKeyLevel(1), 2);
  hub().SetLevelState(1, 2, 2);
  EXPECT_TRUE(LevelDataController::Instance()->GetLevelData(1, 2).IsJustGrantKey());
  EXPECT_EQ(hub().GetRestaurantKeyGranted(1), 2);
}

TEST_F(ProgressTest, TestersSeeEveryRestaurantOpen) {
  hub().SaveUserID("tester-account");
  // The fixture lists this account as a tester. The key total already answers with the fixed
  // number, but isTester is set only by the unlock query below.
  EXPECT_EQ(hub().GetTotalKeyGranted(), 645);
  EXPECT_FALSE(hub().isTester);
  EXPECT_TRUE(hub().IsRestaurantUnlocked(3));
  EXPECT_TRUE(hub().isTester);
  EXPECT_TRUE(hub().IsRestaurantUnlocked(42));
  EXPECT_EQ(hub().GetHighestRes(), 3);
}

TEST_F(ProgressTest, RestaurantRewardsHonourTheOlderPreference) {
  EXPECT_FALSE(hub().HasRestaurantRewarded(2));
  engine::Prefs::SetInt("res_reward2", 1);
  EXPECT_TRUE(hub().HasRestaurantRewarded(2));
  // The query itself copied the old preference into the record, at index restaurant minus one,
  // without queueing a save.
  EXPECT_EQ(hub().GetGameData().restaurantRewardRecords, (std::vector<int>{0, 1}));
  EXPECT_EQ(hub().PendingSaveCount(), 0u);
  hub().SetRestaurantRewarded(3);
  EXPECT_TRUE(hub().HasRestaurantRewarded(3));
  EXPECT_EQ(hub().PendingSaveCount(), 1u);
}

TEST_F(ProgressTest, WorkTimeFollowsTheTier) {
  struct Case {
    int chapter, tier;
    float toaster, grill;
  };
  hub().SetMachineLevel(110, 1);
  // The grill's defined time is 10: tier -1 shortens it to 7 and tier 1 stretches it to 11.5. The
  // toaster keeps its 10 because restaurant 1 counts as tier 0 even while the record stands at -1.
  // Passing true gives the defined time without the tier.
  for (const Case& c : {Case{1, -1, 10, 0}, Case{2, -1, 0, 7}, Case{2, 0, 0, 10}, Case{2, 1, 0, 11.5f}}) {
    world.ReachTier(c.tier);
    hub().currentChapter = c.chapter;
    int machine = c.chapter == 1 ? 110 : 1610;
    float expected = c.chapter == 1 ? c.toaster : c.grill;
    EXPECT_FLOAT_EQ(hub().GetMachineWorkTime(machine, false), expected) << c.chapter << " tier " << c.tier;
    EXPECT_FLOAT_EQ(hub().GetMachineWorkTime(machine, true), 10) << c.chapter << " tier " << c.tier;
    EXPECT_EQ(PlayerClassifyController::Instance()->GetPlayerTier(), c.chapter == 1 ? 0 : c.tier);
  }
  hub().currentChapter = 2;
  // The record is still at tier 1, yet the answer is the plain second entry of workTimes.
  EXPECT_FLOAT_EQ(hub().GetMachineNextLevelWorkTime(1610), 9);
}

// A food with neutral overrides; the value under test comes from the foodBase each case assigns.
class TestFood : public Food {
 public:
  TV_BEHAVIOUR(TestFood, Food)
  Food* MergeFood(int) override { return this; }
  bool OnClick() override { return false; }
};

TEST_F(ProgressTest, DishValueFollowsTheTier) {
  world.WriteAsset("RestaurantsData/res_config_3", R"({"id":3,"keyRequired":6,"levelProgressLock":[4],
    "ingredients":[{"id":17001,"level":1,"golds":[10,12,14]},{"id":17002,"level":1,"golds":[15,18,21]}]})");
  // Restaurant definitions, unlike level definitions, are read again by a second load in the same
  // run.
  hub().LoadLocalData();
  auto* food = engine::Object::Create("Dish")->AddComponent<TestFood>();
  food->foodBase = FoodBaseAsset{34003, {17001, 17002}};
  hub().currentChapter = 3;
  struct Case {
    int tier, value;
  };
  // Both ingredients are at level 1, so 10 + 15 gives 25 at tiers 0 and 1; tier -1 raises it to
  // 37.
  for (const Case& c : {Case{-1, 37}, Case{0, 25}, Case{1, 25}}) {
    world.ReachTier(c.tier);
    EXPECT_EQ(hub().GetFoodValue(*food), c.value) << c.tier;
  }
  // Level 2 makes 17002 worth 18, and 10 + 18 is 28.
  hub().SetIngredientLevel(17002, 2);
  EXPECT_EQ(hub().GetFoodValue(std::vector<int>{17001, 17002}), 28);

  // Restaurant 1 always plays at tier 0.
  world.ReachTier(-1);
  hub().currentChapter = 1;
  food->foodBase = FoodBaseAsset{1105, {1100, 5}};
  EXPECT_EQ(hub().GetFoodValue(*food), 25);
}

TEST_F(ProgressTest, StationsAndIngredientsOfTheCurrentRestaurant) {
  hub().currentChapter = 1;
  // 100 gold just covers the toaster's next level, while the coffee station costs 150. Butter is
  // listed at 60 although it unlocks only at level 3.
  hub().GetGameData().gold = 100;
  EXPECT_EQ(hub().GetAllUpgradeableMachines(), (std::vector<int>{110}));
  EXPECT_EQ(hub().GetAllUpgradeableIngredients(), (std::vector<int>{1100, 5, 10}));
  hub().SetMachineLevel(110, 2);
  EXPECT_TRUE(hub().GetAllUpgradeableMachines().empty());
  // upgradePrices and rewardExps are indexed by the current level, so level 2 reads the third
  // entry, 400 and 20. Counts and golds for the current level sit one index lower.
  EXPECT_EQ(hub().GetMachineUpgradeCost(110), 400);
  EXPECT_EQ(hub().GetMachineUpgradeExp(110), 20);
  EXPECT_EQ(hub().GetMachineCount(110), 2);
  EXPECT_EQ(hub().GetNextLevelMachineCount(110), 3);
  EXPECT_EQ(hub().GetMachineName(120), "Coffee");
  EXPECT_EQ(hub().GetIngredientValue(5), 15);
  EXPECT_EQ(hub().GetIngredientUpgradeValue(5), 18);
  EXPECT_EQ(hub().GetIngredientUpgradeCost(5), 60);
  EXPECT_EQ(hub().GetIngredientRewardExp(5), 6);
  EXPECT_EQ(hub().GetIngredientName(1100), "Bread");
  // The restaurant's shopUpgradeProgress is 110_2-1100_2-110_3. The toaster already has level 2,
  // so bread comes next; among stations alone it is 110_3. Gold plays no part, as 400 is out of
  // reach.
  EXPECT_EQ(hub().GetRecommendUpgradeId(), 1100);
  EXPECT_EQ(hub().GetRecommendMachineUpgradeId(), 110);
  EXPECT_EQ(hub().GetRecommendIngredientUpgradeId(), 1100);
  // Level 3 is the last, so there is no next price and a prohibitive one is returned; stations and
  // ingredients use different numbers for it.
  hub().SetMachineLevel(110, 3);
  EXPECT_EQ(hub().GetMachineUpgradeCost(110), 10000000);
  hub().SetIngredientLevel(1100, 3);
  EXPECT_EQ(hub().GetIngredientUpgradeCost(1100), 1000000);
}

TEST_F(ProgressTest, WithoutACurrentRestaurantQueriesAnswerNeutrally) {
  // Loading the record does not choose a restaurant, so this is the state before play begins.
  ASSERT_EQ(hub().currentChapter, -1);
  EXPECT_FLOAT_EQ(hub().GetMachineWorkTime(110), 0);
  EXPECT_EQ(hub().GetMachineCount(110), 0);
  EXPECT_EQ(hub().GetIngredientValue(1100), 0);
  EXPECT_EQ(hub().GetMachineUpgradeCost(110), 10000000);
  EXPECT_FALSE(hub().IsMachineUnlocked(110, 1));
  EXPECT_TRUE(hub().GetAllUpgradeableMachines().empty());
  EXPECT_EQ(hub().GetRecommendUpgradeId(), -1);
  EXPECT_TRUE(engine::Log::Contains("GetMachineWorkTime: no current restaurant (currentChapter -1)"));
  // Ids of another restaurant are not answered either.
  hub().currentChapter = 2;
  EXPECT_EQ(hub().GetMachineCount(110), 0);
  EXPECT_FALSE(hub().IsIngredientUnlocked(1100, 1));
  EXPECT_TRUE(engine::Log::Contains("restaurant 2 has no station 110"));
}

TEST(VersionCheck, NumberByNumber) {
  engine::testing::Harness h;
  struct Case {
    const char* installed;
    const char* remote;
    bool newer;
  };
  // Parts are compared as numbers from the left, so 10 beats 3 where a text comparison would not.
  // Only parts both versions have count: "1" against "1.0.1" is not newer. A part that does not
  // parse also gives false, even with a larger number after it.
  const Case cases[] = {
      {"1.2.3", "1.2.10", true}, {"1.2.3", "1.2", false},  {"1.2.3", "1.3.0", true},  {"1.2.3", "1.2.3", false},
      {"1.2.3", "1.1.9", false}, {"1.2.3", "", false},     {"1.9.0", "1.10.0", true}, {"1", "1.0.1", false},
      {"10.0", "9.9", false},    {"1.2.3", "2.0.0", true}, {"1.2.3", "1.x.4", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DataController::IsNewerVersion(c.installed, c.remote), c.newer) << c.installed << " vs " << c.remote;
  EXPECT_TRUE(engine::Log::Contains("Can't Parse!!!"));
}

TEST(VersionCheck, InstalledVersionAgainstTheStoreRecord) {
  DataWorld world({"version=1.2.3"});
  world.hub().LoadLocalData();
  EXPECT_TRUE(world.hub().CheckVersion());  // the fixture's store has 1.2.10
  // The store record now equals the installed version, which must not count as an update; the next
  // load picks it up.
  world.WriteAsset("version_data", R"({"androidVersion":"1.2.3"})");
  world.hub().LoadLocalData();
  EXPECT_FALSE(world.hub().CheckVersion());
}

}  // namespace
