/*
 * Checks the definition records in two ways. Some tests parse short JSON texts straight into a
 * record and compare its fields. Others load the fixture's assets through the hub and ask
 * definitions for answers that follow the hub's stored levels, so a level set on the hub changes
 * what a station, ingredient or item reports. Assets have to be written or removed before
 * LoadLocalData reads them. Bad ids and malformed entries are checked by both the neutral answer
 * and the logged line.
 */
#include <gtest/gtest.h>

#include "data/ConfigRecords.h"
#include "data/DataFixture.h"
#include "data/ItemsData.h"
#include "data/RestaurantData.h"
#include "engine/Fields.h"
#include "engine/Log.h"
#include "data/ExtraJobData.h"
#include "platform/Localization.h"

namespace {

using datatest::DataWorld;

// Each text names only a few keys, so the other values compared here can come only from the
// constructors. This holds for nested entries too: a station given only an id starts at level 1
// and unlock 1, while an ingredient starts at 0 for both.
TEST(DefinitionRecords, MissingKeysKeepTheConstructorDefaults) {
  RestaurantData r;
  engine::FromJsonText(R"({"id":4,"machines":[{"id":9}],"ingredients":[{"id":8}]})", r);
  EXPECT_EQ(r.restaurantName, "Breakfast Cafe");
  EXPECT_EQ(r.sceneName, "Restaurant1");
  EXPECT_EQ(r.keyRequired, 15);
  EXPECT_TRUE(r.levelProgressLock.empty());
  ASSERT_EQ(r.machines.size(), 1u);
  EXPECT_EQ(r.machines[0].level, 1);
  EXPECT_EQ(r.machines[0].unlock, 1);
  EXPECT_EQ(r.machines[0].machineCounts, (std::vector<int>{1, 2, 3}));
  ASSERT_EQ(r.ingredients.size(), 1u);
  EXPECT_EQ(r.ingredients[0].level, 0);
  EXPECT_EQ(r.ingredients[0].unlock, 0);

  NewUpdateData update;
  engine::FromJsonText("{}", update);
  EXPECT_TRUE(update.show);
  EXPECT_TRUE(update.obligatory);
  ShopRewardRubyData shop;
  engine::FromJsonText(R"({"time":300})", shop);
  EXPECT_TRUE(shop.isActive);
  EXPECT_EQ(shop.time, 300);
  EarthData earth;
  engine::FromJsonText(R"({"distance":12.5})", earth);
  EXPECT_FLOAT_EQ(earth.rotationSpeed, 0.4f);
  EXPECT_FLOAT_EQ(earth.returnSpeed, 30);
  EXPECT_FLOAT_EQ(earth.distance, 12.5f);
  EXPECT_EQ(engine::ToJsonText(BraskoReward{}), R"({"ItemID":0,"Quantity":0})");
}

// A condition "c_n" is tested against the level before n: "2_7" opens once 2-6 has state 1. The
// condition "1_12" asks for state 2 on 1-11, and "4_1" is already open on a fresh record.
TEST(DefinitionRecords, ItemUnlockRules) {
  DataWorld world;
  world.hub().LoadLocalData();
  ItemData opening{100300, "a", "4_1", 1};
  ItemData afterTwelve{110000, "b", "1_12", 1};
  ItemData afterSix{100000, "c", "2_7", 1};
  ItemData broken{100100, "d", "2_x", 1};
  EXPECT_TRUE(opening.IsUnlock());
  EXPECT_FALSE(afterTwelve.IsUnlock());
  EXPECT_FALSE(afterSix.IsUnlock());

  world.hub().SetLevelState(1, 11, 1);
  world.hub().SetLevelState(2, 6, 1);
  EXPECT_FALSE(afterTwelve.IsUnlock());  // 1-11 must be won twice
  EXPECT_TRUE(afterSix.IsUnlock());
  world.hub().SetLevelState(1, 11, 2);
  EXPECT_TRUE(afterTwelve.IsUnlock());

  // The part after the underscore is not a number, so the item stays locked and the log quotes the
  // whole condition.
  EXPECT_FALSE(broken.IsUnlock());
  EXPECT_TRUE(engine::Log::Contains("unlock condition \"2_x\""));
  EXPECT_EQ(afterSix.GetUnlockCondition(), (std::array<int, 2>{2, 7}));
}

TEST(DefinitionRecords, ItemLookups) {
  DataWorld world;
  world.hub().LoadLocalData();
  const ItemsData& items = world.hub().GetItemsData();
  // Lookups by an unknown id answer with a neutral value (-1, an empty text or a null pointer), so
  // callers must check before they use a cost or follow the pointer.
  EXPECT_EQ(items.GetItemCost(100000), 20);
  EXPECT_EQ(items.GetItemCost(4242), -1);
  EXPECT_EQ(items.GetItemName(4242), "");
  EXPECT_EQ(items.GetItemDataById(4242), nullptr);
  EXPECT_EQ(items.GetItemUnlockMessage(4242), "");
  // Only item 100300 is unlocked on a fresh record.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(items.GetRandomItemId(), 100300);
  world.WriteAsset("Localization/en", R"({"item_panel_message":"Play level {0} in {1}"})");
  // The reset stands between writing the text and looking it up, and a second one follows so the
  // test's message does not outlive it. In the message {0} becomes the level and {1} the
  // restaurant's name.
  Localization::Reset();
  EXPECT_EQ(items.GetItemUnlockMessage(100000), "Play level 3 in Breakfast Cafe");
  Localization::Reset();
}

// The definitions hold no current level themselves: the same two references give new values as
// soon as the hub's levels change.
TEST(DefinitionRecords, StationAndIngredientValuesFollowTheUpgradeLevel) {
  DataWorld world;
  DataController& hub = world.hub();
  hub.LoadLocalData();
  const RestaurantData& r = *hub.GetRestaurantById(1);
  const MachineData& toaster = *r.GetMachine(110);
  const IngredientData& bread = *r.GetIngredient(1100);

  struct Case {
    int level;
    int count, nextCount;
    float work, nextWork;
    int price, exp;
    int gold, nextGold, ingredientPrice;
  };
  // Level n reads entry n-1 and the next-level getters read entry n, stopping at the last one. At
  // level 2 the station makes 2 and would make 3; at level 3 both answers are 3. With nothing left
  // to buy, the price becomes 10000000 for the station and 1000000 for the ingredient, and the
  // experience is 0.
  const Case cases[] = {
      {1, 1, 2, 10, 8, 100, 10, 10, 12, 60},
      {2, 2, 3, 8, 6, 400, 20, 12, 14, 240},
      {3, 3, 3, 6, 6, 10000000, 0, 14, 14, 1000000},
  };
  for (const Case& c : cases) {
    hub.SetMachineLevel(110, c.level);
    hub.SetIngredientLevel(1100, c.level);
    EXPECT_EQ(toaster.MachineCount(), c.count) << c.level;
    EXPECT_EQ(toaster.NextLevelMachineCount(), c.nextCount) << c.level;
    EXPECT_FLOAT_EQ(toaster.WorkTime(), c.work) << c.level;
    EXPECT_FLOAT_EQ(toaster.NextLevelWorkTime(), c.nextWork) << c.level;
    EXPECT_EQ(toaster.UpgradePrice(), c.price) << c.level;
    EXPECT_EQ(toaster.RewardExp(), c.exp) << c.level;
    EXPECT_EQ(bread.Gold(), c.gold) << c.level;
    EXPECT_EQ(bread.GetUpgradedGoldValue(), c.nextGold) << c.level;
    EXPECT_EQ(bread.UpgradePrice(), c.ingredientPrice) << c.level;
  }
  EXPECT_EQ(r.GetMachineName(110), "Toaster");
  // The loop has left station 110 at level 3, so the restaurant's own lookup gives the third work
  // time.
  EXPECT_FLOAT_EQ(r.GetWorkTime(110), 6);
  EXPECT_TRUE(engine::Log::Contains("machineId 110"));
  EXPECT_TRUE(toaster.IsUnlocked(1));
  EXPECT_FALSE(r.GetMachine(120)->IsUnlocked(2));
}

TEST(DefinitionRecords, LevelsOutsideTheArraysAnswerNeutrally) {
  DataWorld world;
  DataController& hub = world.hub();
  hub.LoadLocalData();
  const RestaurantData& r = *hub.GetRestaurantById(1);
  // A record level of 0 reads before the first entry of a per-level array.
  hub.GetGameData().machineStates.push_back(MachineState(110, 0));
  // Removing the front entry works because station 110 is first in the list; the assertion below
  // confirms that the level 0 entry is now the one found.
  hub.GetGameData().machineStates.erase(hub.GetGameData().machineStates.begin());
  ASSERT_EQ(hub.GetMachineLevel(110), 0);
  EXPECT_EQ(r.GetMachine(110)->MachineCount(), 0);
  EXPECT_FLOAT_EQ(r.GetMachine(110)->WorkTime(), 0);
  EXPECT_TRUE(engine::Log::Contains("Station 110: no entry -1 in machineCounts"));
  // An unknown id in the restaurant is answered, not followed.
  EXPECT_FLOAT_EQ(r.GetWorkTime(999), 0);
  // An unknown station costs the same 10000000 as a fully upgraded one, so the price alone cannot
  // tell the two apart.
  EXPECT_EQ(r.GetMachineUpgradeCost(999), 10000000);
  EXPECT_EQ(r.GetCurrentIngredientValue(999), 0);
  EXPECT_TRUE(engine::Log::Contains("restaurant 1 has no station 999"));
}

// The order text is split at "-" into id_level steps, and the first step not yet reached is
// recommended. With station 101 at level 2, "101_2" is met, so "5_3" gives 5, while the
// station-only search goes on to "101_3". The entry "oops" is logged and skipped.
TEST(DefinitionRecords, RecommendedUpgrades) {
  DataWorld world;
  DataController& hub = world.hub();
  world.WriteAsset("RestaurantsData/res_config_1",
                   R"({"id":1,"keyRequired":0,"levelProgressLock":[4],"shopUpgradeProgress":"101_2-5_3-oops-101_3",
                      "machines":[{"id":101,"workTimes":[1,1,1],"upgradePrices":[0,1,2]}],
                      "ingredients":[{"id":5,"level":1,"golds":[1,2,3],"upgradePrices":[0,1,2]}]})");
  world.RemoveAsset("RestaurantsData/res_config_2");
  hub.LoadLocalData();
  const RestaurantData& r = *hub.GetRestaurantById(1);
  hub.SetMachineLevel(101, 2);
  EXPECT_EQ(r.GetRecommendUpgradeId(), 5);
  EXPECT_EQ(r.GetRecommendMachineUpgradeId(), 101);
  EXPECT_EQ(r.GetRecommendIngredientUpgradeId(), 5);
  hub.SetIngredientLevel(5, 3);
  hub.SetMachineLevel(101, 3);
  // Both ids now stand at level 3, so every valid step is met and -1 means there is nothing to
  // recommend.
  EXPECT_EQ(r.GetRecommendUpgradeId(), -1);
  EXPECT_EQ(r.GetRecommendMachineUpgradeId(), -1);
  EXPECT_TRUE(engine::Log::Contains("upgrade order entry \"oops\""));
}

