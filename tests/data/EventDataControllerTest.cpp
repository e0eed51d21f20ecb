/*
 * Exercises the event store, which keeps a GameData record of its own for restaurants 51 and 52 in
 * a file apart from the hub's. The fixture writes the event assets, then each test starts a store,
 * changes it and often restarts the world to see what the next store loads. Files, prefs and
 * assets outlive a restart and carry state from one store to the next. A restart must come before
 * a new store is meant to take over, because a second store in the same run stays inert. Results
 * are read from the store and also decoded from disk.
 */
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/DataFixture.h"
#include "data/EventDataController.h"
#include "engine/Files.h"
#include "engine/Prefs.h"

namespace {

using datatest::DataWorld;

// The Wine station and the Wine ingredient unlock at 3 and the other entries at 1, which is what
// the unlock test relies on. The first entries of workTimes and golds are the values expected at
// level 1.
const char* kEvent51 = R"({"id":51,"restaurantName":"Pizza Festival","sceneName":"Restaurant51","keyRequired":0,
 "levelProgressLock":[3,5],
 "ingredients":[
  {"id":51100,"ingredientName":"Margherita","level":1,"unlock":1,"golds":[6,8,10],"upgradePrices":[0,60,240],"rewardExps":[0,10,20]},
  {"id":51700,"ingredientName":"Lemonade","level":1,"unlock":1,"golds":[5,7,9],"upgradePrices":[0,60,240],"rewardExps":[0,10,20]},
  {"id":51500,"ingredientName":"Wine","level":1,"unlock":3,"golds":[9,11,13],"upgradePrices":[0,60,240],"rewardExps":[0,10,20]}],
 "machines":[
  {"id":5110,"machineName":"Pizza Oven","level":1,"unlock":1,"machineCounts":[1,2,3],"workTimes":[7,6,5],"upgradePrices":[0,100,400],"rewardExps":[0,10,20]},
  {"id":5120,"machineName":"Wine","level":1,"unlock":3,"machineCounts":[1,2,3],"workTimes":[6,5,4],"upgradePrices":[0,100,400],"rewardExps":[0,10,20]}]})";

// It has one station and no ingredients, so both restaurants together give 3 stations and 3
// ingredients in a fresh record.
const char* kEvent52 = R"({"id":52,"restaurantName":"Sushi Night","sceneName":"Restaurant52","keyRequired":0,
 "levelProgressLock":[3],"ingredients":[],
 "machines":[{"id":5210,"machineName":"Sashimi","level":1,"unlock":1,"machineCounts":[1,2,3],"workTimes":[4,3.5,3],"upgradePrices":[0,100,400],"rewardExps":[0,10,20]}]})";

// The assets are written in the constructor, before a test body can start a store. Together they
// define 5 + 3 = 8 levels.
class EventStoreTest : public ::testing::Test {
 protected:
  EventStoreTest() {
    world.WriteAsset("Events/RestaurantsData/res_config_51", kEvent51);
    world.WriteAsset("Events/RestaurantsData/res_config_52", kEvent52);
    // Level 51-2 gets 2 as its last argument, so one win is not enough for its key; the other
    // levels get 1.
    for (int id = 1; id <= 5; ++id)
      world.WriteAsset("Events/LevelsData/level_51_" + std::to_string(id),
                       datatest::LevelText(51, id, id == 2 ? 2 : 1));
    for (int id = 1; id <= 3; ++id)
      world.WriteAsset("Events/LevelsData/level_52_" + std::to_string(id), datatest::LevelText(52, id));
  }

