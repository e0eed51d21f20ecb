/*
 * Checks how a player is sorted into classes 0 to 4 by money spent and keys granted, and how the
 * difficulty tier moves between -1 and 1 with the results of played levels. The fixture builds a
 * world whose first restaurant has forty levels, and the tests set purchases and level states
 * through the hub before they ask the controller. The class in turn selects the advertisement
 * settings, read from a definition that takes effect when LoadData runs again. Results go into the
 * hub's game data, and the restaurant being played decides whether they are recorded and whether
 * the tier counts.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/DataFixture.h"
#include "data/PlayerClassifyController.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "services/AdsController.h"

namespace {

using datatest::DataWorld;

// Restaurant 1 with 40 levels, so that any number of keys up to 40 can be granted.
class ClassifyTest : public ::testing::Test {
 protected:
  // The work is done in the constructor so that a derived fixture can pass settings, which must be
  // known when the world is built.
  explicit ClassifyTest(std::vector<std::string> settings = {}) : world(std::move(settings)) {
    std::string forty = datatest::kRestaurant1;
    // 23 is the length of the text being replaced. If the restaurant's text no longer held it,
    // find would return npos and replace would throw, so the mismatch cannot go unnoticed.
    forty.replace(forty.find("\"levelProgressLock\":[4]"), 23, "\"levelProgressLock\":[40]");
    world.WriteAsset("RestaurantsData/res_config_1", forty);
    for (int id = 1; id <= 40; ++id)
      world.WriteAsset("LevelsData/level_1_" + std::to_string(id), datatest::LevelText(1, id));
    // The restaurant and its levels must be written before this, because the hub builds its level
    // records from them.
    hub().LoadLocalData();
    classify().LoadData();
  }
  DataController& hub() { return world.hub(); }
  PlayerClassifyController& classify() { return *PlayerClassifyController::Instance(); }
  void GrantKeys(int keys) {
    // Levels above the count are set back to 0, so a later call with fewer keys also takes keys
    // away.
    for (int id = 1; id <= 40; ++id) hub().SetLevelState(1, id, id <= keys ? 1 : 0);
  }
  DataWorld world;
};

struct PayerCase {
  float purchases;
  int keys;
  int playerClass;
  const char* label;
};

TEST_F(ClassifyTest, PayerClassAndLabelWithTheDefaultThresholds) {
  const std::vector<PayerCase> cases = {
      {5.99f, 0, 4, "i3"},     {5.98f, 0, 3, "i3"},   {3.00f, 0, 3, "i1"},     {3.01f, 0, 3, "i3"},
      {0.01f, 0, 3, "i1"},     {10.0f, 0, 4, "i3"},   {10.01f, 0, 4, "i10"},   {25.0f, 0, 4, "i10"},
      {50.0f, 0, 4, "i25"},    {150.0f, 0, 4, "i50"}, {150.01f, 0, 4, "i150"}, {300.0f, 0, 4, "i150"},
      {300.01f, 0, 4, "i300"}, {0, 14, 0, "f1"},      {0, 15, 1, "f2"},        {0, 20, 1, "f2"},
      {0, 34, 1, "f2"},        {0, 35, 2, "f3"},      {-1.0f, 40, 0, "f1"},    {1.0f, 40, 3, "i1"},
  };
  for (const PayerCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.purchases) + " spent, " + std::to_string(c.keys) + " keys");
    hub().SetUserIapValue(c.purchases);
    GrantKeys(c.keys);
    EXPECT_EQ(classify().GetPlayerClassifyLevel(), c.playerClass);
    // The label reaches the hub through this call, so it has to come before PayingType is read.
    classify().UpdatePlayerClassifyLevel();
    EXPECT_EQ(hub().PayingType(), c.label);
  }
}

TEST_F(ClassifyTest, ThresholdsAndPerClassSettingsComeFromTheDefinition) {
  // Each class has an entry marked with its own number, c0 to c4 and Chap 0 to 4, so the checks
  // can tell which one was picked.
  world.WriteAsset("player_classify_data", R"({"moneyThreshold":10,"keyThresholds":[2,4],
    "adsSettingsCollection":[{"adsSettings":[{"adsName":"c0"}]},{"adsSettings":[{"adsName":"c1"}]},
      {"adsSettings":[{"adsName":"c2","adsQuota":7}]},{"adsSettings":[{"adsName":"c3"}]},{"adsSettings":[{"adsName":"c4"}]}],
    "adsFullConditions":[{"Chap":0},{"Chap":1},{"Chap":2},{"Chap":3},{"Chap":4,"TimeCheck":90}]})");
  classify().LoadData();
  struct Case {
    float purchases;
    int keys;
    int playerClass;
  };
  // Both kinds of threshold include their own value: 10 spent is class 4 where 9.99 is class 3,
  // and 2 and 4 keys open classes 1 and 2.
  for (const Case& c : std::vector<Case>{{9.99f, 0, 3}, {10, 0, 4}, {0, 1, 0}, {0, 2, 1}, {0, 4, 2}}) {
    SCOPED_TRACE(std::to_string(c.purchases) + " spent, " + std::to_string(c.keys) + " keys");
    hub().SetUserIapValue(c.purchases);
    GrantKeys(c.keys);
    ASSERT_EQ(classify().GetPlayerClassifyLevel(), c.playerClass);
    // Has to stop the test on failure, since the next line takes the first element.
    ASSERT_EQ(classify().GetAdsSettings().adsSettings.size(), 1u);
    EXPECT_EQ(classify().GetAdsSettings().adsSettings[0].adsName, "c" + std::to_string(c.playerClass));
    EXPECT_EQ(classify().GetAdsFullCondition().Chap, c.playerClass);
  }
  // The loop ended with nothing spent, so the purchases are raised again to reach class 4, the
  // only entry with a TimeCheck.
  hub().SetUserIapValue(10);
  EXPECT_EQ(classify().GetAdsFullCondition().TimeCheck, 90);
  EXPECT_EQ(classify().GetAdsSettings().adsSettings[0].adsCooldown, 1800);  // the placement's default

  // Loading the records hands the class's placements to the advertisements.
  auto* ads = engine::Object::Create("Ads")->AddComponent<AdsController>();
  // The component must exist before this call to be handed anything. The player is still in class
  // 4, hence c4 and 90.
  classify().LoadData();
  ASSERT_EQ(ads->adsSettings.size(), 1u);
  EXPECT_EQ(ads->adsSettings[0].adsName, "c4");
  EXPECT_EQ(ads->AdsFullCondition.TimeCheck, 90);
}

TEST_F(ClassifyTest, AFaultyClassDefinitionIsLoggedAndFallsBack) {
  world.WriteAsset("player_classify_data", R"({"keyThresholds":[5],"adsSettingsCollection":[{"adsSettings":[]}],
    "adsFullConditions":[]})");
  classify().LoadData();
  EXPECT_TRUE(engine::Log::Contains("keyThresholds has 1 entries, 2 needed"));
  EXPECT_TRUE(engine::Log::Contains("one per class 0 to 4 needed"));
  // One threshold where two are needed is not completed; both return to the defaults 15 and 35.
  EXPECT_EQ(classify().playerClassifyData.keyThresholds, (std::vector<int>{15, 35}));
  hub().SetUserIapValue(100);
  // 100 spent means class 4, for which the empty list has no entry. The caller gets a default
  // condition with TimeCheck 0, and the gap is logged.
  AdsFullCondition condition = classify().GetAdsFullCondition();
  EXPECT_EQ(condition.TimeCheck, 0);
  EXPECT_TRUE(engine::Log::Contains("no adsFullConditions entry for class 4"));

  world.WriteAsset("player_classify_data", R"({"moneyThreshold":"lots"})");
  classify().LoadData();
  EXPECT_FLOAT_EQ(classify().playerClassifyData.moneyThreshold, 5.99f);
  EXPECT_TRUE(engine::Log::Contains("Definition \"player_classify_data\" does not read"));
}

TEST_F(ClassifyTest, TheSmallRecordsAreLoadedWithIt) {
  world.WriteAsset("new_update", R"({"show":false,"obligatory":true})");
  world.WriteAsset("shop_reward_ruby", R"({"isActive":false,"time":120})");
  world.WriteAsset("earth_data", R"({"rotationSpeed":1.5})");
  classify().LoadData();
  EXPECT_FALSE(classify().newUpdateData.show);
  EXPECT_EQ(classify().shopRewardRubyData.time, 120);
  EXPECT_FLOAT_EQ(classify().earthData.rotationSpeed, 1.5f);
  // The text sets only the rotation speed, so the distance keeps its default.
  EXPECT_FLOAT_EQ(classify().earthData.distance, 900);
}

class TesterClassifyTest : public ClassifyTest {
 protected:
  TesterClassifyTest() : ClassifyTest({"device_id=tester-device"}) {}
};

TEST_F(TesterClassifyTest, ATesterCountsEveryKey) {
  // No key was granted and nothing was spent, yet the class is 2, as for a player with all forty
  // keys.
  EXPECT_EQ(classify().GetPlayerClassifyLevel(), 2);
  classify().UpdatePlayerClassifyLevel();
  EXPECT_EQ(hub().PayingType(), "f3");
  hub().SetUserIapValue(6);
  // Spending still outranks keys for a tester: 6 is above the default threshold of 5.99.
  EXPECT_EQ(classify().GetPlayerClassifyLevel(), 4);
}

// ---- the difficulty tier ----

enum Result { W, Lp, Lb };  // a win, a loss without a booster, a loss with one

// From tier 0 it takes five wins to rise, and four plain losses or three with a booster to fall.
// One win after falling returns to 0. At the top three losses lead to 0 and three more to -1,
// although a fresh start needs a fourth.
TEST_F(ClassifyTest, TierFromTheLastResults) {
  struct Case {
    const char* what;
    std::vector<Result> results;
    int tier;
  };
  const std::vector<Case> cases = {
      {"nothing played", {}, 0},
      {"four wins", {W, W, W, W}, 0},
      {"five wins", {W, W, W, W, W}, 1},
      {"three plain losses", {Lp, Lp, Lp}, 0},
      {"four plain losses", {Lp, Lp, Lp, Lp}, -1},
      {"three losses with a booster", {Lb, Lb, Lb}, -1},
      {"mixed losses", {Lb, Lb, Lp, Lp}, 0},
      {"a win after falling", {Lp, Lp, Lp, Lp, W}, 0},
      {"two losses at the top", {W, W, W, W, W, Lp, Lp}, 1},
      {"three losses at the top", {W, W, W, W, W, Lp, Lp, Lp}, 0},
      {"and three more", {W, W, W, W, W, Lp, Lp, Lp, Lp, Lp, Lp}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    world.Restart();  // the tier starts at 0 in every run
    hub().LoadLocalData();
    // Any restaurant but the first would do; there the tier would stay 0 and no result would be
    // recorded.
    hub().currentChapter = 3;
    ASSERT_EQ(classify().GetPlayerTier(), 0);
    // The two flags are won and booster used, so a plain loss passes false for both.
    for (Result r : c.results) classify().SaveGameResult(r == W, r == Lb);
    EXPECT_EQ(classify().GetPlayerTier(), c.tier);
    EXPECT_EQ(classify().winCount + classify().loseCount, static_cast<int>(c.results.size()));
  }
}

TEST_F(ClassifyTest, TheFirstRestaurantHasNoTierAndRecordsNoResult) {
  hub().currentChapter = 3;
  for (int i = 0; i < 4; ++i) classify().SaveGameResult(false, false);
  ASSERT_EQ(classify().GetPlayerTier(), -1);
  // A copy, so that it can be compared with the live list after the next result.
  const std::vector<int> history = hub().GetGameData().gameResultRecords;

  for (int chapter : {-1, 1}) {
    hub().currentChapter = chapter;
    EXPECT_EQ(classify().GetPlayerTier(), 0);
  }
  hub().currentChapter = 1;
  classify().SaveGameResult(true, false);
  // The win is still counted for the run, even though the stored history stays as it was.
  EXPECT_EQ(classify().winCount, 1);
  EXPECT_EQ(hub().GetGameData().gameResultRecords, history);

  hub().currentChapter = 3;
  // The tier was only masked in the first restaurant: back in the third, the four losses still
  // give -1.
  EXPECT_EQ(classify().GetPlayerTier(), -1);
}

TEST_F(ClassifyTest, ALaterCopyDestroysItsOwnObject) {
  PlayerClassifyController* first = &classify();
  engine::Object* copy = engine::Object::Create("Copy");
  copy->AddComponent<PlayerClassifyController>();
  EXPECT_EQ(PlayerClassifyController::Instance(), first);
  // The object is looked up only after a step, which gives its destruction time to take effect.
  world.h().Step();
  EXPECT_EQ(world.h().Find("Copy"), nullptr);
}

}  // namespace
