/*
 * Checks how level definitions are read from JSON text, how a level's getters choose among the
 * three entries kept per pass, and how the controller caches levels, arms boosters and hands over
 * gold. The first part runs a table of texts through LevelData::Read and judges both the fields
 * and the error log. Most of the rest uses a fixture that writes level assets into a test world
 * and loads the records, after which a test moves the saved level state, the tier or the asset
 * text and asks again. The last test goes without that fixture and reads the levels the game
 * ships. The log is shared by everything that runs, so the tests that expect no error clear it
 * first.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "data/DataFixture.h"
#include "data/LevelData.h"
#include "data/LevelDataController.h"
#include "engine/Log.h"

namespace {

using datatest::DataWorld;

// ---- reading a definition ----

struct ReadCase {
  const char* what;
  std::string text;
  std::string logged;  // a part of the error line; empty: none
  // Runs after a faulty read as well, because Read still hands back a usable level with defaults
  // in place of what it could not take.
  std::function<void(const LevelData&)> check;
};

// A fault costs only the field it is in: that field falls back to its whole default array and the
// others keep what the text gave. Only text that is not a JSON object at all loses everything.
TEST(LevelDefinition, DefaultsAndFaultyFields) {
  // A default-built level is the reference for objectiveType. The first check captures it by
  // reference, so it has to outlive the table.
  const LevelData d;
  const std::vector<ReadCase> cases = {
      {"an empty object keeps every default", "{}", "",
       [&](const LevelData& l) {
         EXPECT_EQ(l.key, 1);
         EXPECT_EQ(l.objectiveType, d.objectiveType);
         EXPECT_EQ(l.objective, (std::vector<int>{10, 10, 10}));
         EXPECT_EQ(l.conditionType, (std::vector<int>{1, 1, 1}));
         EXPECT_EQ(l.customerSpeed, (std::vector<float>{0, 0, 0}));
         EXPECT_EQ(l.customerIntervals, (std::vector<int>{5, 5, 4}));
         EXPECT_EQ(l.customerWaitTime, (std::vector<int>{30, 30, 30}));
         EXPECT_TRUE(l.waves.empty());
         EXPECT_TRUE(l.foodSpawnPercents.empty());
       }},
      {"the chapter and id asked for stand where the text has none", R"({"objective":[1,2,3]})", "",
       [](const LevelData& l) {
         // 2 and 7 are the arguments of the Read call in the loop below; the text names neither.
         EXPECT_EQ(std::pair(l.chapter, l.id), std::pair(2, 7));
         EXPECT_EQ(l.objective, (std::vector<int>{1, 2, 3}));
       }},
      {"a short array", R"({"customerWaitTime":[40,35],"limit":[5,6,7]})",
       "customerWaitTime has 2 entries, 3 needed; using the default",
       [](const LevelData& l) {
         // The array needs one entry per pass. 40 and 35 are dropped rather than padded with a
         // third value, while limit from the same text is kept.
         EXPECT_EQ(l.customerWaitTime, (std::vector<int>{30, 30, 30}));
         EXPECT_EQ(l.limit, (std::vector<int>{5, 6, 7}));
       }},
      {"a word for a number", R"({"objective":["ten",10,10],"key":2})", "objective does not read",
       [](const LevelData& l) {
         // Two of the three entries are good numbers, yet the array is replaced as a whole. The
         // key after it is still read, so reading goes on past a fault.
         EXPECT_EQ(l.objective, (std::vector<int>{10, 10, 10}));
         EXPECT_EQ(l.key, 2);
       }},
      {"an objective type out of range", R"({"objectiveType":[1,4,1]})", "objectiveType holds 4, not 1, 2 or 3",
       [](const LevelData& l) {
         // The 4 in the middle also takes the valid 1s around it back to the default.
         EXPECT_EQ(l.objectiveType, (std::vector<int>{1, 1, 1}));
       }},
      {"a limit type out of range", R"({"limitType":[2,2,0]})", "limitType holds 0",
       [](const LevelData& l) {
         EXPECT_EQ(l.limitType, (std::vector<int>{1, 1, 1}));
       }},
      {"no patience", R"({"customerWaitTime":[30,0,30]})", "customerWaitTime holds 0",
       [](const LevelData& l) {
         // Zero is already out of range for a waiting time, so the lowest accepted value lies
         // above it.
         EXPECT_EQ(l.customerWaitTime, (std::vector<int>{30, 30, 30}));
       }},
      {"a negative speed", R"({"customerSpeed":[2.5,-1,2.5]})", "customerSpeed holds",
       [](const LevelData& l) {
         // Zero is a valid speed, being the default itself; only the negative entry is refused.
         // The expected log text stops before the value, so the printed form of a float is not
         // pinned.
         EXPECT_EQ(l.customerSpeed, (std::vector<float>{0, 0, 0}));
       }},
      {"four waves", R"({"waves":["1","1","1","1"]})", "waves has 4 entries, 3 or 6 needed",
       [](const LevelData& l) { EXPECT_TRUE(l.waves.empty()); }},
      {"six waves are fine", R"({"waves":["1","12","2_1","1","12","1234"]})", "",
       [](const LevelData& l) { EXPECT_EQ(l.waves.size(), 6u); }},
      {"a dish type 5", R"({"waves":["1_2","1_5","1"]})", "waves holds \"1_5\"",
       [](const LevelData& l) { EXPECT_TRUE(l.waves.empty()); }},
      {"an empty customer", R"({"waves":["1__2","1","1"]})", "waves holds \"1__2\"",
       [](const LevelData& l) { EXPECT_TRUE(l.waves.empty()); }},
      {"food shares with a word", R"({"foodSpawnPercents":["1105_100","1105_x","1105_100"]})",
       "foodSpawnPercents holds \"1105_x\"", [](const LevelData& l) { EXPECT_TRUE(l.foodSpawnPercents.empty()); }},
      {"food pieces without a share are skipped, not faulty",
       R"({"foodSpawnPercents":["1000_40-1130_40","1105","1105_100-"]})", "",
       [](const LevelData& l) { EXPECT_EQ(l.foodSpawnPercents.size(), 3u); }},
      {"a limit past the integers", R"({"limit":[60,1e10,60],"key":3})", "limit does not read ([1] ",
       [](const LevelData& l) {
         // 1e10 is a valid JSON number but lies beyond 2147483647, the largest 32-bit integer. The
         // message names the position, [1], counted from zero.
         EXPECT_EQ(l.limit, (std::vector<int>{10, 10, 10}));
         EXPECT_EQ(l.key, 3);
       }},
      {"a speed past the floats", R"({"customerSpeed":[1,1e39,1]})", "customerSpeed does not read",
       [](const LevelData& l) {
         // The largest float is about 3.4e38, so 1e39 does not fit although a double would hold
         // it.
         EXPECT_EQ(l.customerSpeed, (std::vector<float>{0, 0, 0}));
       }},
      {"not JSON", R"({"objective":[1,2)", "does not read",
       [](const LevelData& l) {
         // The text breaks off inside the array, so even the entries 1 and 2 before the break are
         // not used, and chapter and id come from the call.
         EXPECT_EQ(std::pair(l.chapter, l.id), std::pair(2, 7));
         EXPECT_EQ(l.objective, (std::vector<int>{10, 10, 10}));
       }},
      {"not an object", "[1,2,3]", "is not a JSON object",
       [](const LevelData& l) {
         // This text parses as JSON, but an array has no named fields to read, so it is reported
         // with its own message.
         EXPECT_EQ(l.objective, (std::vector<int>{10, 10, 10}));
       }},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this, a line logged by an earlier case would satisfy or spoil the checks of this
    // one.
    engine::Log::ClearLines();
    LevelData level = LevelData::Read(c.text, "level_2_7", 2, 7);
    c.check(level);
    if (c.logged.empty()) {
      // The message is built only when the expectation fails. The log then holds at least the
      // offending line, so back() is not called on an empty list.
      EXPECT_FALSE(engine::Log::Contains("Level definition")) << engine::Log::Lines().back();
    } else {
      // The level's name and the reason are looked up separately, which lets the table hold just
      // the reason.
      EXPECT_TRUE(engine::Log::Contains("Level definition \"level_2_7\"")) << c.logged;
      EXPECT_TRUE(engine::Log::Contains(c.logged)) << c.logged;
    }
  }
}

// ---- the current pass and the tier ----

class LevelPassTest : public ::testing::Test {
 protected:
  // The asset has to be in place before the records are loaded, since a record keeps the copy read
  // when it is built. Objective and limit differ in every pass, so a getter that picks the wrong
  // entry shows up.
  void SetUp() override {
    world.WriteAsset("LevelsData/level_2_3",
                     R"({"chapter":2,"id":3,"key":2,"objectiveType":[1,2,3],"objective":[30,40,50],
                         "limitType":[1,2,2],"limit":[60,8,9],"conditionType":[0,1,3],"experiences":[50,40,30],
                         "waves":["1","1_1","1_1_1"],"foodSpawnPercents":["16841_100","16841_50","16841_10"],
                         "customerSpeed":[2.5,2.5,2.75],"customerIntervals":[5,5,4],"customerWaitTime":[30,30,25]})");
    hub().LoadLocalData();
    world.h().Advance(0.2);
  }
  DataController& hub() { return world.hub(); }
  LevelDataController& levels() { return *LevelDataController::Instance(); }
  DataWorld world;
};

// The state counts wins, and the getters use entry min(state, 2): state 0 reads the first entry, 1
// the second, and 2 and 3 both read the third.
TEST_F(LevelPassTest, EveryGetterPicksTheEntryOfThePassThatTheStateReached) {
  struct Pass {
    int objectiveType, objective, limitType, limit, conditionType, experience;
    const char* wave;
    const char* food;
    float speed;
    int interval;
  };
  const Pass passes[] = {
      {1, 30, 1, 60, 0, 50, "1", "16841_100", 2.5f, 5},
      {2, 40, 2, 8, 1, 40, "1_1", "16841_50", 2.5f, 5},
      {3, 50, 2, 9, 3, 30, "1_1_1", "16841_10", 2.75f, 4},
  };
  // Taken once, before any state changes. The getters must therefore look up the state at every
  // call and not remember the one they were loaded with.
  const LevelData& level = levels().GetLevelData(2, 3);
  for (int state = 0; state <= 3; ++state) {
    SCOPED_TRACE("state " + std::to_string(state));
    hub().SetLevelState(2, 3, state);
    // At state 3 there is no fourth entry, so the last pass stays in force.
    const Pass& p = passes[std::min(state, 2)];
    EXPECT_EQ(level.ObjectiveType(), p.objectiveType);
    EXPECT_EQ(level.Objective(), p.objective);
    EXPECT_EQ(level.LimitType(), p.limitType);
    EXPECT_EQ(level.Limit(), p.limit);
    EXPECT_EQ(level.ConditionType(), p.conditionType);
    EXPECT_EQ(level.GetRewardExperience(), p.experience);
    EXPECT_EQ(level.GetCurrentWave(), p.wave);
    EXPECT_EQ(level.GetFoodSpawnPercent(), p.food);
    EXPECT_FLOAT_EQ(level.GetCustomerSpeed(), p.speed);
    EXPECT_EQ(level.GetCustomerAppearInterval(), p.interval);
    // The definition has key 2, so the key counts as granted at states 2 and 3, but as just
    // granted only at 2, the win that earns it.
    EXPECT_EQ(level.IsKeyGranted(), state >= 2);
    EXPECT_EQ(level.IsJustGrantKey(), state == 2);
  }
}

// The waiting time is the entry of the pass, shifted by five against the tier: tier -1 gives 30 +
// 5 = 35 in the first pass, tier 1 gives 30 - 5 = 25 there and 25 - 5 = 20 in the last.
TEST_F(LevelPassTest, PatienceFollowsThePassAndTheTier) {
  struct Case {
    int tier;
    // This is independent of the level asked about, which stays 2-3 in every case. The last case
    // shows that the restaurant being played decides whether the tier counts.
    int chapter;  // the restaurant being played
    std::vector<int> byState;
  };
  const std::vector<Case> cases = {
      {0, 2, {30, 30, 25, 25}},
      {-1, 2, {35, 35, 30, 30}},
      {1, 2, {25, 25, 20, 20}},
      {1, 1, {30, 30, 25, 25}},  // no tier in the first restaurant
  };
  const LevelData& level = levels().GetLevelData(2, 3);
  for (const Case& c : cases) {
    SCOPED_TRACE("tier " + std::to_string(c.tier) + " in restaurant " + std::to_string(c.chapter));
    world.ReachTier(c.tier);
    // Set after the tier is reached, so that the getter sees the restaurant of the case whatever
    // was needed to reach the tier.
    hub().currentChapter = c.chapter;
    std::vector<int> waits;
    for (int state = 0; state <= 3; ++state) {
      hub().SetLevelState(2, 3, state);
      waits.push_back(level.GetCustomerWaitTime());
    }
    EXPECT_EQ(waits, c.byState);
  }
}

// With no key in the text the default of 1 applies, so the first win both grants the key and is
// the moment of granting. At state 2 it is granted but no longer new.
TEST_F(LevelPassTest, AKeylessDefinitionGrantsItsKeyAtTheFirstWin) {
  world.WriteAsset("LevelsData/level_2_4", R"({"chapter":2,"id":4})");
  // The asset was written after the fixture had loaded its records, so the test goes through
  // LoadLevel, which reads the text again.
  levels().LoadLevel(2, 4);
  const LevelData& level = *levels().currentLevel;
  std::vector<std::pair<bool, bool>> seen;
  for (int state = 0; state <= 2; ++state) {
    hub().SetLevelState(2, 4, state);
    seen.emplace_back(level.IsKeyGranted(), level.IsJustGrantKey());
  }
  EXPECT_EQ(seen, (std::vector<std::pair<bool, bool>>{{false, false}, {true, true}, {true, false}}));
}

// ---- reading, caching, boosters ----

TEST_F(LevelPassTest, TheCacheReadsOnceAndLoadLevelReadsAfresh) {
  const LevelData& first = levels().GetLevelData(1, 2);
  EXPECT_EQ(first.objective, (std::vector<int>{30, 40, 50}));
  world.WriteAsset("LevelsData/level_1_2", R"({"chapter":1,"id":2,"objective":[7,8,9]})");

  // The same address shows that the second request was answered from the cache and not from an
  // equal copy.
  EXPECT_EQ(&levels().GetLevelData(1, 2), &first);
  EXPECT_EQ(levels().GetLevelData(1, 2).objective, (std::vector<int>{30, 40, 50}));
  // The fresh reading lands in currentLevel, so code that plays a level sees the new text while
  // the reference above came from the cache.
  levels().LoadLevel(1, 2);
  EXPECT_EQ(levels().currentLevel->objective, (std::vector<int>{7, 8, 9}));

  // A level never asked for yet answers from the copy read when the record was built.
  world.WriteAsset("LevelsData/level_1_3", R"({"chapter":1,"id":3,"objective":[7,8,9]})");
  EXPECT_EQ(levels().GetLevelData(1, 3).objective, (std::vector<int>{30, 40, 50}));
}

// Event levels live under their own asset folder and have no cache, so the key follows the
// rewritten text from 1 to 3.
TEST_F(LevelPassTest, EventLevelsAreReadAfreshEveryTime) {
  world.WriteAsset("Events/LevelsData/level_51_2", R"({"chapter":51,"id":2,"key":1})");
  EXPECT_EQ(LevelDataController::GetEventLevelData(51, 2).key, 1);
  world.WriteAsset("Events/LevelsData/level_51_2", R"({"chapter":51,"id":2,"key":3})");
  EXPECT_EQ(LevelDataController::GetEventLevelData(51, 2).key, 3);
}

// The armed list keeps duplicates, and each removal takes out one entry, the first that matches.
// From 100000, 110000, 100000 one removal leaves 110000, 100000, so the booster is still active.
TEST_F(LevelPassTest, ArmedBoosters) {
  LevelDataController& l = levels();
  l.AddItem(100000);
  l.AddItem(110000);
  l.AddItem(100000);
  l.RemoveItem(100000);
  EXPECT_TRUE(l.CheckItemActive(100000));
  EXPECT_TRUE(l.CheckItemActive(110000));
  EXPECT_FALSE(l.CheckItemActive(120000));
  EXPECT_EQ(l.items, (std::vector<int>{110000, 100000}));
  // Removing a booster that is not armed is harmless and leaves the other entries alone.
  l.RemoveItem(120000);
  l.RemoveItem(100000);
  EXPECT_FALSE(l.CheckItemActive(100000));
  l.ConsumeItems();
  EXPECT_TRUE(l.items.empty());
  // With nothing armed the pick is not random: 100000 is the fixed answer for an empty list.
  EXPECT_EQ(l.GetItemRandom(), 100000);
}

TEST_F(LevelPassTest, AWonLevelsGoldIsDoubledOnceAndTakenOnce) {
  LevelDataController& l = levels();
  LevelResult lost;
  lost.definition = l.GetLevelData(1, 2);
  // The result is not marked as passed, so recording it fills the last lost level and leaves the
  // passed one empty.
  lost.played = PlayedLevelData(1, 2, 0, 110000, {});
  l.RecordResult(lost);
  EXPECT_FALSE(l.lastestPassedLevel());
  EXPECT_EQ(l.DoubleCollectedGold(), 0) << "a loss hands no gold over";

  l.RecordResult(datatest::HandedWin(l.GetLevelData(1, 3), 40));
  // Doubling returns the amount it added, not the new total: 40 is added to 40, which leaves 80 to
  // collect.
  EXPECT_EQ(l.DoubleCollectedGold(), 40);
  EXPECT_EQ(l.collectedGold(), 80);
  EXPECT_EQ(l.TakeCollectedGold(), 80);
  // Taking the gold empties it, so a second call cannot pay the same win again.
  EXPECT_EQ(l.TakeCollectedGold(), 0);
  ASSERT_TRUE(l.lastestPassedLevel()) << "the popups after the win still read the level";
  EXPECT_EQ(l.lastestPassedLevel()->id, 3);

  // Only the passed level is dropped. The record of what was played and the last loss have to
  // survive it.
  l.ClearPassedLevel();
  EXPECT_FALSE(l.lastestPassedLevel());
  ASSERT_TRUE(l.playedLevelData());
  EXPECT_EQ(l.playedLevelData()->id, 3);
  ASSERT_TRUE(l.lastestLoseLevel()) << "a win leaves the last loss";
  EXPECT_EQ(l.lastestLoseLevel()->id, 2);
}

TEST_F(LevelPassTest, RecommendedBooster) {
  // Double coin opens once 1-11 is won twice, anti-overcook once 1-2 is won.
  struct Case {
    const char* what;
    const char* level;
    // These are set as the level states of 1-2 and 1-11, since a state counts wins.
    int wins_1_2, wins_1_11;
    int expected;
  };
  const std::vector<Case> cases = {
      {"gold objective, double coin open", R"({"objectiveType":[1,1,1],"conditionType":[1,1,1]})", 1, 2, 110000},
      {"gold objective, double coin locked, no burning", R"({"objectiveType":[1,1,1],"conditionType":[1,1,1]})", 1, 1,
       100000},
      {"hearts, no burning, anti-overcook locked", R"({"objectiveType":[2,2,2],"conditionType":[1,1,1]})", 0, 2, 0},
      {"hearts, no condition", R"({"objectiveType":[2,2,2],"conditionType":[0,0,0]})", 1, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    hub().SetLevelState(1, 2, c.wins_1_2);
    hub().SetLevelState(1, 11, c.wins_1_11);
    // All cases share one asset name. That works because LoadLevel reads the text afresh and does
    // not go through the cache.
    world.WriteAsset("LevelsData/level_3_1", c.level);
    levels().LoadLevel(3, 1);
    EXPECT_EQ(levels().GetRecommendItemId(), c.expected);
  }
  // Without a current level there is no objective to judge, and the answer is 0, the same as when
  // no booster fits.
  levels().currentLevel.reset();
  EXPECT_EQ(levels().GetRecommendItemId(), 0);
}

// The order goes by number, so 1-10 follows 1-4; sorting the names as text would put it right
// after 1-1.
TEST_F(LevelPassTest, AllLevelsComeInLevelOrder) {
  world.WriteAsset("LevelsData/level_1_10", datatest::LevelText(1, 10));
  world.WriteAsset("LevelsData/level_1_11", datatest::LevelText(1, 11));
  world.WriteAsset("LevelsData/level_2_10", datatest::LevelText(2, 10));
  // The text gives no chapter or id, yet the level is listed as 3-12, so the numbers are taken
  // from the asset's name. A broken definition is logged but not left out.
  world.WriteAsset("LevelsData/level_3_12", "not a definition");
  std::vector<std::pair<int, int>> order;
  for (const LevelData& l : LevelDataController::LoadAllLevels()) order.emplace_back(l.chapter, l.id);
  const std::vector<std::pair<int, int>> expected = {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 10}, {1, 11},
                                                     {2, 1}, {2, 2}, {2, 3}, {2, 4}, {2, 10}, {3, 1},
                                                     {3, 2}, {3, 3}, {3, 4}, {3, 12}};
  EXPECT_EQ(order, expected);
  EXPECT_TRUE(engine::Log::Contains("Level definition \"LevelsData/level_3_12\" does not read"));
}

TEST(ShippedLevels, EveryLevelOfTheFirstRestaurantAndTheEventsReadsCleanly) {
  engine::testing::Harness h;
  engine::Log::ClearLines();
  std::vector<std::pair<int, int>> regular;
  for (const LevelData& l : LevelDataController::LoadAllLevels()) regular.emplace_back(l.chapter, l.id);
  // An assertion that stops the test, because the loop below indexes the first 30 entries.
  ASSERT_GE(regular.size(), 30u);
  // Pairs compare by chapter first and then by id, which is the level order.
  EXPECT_TRUE(std::is_sorted(regular.begin(), regular.end()));
  for (int id = 1; id <= 30; ++id) EXPECT_EQ(regular[static_cast<size_t>(id - 1)], std::pair(1, id));
  EXPECT_EQ(LevelDataController::LoadAllEventsLevels().size(), 30u);
  // Covers both loads above, as the log was cleared before them.
  EXPECT_FALSE(engine::Log::Contains("Level definition"));
}

}  // namespace