  // The component belongs to the object created here, so tests take a new reference after a
  // restart instead of keeping the old one.
  EventDataController& StartStore() {
    return *engine::Object::Create("EventStore")->AddComponent<EventDataController>();
  }
  std::filesystem::path EventFile() { return world.h().dataDir() / "event_data.dat"; }
  // Undoes the file's layers in turn: bytes, then the encoded string, then JSON. A failure at any
  // layer gives nullopt. It reads the disk and not the store, so a value found here was really
  // saved.
  std::optional<GameData> SavedEventRecord() {
    auto bytes = engine::ReadFile(EventFile());
    if (!bytes) return std::nullopt;
    auto text = engine::DecodeNrbfString(*bytes);
    if (!text) return std::nullopt;
    GameData record;
    if (!engine::TryFromJsonText(*text, record)) return std::nullopt;
    return record;
  }
  // Scans the list directly because GameData::GetLevelState adds an entry when it finds none. The
  // -99 keeps a missing level apart from one stored with state 0.
  static int SavedState(const GameData& record, int chapter, int id) {
    for (const LevelState& s : record.levelStates)
      if (s.chapterId == chapter && s.id == id) return s.level;
    return -99;
  }

  DataWorld world;
};

TEST_F(EventStoreTest, AFirstStartBuildsAndSavesAFreshRecord) {
  EventDataController& store = StartStore();
  EXPECT_EQ(EventDataController::Instance(), &store);
  EXPECT_EQ(store.currentChapter, -1);
  std::optional<GameData> saved = SavedEventRecord();
  ASSERT_TRUE(saved);
  EXPECT_TRUE(saved->itemStates.empty());
  EXPECT_EQ(saved->levelStates.size(), 8u);
  EXPECT_EQ(saved->machineStates.size(), 3u);
  EXPECT_EQ(saved->ingredientStates.size(), 3u);
  // Comparing the two JSON texts covers the whole record, not only the lists counted above.
  EXPECT_EQ(engine::ToJsonText(*saved), engine::ToJsonText(store.GetGameData()));
  // A later copy stays inert.
  EventDataController& later = StartStore();
  EXPECT_EQ(EventDataController::Instance(), &store);
  // The second component does not replace the first as the instance, and its empty path shows it
  // never took on a file.
  EXPECT_TRUE(later.DataPath().empty());
}

// The event store saves within the setter itself, while the hub defers its saves. The file is
// therefore read before any time advances, and the hub's file is compared with a copy taken after
// its own save had finished.
TEST_F(EventStoreTest, ChangesWriteTheEventFileAtOnceAndNeverTheHubs) {
  world.hub().LoadLocalData();
  world.h().Advance(0.5);  // the hub's own deferred save is done
  const std::string hubBefore = world.SavedText();
  ASSERT_FALSE(hubBefore.empty());
  EventDataController& store = StartStore();

  store.SetLevelState(51, 3, 1);
  store.SetMachineLevel(5110, 2);
  // No frame has passed.
  std::optional<GameData> saved = SavedEventRecord();
  ASSERT_TRUE(saved);
  EXPECT_EQ(SavedState(*saved, 51, 3), 1);
  EXPECT_EQ(saved->GetMachineState(5110), 2);
  EXPECT_EQ(world.SavedText(), hubBefore);
  EXPECT_EQ(world.hub().PendingSaveCount(), 0u);
  EXPECT_EQ(world.hub().GetLevelState(51, 3), 0);

  // The same half second was enough for the hub's deferred save above, so one queued by the event
  // changes would have reached the file by now.
  world.h().Advance(0.5);
  EXPECT_EQ(world.SavedText(), hubBefore);
}

