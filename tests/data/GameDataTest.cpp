/*
 * Covers the player's record: how it is written and read as JSON, its experience levels, its
 * lookups and setters, the player tier, and the merge of a stored record with changed definitions.
 * FixtureDefinitions supplies the items, restaurants and levels from which records are built or
 * updated. The tier tests go through a DataWorld because saving a result depends on the hub's
 * current chapter. The merge tests change the number of definitions or stored entries, since that
 * comparison decides whether a list is rebuilt.
 */
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "data/DataFixture.h"
#include "data/GameData.h"
#include "data/ItemsData.h"
#include "data/LevelData.h"
#include "data/RestaurantData.h"
#include "engine/Fields.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/SourceAssets.h"

namespace {

using datatest::DataWorld;

// The three lists that the GameData constructor and UpdateGameData take together; tests shorten
// the levels to change the counts.
struct Definitions {
  ItemsData items;
  std::vector<RestaurantData> restaurants;
  std::vector<LevelData> levels;
};

// Gives 3 restaurants and 3 * 4 = 12 levels. Each text is read into a new object, so a key it
// lacks cannot keep a value from the one before.
Definitions FixtureDefinitions() {
  Definitions d;
  engine::FromJsonText(datatest::kItemConfig, d.items);
  for (const char* text : {datatest::kRestaurant1, datatest::kRestaurant2, datatest::kRestaurant3}) {
    RestaurantData r;
    engine::FromJsonText(text, r);
    d.restaurants.push_back(r);
  }
  for (int chapter = 1; chapter <= 3; ++chapter)
    for (int id = 1; id <= 4; ++id) {
      LevelData l;
      engine::FromJsonText(datatest::LevelText(chapter, id), l);
      d.levels.push_back(l);
    }
  return d;
}

// Trailing line ends are cut so that a final newline in the golden file does not matter. A file
// that cannot be opened gives an empty text, which then fails the comparison.
std::string Golden(const std::string& name) {
  std::ifstream in(std::string(TOLVENARI_SOURCE_ASSETS) + "/../tests/data/golden/" + name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  std::string text = s.str();
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

TEST(GameDataRecord, NewRecordMatchesGoldenJson) {
  engine::testing::Harness h;  // its manual clock stands at 2024-01-01 00:00 UTC
  Definitions d = FixtureDefinitions();
  GameData record(d.items, d.restaurants, d.levels);
  EXPECT_EQ(engine::ToJsonText(record, 2), Golden("new_game_data.json"));

  engine::Json j = engine::ToJson(record);
  // The key count and the first and last keys pin the layout, so adding, removing or moving a
  // field has to be matched here and in the golden file.
  ASSERT_EQ(j.size(), 35u);
  EXPECT_EQ(j.begin().key(), "xp");
  EXPECT_EQ((--j.end()).key(), "grantedPurchases");
}

// Reading starts from zero and empty values and not from what a new game is given, so an old save
// lacking a key gets 0 or an empty list. Unknown keys are ignored.
TEST(GameDataRecord, MissingKeysReadAsZeroNotAsNewRecordDefaults) {
  GameData record;
  engine::FromJsonText(R"({"gold":12,"unknownKey":[1,2]})", record);
  EXPECT_EQ(record.gold, 12);
  EXPECT_EQ(record.energy, 0);
  EXPECT_EQ(record.payingType, "");
  EXPECT_TRUE(record.gameResultRecords.empty());
  EXPECT_TRUE(record.restaurantRewardRecords.empty());
  EXPECT_TRUE(record.achivementDatas.ListAchivementData.empty());
}

// Compares with exact equality, so the text must carry enough digits to restore each number bit
// for bit.
TEST(GameDataRecord, NumbersReadBackExactly) {
  GameData record;
  record.energyTimeStamp = 757382400.123456789;
  record.videoRewardTimeStamp = 1.0 / 3.0;
  record.IapDaily = 0.1f;
  record.userIapValue = 4.99f;
  // This is far above 2^53, so passing it through a double would change its last digits.
  record.SaveTime = 638396640001234567;
  record.userID = "p\xC3\xA9ter \"q\"";
  std::string text = engine::ToJsonText(record);
  // The float has to be written in its short form; widened to a double it would read
  // 0.10000000149. The comma in the searched text makes sure that no digits follow.
  EXPECT_NE(text.find("\"IapDaily\":0.1,"), std::string::npos) << text;

  GameData back;
  engine::FromJsonText(text, back);
  EXPECT_EQ(back.energyTimeStamp, record.energyTimeStamp);
  EXPECT_EQ(back.videoRewardTimeStamp, record.videoRewardTimeStamp);
  EXPECT_EQ(back.IapDaily, record.IapDaily);
  EXPECT_EQ(back.userIapValue, record.userIapValue);
  EXPECT_EQ(back.SaveTime, record.SaveTime);
  EXPECT_EQ(back.userID, record.userID);
}

// Levels 1 to 9 cost 350, 360 and so on up to 430, together 3510, which is where level 10 begins.
// From there the step is 2051 and grows by 115: 3510 + 2051 = 5561 starts level 11, and 5561 +
// 2166 = 7727 starts level 12. The cases sit on both sides of these borders.
TEST(GameDataRecord, ExperienceCurve) {
  struct Case {
    int xp, level, step, remain;
  };
  const Case cases[] = {
      {0, 1, 350, 0},      {349, 1, 350, 349},  {350, 2, 360, 0},       {709, 2, 360, 359},  {710, 3, 370, 0},
      {3509, 9, 430, 429}, {3510, 10, 2051, 0}, {5560, 10, 2051, 2050}, {5561, 11, 2166, 0}, {7727, 12, 2281, 0},
  };
  for (const Case& c : cases) {
    GameData record;
    record.xp = c.xp;
    EXPECT_EQ(record.Level(), c.level) << c.xp;
    EXPECT_EQ(record.GetLevelUpExperience(), c.step) << c.xp;
    EXPECT_EQ(record.GetLevelRemainExperience(), c.remain) << c.xp;
  }
}

// Setters add a missing entry and log it. Level states are limited to 3 even when new, but a new
// station or ingredient keeps the value given, and a station is limited only when its entry
// already exists.
TEST(GameDataRecord, LookupsKeepTheirDefaultsAndSettersClamp) {
  engine::testing::Harness h;
  GameData record;
  record.SetLevelState(1, 4, 7);
  EXPECT_EQ(record.GetLevelState(1, 4), 3);
  EXPECT_TRUE(engine::Log::Contains("Cant find this level state. Init a new one"));

  // Even this read adds an entry with state 0, which is why the list then has two.
  EXPECT_EQ(record.GetLevelState(2, 9), 0);
  ASSERT_EQ(record.levelStates.size(), 2u);
  EXPECT_EQ(record.levelStates.back().chapterId, 2);

  record.SetMachineState(555, 5);
  EXPECT_EQ(record.GetMachineState(555), 5);
  EXPECT_TRUE(engine::Log::Contains("Cant find this machine, init a new one"));
  // The same call as before now finds an entry and stores 3 instead of 5.
  record.SetMachineState(555, 5);
  EXPECT_EQ(record.GetMachineState(555), 3);
  EXPECT_EQ(record.GetMachineState(556), 1);

  record.SetIngredientState(44, 4);
  EXPECT_EQ(record.GetIngredientState(44), 4);
  EXPECT_TRUE(engine::Log::Contains("Cant find this ingredient. init a new one"));
  EXPECT_EQ(record.GetIngredientState(45), 1);

  record.AddItem(100000, 3);
  // Using 10 of 3 leaves 0, not a negative quantity.
  record.UseItem(100000, 10);
  EXPECT_EQ(record.GetItemQuantity(100000), 0);
  EXPECT_EQ(record.GetItemQuantity(999), 0);
  // An unknown item counts as already claimed, while a known one starts unclaimed.
  EXPECT_TRUE(record.HasClaimFree(999));
  EXPECT_FALSE(record.HasClaimFree(100000));
  record.ClaimFree(100000);
  EXPECT_TRUE(record.HasClaimFree(100000));

  // The getter reads the first of duplicate entries, the setter writes the last.
  record.levelStates = {LevelState(3, 1), LevelState(3, 1)};
  record.SetLevelState(3, 1, 2);
  EXPECT_EQ(record.GetLevelState(3, 1), 0);
  EXPECT_EQ(record.levelStates[1].level, 2);
}

// Restaurant n uses index n-1, and the list grows with zeros up to it: setting 3 first gives {0,
// 0, 1}. An id past the end is simply not rewarded, and id 0 has no index, so it answers false and
// is logged.
TEST(GameDataRecord, RestaurantRewardFlags) {
  engine::testing::Harness h;
  GameData record;
  record.SetRestaurantRewarded(3);
  EXPECT_EQ(record.restaurantRewardRecords, (std::vector<int>{0, 0, 1}));
  EXPECT_TRUE(record.HasRestaurantRewarded(3));
  EXPECT_FALSE(record.HasRestaurantRewarded(4));
  EXPECT_FALSE(record.HasRestaurantRewarded(1));
  record.SetRestaurantRewarded(1);
  EXPECT_EQ(record.restaurantRewardRecords, (std::vector<int>{1, 0, 1}));
  EXPECT_FALSE(record.HasRestaurantRewarded(0));
  EXPECT_TRUE(engine::Log::Contains("is not a restaurant"));
}

// ---- results and tier ----

struct TierCase {
  const char* name;
  int startTier;                               // reached by the setup results
  // The codes are 0 for a plain loss, 1 for a loss with an item, 5 for a plain win, 6 for a win
  // with an item, and -1 for an empty place. The newest result is last.
  std::vector<int> before;                     // history before the results under test
  std::vector<std::pair<bool, bool>> results;  // (isWin, isUseItem)
  std::vector<int> after;
  int tier;
};

// GoogleTest finds this by argument lookup and prints the case's name in failure messages instead
// of its raw bytes.
void PrintTo(const TierCase& c, std::ostream* os) { *os << c.name; }

class TierRules : public ::testing::TestWithParam<TierCase> {};

TEST_P(TierRules, FromTheLastFiveResults) {
  const TierCase& tc = GetParam();
  DataWorld world;
  // Chapters -1 and 1 record no results, so the test needs a later restaurant to be current.
  world.hub().currentChapter = 3;
  GameData& record = world.hub().GetGameData();
  record = GameData();
  record.gameResultRecords = {-1, -1, -1, -1, -1};
  // Reach the starting tier the way play would.
  if (tc.startTier == 1)
    for (int i = 0; i < 5; ++i) record.SaveGameResult(true, false);
  if (tc.startTier == -1)
    for (int i = 0; i < 4; ++i) record.SaveGameResult(false, false);
  // The tier is earned through results and then checked. Replacing the history afterwards leaves
  // the tier as it is, so each case can pair any tier with any history.
  ASSERT_EQ(record.PlayerTier(), tc.startTier);
  record.gameResultRecords = tc.before;
  for (auto [win, item] : tc.results) record.SaveGameResult(win, item);
  EXPECT_EQ(record.gameResultRecords, tc.after);
  EXPECT_EQ(record.PlayerTier(), tc.tier);
}

// Each result pushes the oldest out on the left. Five wins raise 0 to 1, and one win lifts -1 to
// 0. Three plain losses drop 1, but 0 falls only after four plain losses or three with an item. A
// drop clears the history down to the newest result, as in {-1, -1, -1, -1, 0}, so the same losses
// cannot count twice; a rise keeps it. A history of the wrong length is replaced by an empty one
// before the result is added.
INSTANTIATE_TEST_SUITE_P(
    Cases, TierRules,
    ::testing::Values(TierCase{"FifthWinRaisesToOne", 0, {-1, 5, 5, 5, 5}, {{true, false}}, {5, 5, 5, 5, 5}, 1},
                      TierCase{"WinsWithBoostersCountToo", 0, {-1, 6, 5, 6, 5}, {{true, true}}, {6, 5, 6, 5, 6}, 1},
                      TierCase{"ThreePlainLossesDropOneToZero",
                               1,
                               {5, 5, 5, 5, 5},
                               {{false, false}, {false, false}, {false, false}},
                               {-1, -1, -1, -1, 0},
                               0},
                      TierCase{"ThreeBoosterLossesDropZeroToMinusOne",
                               0,
                               {-1, -1, -1, -1, -1},
                               {{false, true}, {false, true}, {false, true}},
                               {-1, -1, -1, -1, 1},
                               -1},
                      TierCase{"ThreePlainLossesKeepZero",
                               0,
                               {-1, -1, -1, -1, -1},
                               {{false, false}, {false, false}, {false, false}},
                               {-1, -1, 0, 0, 0},
                               0},
                      TierCase{
                          "FourthPlainLossDropsZero", 0, {-1, 5, 0, 0, 0}, {{false, false}}, {-1, -1, -1, -1, 0}, -1},
                      TierCase{"MixedLossesEndEachOthersRuns",
                               0,
                               {-1, -1, -1, -1, -1},
                               {{false, true}, {false, false}, {false, true}, {false, false}},
                               {-1, 1, 0, 1, 0},
                               0},
                      TierCase{"OneWinLiftsMinusOne", -1, {-1, -1, -1, -1, 0}, {{true, false}}, {-1, -1, -1, 0, 5}, 0},
                      TierCase{"ShortHistoryIsReplaced", 0, {5, 5}, {{true, false}}, {-1, -1, -1, -1, 5}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GameDataTier, FirstRestaurantRecordsNothing) {
  DataWorld world;
  GameData& record = world.hub().GetGameData();
  // One more win on this history would raise the tier in a later restaurant, so an unchanged
  // record shows that the chapter alone stops it.
  record.gameResultRecords = {-1, 5, 5, 5, 5};
  for (int chapter : {-1, 1}) {
    world.hub().currentChapter = chapter;
    record.SaveGameResult(true, false);
    EXPECT_EQ(record.gameResultRecords, (std::vector<int>{-1, 5, 5, 5, 5}));
    EXPECT_EQ(record.PlayerTier(), 0);
  }
}

// ---- bringing a stored record up to date ----

TEST(GameDataUpdate, GrowingDefinitionsKeepStoredProgress) {
  engine::testing::Harness h;
  Definitions d = FixtureDefinitions();
  GameData stored;
  // The lists hold duplicates with different values on purpose, because items and levels settle
  // them differently: the last item entry wins (6), but the first level entry (2).
  stored.itemStates = {ItemState(100000, 4), ItemState(100000, 6)};
  stored.machineStates = {MachineState(110, 3)};
  stored.ingredientStates = {IngredientState(5, 2)};
  stored.levelStates = {LevelState(1, 2), LevelState(1, 2), LevelState(9, 9)};
  stored.levelStates[0].level = 2;
  stored.levelStates[1].level = 1;
  stored.levelStates[2].level = 3;

  // The 3 stored levels shrink to 2 without the duplicate. The 12 definitions outnumber them, so
  // the list is rebuilt in definition order, taking over the stored state where chapter and id
  // match.
  stored.UpdateGameData(d.items, d.restaurants, d.levels);

  // Items: definition order, the last stored duplicate wins.
  ASSERT_EQ(stored.itemStates.size(), 3u);
  EXPECT_EQ(stored.itemStates[0].id, 100300);
  EXPECT_EQ(stored.itemStates[0].quantity, 0);
  EXPECT_EQ(stored.itemStates[1].id, 100000);
  EXPECT_EQ(stored.itemStates[1].quantity, 6);
  GameData other;
  other.itemStates = {ItemState(777, 9)};
  other.UpdateGameData(d.items, d.restaurants, d.levels);
  EXPECT_EQ(other.GetItemQuantity(777), 0);  // an id no definition has is dropped
  EXPECT_EQ(other.itemStates.size(), 3u);
  // Stations and ingredients: stored levels stay, new ones at their definition level.
  EXPECT_EQ(stored.machineStates.size(), 4u);
  EXPECT_EQ(stored.GetMachineState(110), 3);
  EXPECT_EQ(stored.GetMachineState(120), 1);
  EXPECT_EQ(stored.ingredientStates.size(), 5u);
  EXPECT_EQ(stored.GetIngredientState(5), 2);
  // Levels: the first duplicate stays; a level no definition has is dropped.
  ASSERT_EQ(stored.levelStates.size(), 12u);
  EXPECT_EQ(stored.GetLevelState(1, 2), 2);
  EXPECT_EQ(stored.levelStates[0].chapterId, 1);
  EXPECT_EQ(stored.levelStates[0].id, 1);
}

// With more entries than definitions a list is not rebuilt, so even ids no definition knows stay.
// Duplicates among the levels are still removed first: 4 entries become 3, which is still more
// than 2.
TEST(GameDataUpdate, FewerDefinitionsLeaveTheStoredListsAlone) {
  engine::testing::Harness h;
  Definitions d = FixtureDefinitions();
  d.levels.resize(2);
  GameData stored;
  stored.itemStates = {ItemState(1, 1), ItemState(2, 2), ItemState(3, 3), ItemState(4, 4)};
  stored.levelStates = {LevelState(5, 1), LevelState(5, 2), LevelState(5, 2), LevelState(5, 3)};
  stored.UpdateGameData(d.items, d.restaurants, d.levels);
  EXPECT_EQ(stored.itemStates.size(), 4u);  // not more definitions than entries
  // De-duplicated (3 entries) but more than the 2 definitions: kept as stored.
  ASSERT_EQ(stored.levelStates.size(), 3u);
  EXPECT_EQ(stored.levelStates[2].id, 3);
}

// Equal counts do not mean equal levels: 2 stored against 2 defined still rebuilds the list. The
// unknown 7-7 goes, 1-1 comes in, and 1-2 keeps its state 3.
TEST(GameDataUpdate, EqualLevelCountsRebuildFromTheDefinitions) {
  engine::testing::Harness h;
  Definitions d = FixtureDefinitions();
  d.levels.resize(2);  // 1-1 and 1-2
  GameData stored;
  stored.levelStates = {LevelState(7, 7), LevelState(1, 2)};
  stored.levelStates[1].level = 3;
  stored.UpdateGameData(d.items, d.restaurants, d.levels);
  ASSERT_EQ(stored.levelStates.size(), 2u);
  EXPECT_EQ(stored.levelStates[0].chapterId, 1);
  EXPECT_EQ(stored.levelStates[0].id, 1);
  EXPECT_EQ(stored.levelStates[1].level, 3);
}

}  // namespace