// Either half of a pair matches, but only with the same letter case. An empty text matches nothing
// here, nor does a list without entries.
TEST(DefinitionRecords, TesterListMatchesExactly) {
  engine::testing::Harness h;
  DeviceIdData testers{{"Alice", "device-7"}};
  EXPECT_TRUE(testers.CheckDeviceId("Alice"));
  EXPECT_FALSE(testers.CheckDeviceId("alice"));
  EXPECT_TRUE(testers.CheckDeviceId("device-7"));
  EXPECT_FALSE(testers.CheckDeviceId(""));
  EXPECT_TRUE(engine::Log::Contains("CheckDeviceId device-7"));
  EXPECT_FALSE(DeviceIdData{}.CheckDeviceId("Alice"));
}

// Chapter 2 has two jobs and the lookup by chapter gives 9, the one listed first. A chapter
// without a job answers 100, not 0 or -1, and a reward needs both chapter and id to match,
// otherwise it is 0.
TEST(DefinitionRecords, ExtraJobLookups) {
  ExtraJobData jobs;
  engine::FromJsonText(R"({"ExtraJobs":[{"chapter":2,"id":9,"reward":50},{"chapter":2,"id":4,"reward":7}]})", jobs);
  EXPECT_EQ(jobs.GetExtraJobId(2), 9);
  EXPECT_EQ(jobs.GetExtraJobId(3), 100);
  EXPECT_TRUE(jobs.IsExtraJob(2, 4));
  EXPECT_FALSE(jobs.IsExtraJob(3, 4));
  EXPECT_EQ(jobs.GetRewardExtraJob(2, 4), 7);
  EXPECT_EQ(jobs.GetRewardExtraJob(2, 5), 0);
  EXPECT_FALSE(ExtraJobData{}.IsExtraJob(1, 1));
}

}  // namespace