// Each case breaks a different layer: the stream, the JSON inside it, and the type of a field in
// valid JSON. All three must end in a fresh, saved record with the damaged bytes kept.
TEST_F(EventStoreTest, AnUnreadableFileYieldsAFreshSavedRecord) {
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"not a stream", "garbage"},
      {"a stream of something else than JSON", engine::EncodeNrbfString("not json")},
      {"JSON of another shape", engine::EncodeNrbfString(R"({"levelStates":"many"})")},
  };
  int copies = 0;
  for (const auto& [what, bytes] : cases) {
    SCOPED_TRACE(what);
    world.Restart();  // the previous store writes its record as the run ends
    // With no save before it to fall back to.
    std::filesystem::remove(EventFile().string() + ".backup");
    // This has to follow the restart: the old store's last save would otherwise overwrite the
    // damaged bytes.
    engine::WriteFileAtomic(EventFile(), bytes);
    StartStore();
    EXPECT_TRUE(engine::Log::Contains("Event save file " + EventFile().string()));
    EXPECT_TRUE(engine::Log::Contains("starting a fresh event record"));
    // Each copy under a name of its own: none replaces the one before.
    ++copies;
    // The three passes expect the endings ".bad", ".bad.2" and ".bad.3".
    const std::string aside = EventFile().string() + ".bad" + (copies == 1 ? "" : "." + std::to_string(copies));
    EXPECT_TRUE(engine::Log::Contains("kept aside as " + aside));
    EXPECT_EQ(*engine::ReadFile(aside), bytes);
    std::optional<GameData> saved = SavedEventRecord();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->levelStates.size(), 8u);
  }
}

// The save at the end of the run is the third after the two wins, so the backup is the save before
// it and already holds both wins. That is why neither is lost when the main file is cut.
TEST_F(EventStoreTest, ADamagedFileGivesWayToTheSaveBeforeIt) {
  EventDataController& store = StartStore();
  store.SetLevelState(51, 1, 1);
  store.SetLevelState(51, 2, 1);
  const std::string backup = EventFile().string() + ".backup";
  std::optional<std::string> saved = engine::ReadFile(EventFile());
  ASSERT_TRUE(saved);
  world.Restart();  // the store writes its record once more as the run ends
  // Dropping the last 9 bytes leaves a file that starts correctly but is incomplete.
  engine::WriteFileAtomic(EventFile(), saved->substr(0, saved->size() - 9));

  EventDataController& next = StartStore();
  EXPECT_TRUE(engine::Log::Contains("Loaded the event record from the backup " + backup));
  EXPECT_EQ(next.GetLevelState(51, 1), 1);
  EXPECT_EQ(next.GetLevelState(51, 2), 1);
  // Saving after the recovery makes the main file readable again, with the recovered progress in
  // it.
  next.SaveData();
  std::optional<GameData> rewritten = SavedEventRecord();
  ASSERT_TRUE(rewritten);
  EXPECT_EQ(SavedState(*rewritten, 51, 2), 1);
}

// A level added between two runs joins the stored record without touching old progress: 5 + 4
// gives 9 entries.
TEST_F(EventStoreTest, AStoredRecordIsKeptAndBroughtUpToDate) {
  StartStore().SetLevelState(51, 1, 1);
  world.WriteAsset("Events/LevelsData/level_52_4", datatest::LevelText(52, 4));
  world.Restart();
  EventDataController& store = StartStore();
  EXPECT_EQ(store.GetLevelState(51, 1), 1);
  EXPECT_EQ(store.GetGameData().levelStates.size(), 9u);
}

// Ages are in days before the current time, so a negative one puts the stamp in the future.
struct WeekCase {
  const char* what;
  std::optional<double> daysAgo51;  // none: never stored
  std::optional<double> daysAgo52;
  bool wiped;
  int weeks51;  // whole weeks the stamp moves
  int weeks52;
};

// Only an age above seven days counts as due; exactly seven does not. One due cycle is enough to
// wipe the whole record, but each stamp moves on its own, by the whole weeks passed: 22 days give
// 3, and 10 days give 1.
TEST_F(EventStoreTest, WeeklyCheck) {
  const std::vector<WeekCase> cases = {
      {"no stamp was ever stored", std::nullopt, std::nullopt, false, 0, 0},
      {"six days", 6, std::nullopt, false, 0, 0},
      {"exactly one week", 7, std::nullopt, false, 0, 0},
      {"eight days", 8, std::nullopt, true, 1, 0},
      {"fifteen days", 15, std::nullopt, true, 2, 0},
      {"the second cycle", 1, 10, true, 0, 1},
      {"both cycles", 8, 22, true, 1, 3},
      // The clock was set back behind the stamp: the record is kept.
      {"two days ahead", -2, std::nullopt, false, 0, 0},
      {"one due, one ahead", 9, -1, true, 1, 0},
  };
  for (const WeekCase& c : cases) {
    SCOPED_TRACE(c.what);
    EventDataController& before = StartStore();
    // Progress is set after the store has started, so each case begins from the same values
    // whatever the previous case left in the file or the prefs.
    before.SetLevelState(51, 1, 1);
    before.SetRestaurantRewarded(51, 2);
    before.SetRestaurantRewarded(52, 0);
    world.Restart();

    const float now = static_cast<float>(DataController::NowStamp());
    // Deletes the key first because prefs survive the restart, and a stamp from the previous case
    // would otherwise stand in for "never stored". It returns the rounded float really written, so
    // the expected value starts from the same number.
    auto store = [&](const char* key, std::optional<double> daysAgo) -> std::optional<float> {
      engine::Prefs::DeleteKey(key);
      if (!daysAgo) return std::nullopt;
      float stamp = now - static_cast<float>(*daysAgo * 86400);
      engine::Prefs::SetFloat(key, stamp);
      return stamp;
    };
    std::optional<float> s51 = store("event_time_stamp", c.daysAgo51);
    std::optional<float> s52 = store("event_time_stamp_2", c.daysAgo52);

    EventDataController& after = StartStore();
    EXPECT_EQ(after.GetLevelState(51, 1), c.wiped ? 0 : 1);
    EXPECT_EQ(after.HasRestaurantRewarded(51, -1), c.wiped);
    // Restaurant 52 is wiped together with 51 even if only one cycle was due. After a wipe both
    // report -1, the value of a fresh record.
    EXPECT_EQ(after.HasRestaurantRewarded(52, -1), c.wiped);
    EXPECT_EQ(after.HasRestaurantRewarded(51, 2), !c.wiped);
    // A week is 7 * 86400 = 604800 seconds. The stamp moves by whole weeks and not to the current
    // time, so one 8 days old becomes 1 day old and the cycle keeps its rhythm.
    if (s51) EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("event_time_stamp"), *s51 + c.weeks51 * 604800.0f);
    else EXPECT_FALSE(engine::Prefs::HasKey("event_time_stamp"));
    if (s52) EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("event_time_stamp_2"), *s52 + c.weeks52 * 604800.0f);
    else EXPECT_FALSE(engine::Prefs::HasKey("event_time_stamp_2"));
    // The wipe must already be on disk once the store has started, with no further change needed
    // to save it.
    std::optional<GameData> saved = SavedEventRecord();
    ASSERT_TRUE(saved);
    EXPECT_EQ(SavedState(*saved, 51, 1), c.wiped ? 0 : 1);
    world.Restart();
  }
}

// A text counts from 11 characters on. Two spaces before the brace make the 52 text 11 long and
// keep it; one space makes it 10 and ends the list.
TEST_F(EventStoreTest, EventRestaurantsEndAtAMissingOrShortText) {
  struct Case {
    const char* what;
    std::optional<std::string> second;  // res_config_52
    std::vector<int> expected;
  };
  const std::vector<Case> cases = {
      {"both", kEvent52, {51, 52}},
      {"11 characters still count", R"({"id":52  })", {51, 52}},
      {"10 characters end the list", R"({"id":52 })", {51}},
      {"none after 51", std::nullopt, {51}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.second) world.WriteAsset("Events/RestaurantsData/res_config_52", *c.second);
    else world.RemoveAsset("Events/RestaurantsData/res_config_52");
    world.Restart();
    std::vector<int> ids;
    for (const RestaurantData& r : StartStore().EventRestaurantDatas()) ids.push_back(r.id);
    EXPECT_EQ(ids, c.expected);
  }
  // The last case already removed 52, so no event restaurant is left and the list is empty.
  world.RemoveAsset("Events/RestaurantsData/res_config_51");
  world.Restart();
  EXPECT_TRUE(StartStore().EventRestaurantDatas().empty());
}

// Three wins give two keys: 51-1 and 52-1 need state 1, while 51-2 needs 2 and has only 1. So
// restaurant 51 has one key, its next level is 3, and its focus goes back to level 2, where the
// key is still missing.
TEST_F(EventStoreTest, LevelsAndKeysComeFromTheEventRecord) {
  EventDataController& store = StartStore();
  store.SetLevelState(51, 1, 1);
  store.SetLevelState(51, 2, 1);  // level 51-2 wants state 2 for its key
  store.SetLevelState(52, 1, 1);

  EXPECT_EQ(store.GetTotalLevelsPerRestaurant(51), 5);
  EXPECT_EQ(store.GetLevelProgressUnlock(51), (std::vector<int>{3, 5}));
  EXPECT_EQ(store.GetGamePlayScene(52), "Restaurant52");
  EXPECT_EQ(store.GetTotalLevelsPerRestaurant(1), 0);
  EXPECT_TRUE(engine::Log::Contains("GetTotalLevelsPerRestaurant: no event restaurant 1"));
  EXPECT_EQ(store.GetNextLevel(51), 3);
  EXPECT_EQ(store.GetHighestLevel(51), 2);
  EXPECT_EQ(store.GetFocusKeyLevel(51), 2);
  EXPECT_EQ(store.GetRestaurantKeyGranted(51), 1);
  EXPECT_EQ(store.GetTotalKeyGranted(), 2);
  // The hub's record knows nothing of it.
  EXPECT_EQ(world.hub().GetLevelState(51, 1), 0);
}

// The current chapter is set first. Station 5120 unlocks at level 3, so it is closed at level 1
// until all five levels have been won once; after that it is open even there. Station 5210 belongs
// to restaurant 52 and stays closed while chapter 51 is current.
TEST_F(EventStoreTest, StationsUnlockByTheEventRecordsProgress) {
  EventDataController& store = StartStore();
  store.currentChapter = 51;
  EXPECT_FALSE(store.IsMachineUnlocked(5120, 1));
  EXPECT_TRUE(store.IsMachineUnlocked(5120, 3));
  EXPECT_FALSE(store.IsIngredientUnlocked(51500, 2));
  for (int id = 1; id <= 5; ++id) store.SetLevelState(51, id, 1);  // the first pass is complete
  EXPECT_TRUE(store.IsMachineUnlocked(5120, 1));
  EXPECT_TRUE(store.IsIngredientUnlocked(51500, 1));
  EXPECT_FALSE(store.IsMachineUnlocked(5210, 1));
  EXPECT_EQ(store.GetMachineName(5110), "Pizza Oven");
  EXPECT_EQ(store.GetMachineCount(5110), 1);
}

// The same player tiers are applied to both controllers' run, yet event values stay at their first
// entries: 7 for the work time and 6 + 5 = 11 for the two dishes. The loop ends at tier 1, where
// the hub's station takes 10 * 1.15 = 11.5.
TEST_F(EventStoreTest, EventWorkTimesAndDishValuesIgnoreTheTier) {
  world.hub().LoadLocalData();
  EventDataController& store = StartStore();
  store.currentChapter = 51;
  world.hub().currentChapter = 2;
  for (int tier : {-1, 0, 1}) {
    SCOPED_TRACE(tier);
    world.ReachTier(tier);
    EXPECT_FLOAT_EQ(store.GetMachineWorkTime(5110), 7.0f);
    EXPECT_FLOAT_EQ(store.GetMachineWorkTime(5110, true), 7.0f);
    EXPECT_EQ(store.GetFoodValue(std::vector<int>{51100, 51700}), 11);
  }
  // The hub's stations in the same run do follow it.
  EXPECT_FLOAT_EQ(world.hub().GetMachineWorkTime(1610), 10 * 1.15f);
}

}  // namespace
