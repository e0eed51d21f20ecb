/*
 * Checks how the data hub loads, repairs, defers and writes the player's record, using real files
 * in a temporary folder. Most tests load the hub, change the record, let the save delay pass, and
 * then read the file back through ReadSaved or start a new run over the same data. Simulated time
 * matters throughout: SaveData(bool) only queues a write, so a test that reads the file must first
 * advance the clock or quit. The damaged-file tests write bytes directly and check which record
 * the hub ends up with.
 */
#include <cmath>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "data/DataFixture.h"
#include "engine/Files.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "support/DeepJson.h"
#include "shop/IAPSilentProcesser.h"
#include "tutorials/EventManager.h"

namespace {

using datatest::DataWorld;

// Reads from the file and not from the hub, so a check through it proves that the data reached the
// disk.
GameData ReadSaved(const DataWorld& world) {
  GameData record;
  engine::FromJsonText(world.SavedText(), record);
  return record;
}

TEST(DataHubStart, FirstRunPlaysTheTutorialAndTheNextOneOpensTheMenu) {
  DataWorld world;
  auto* events = engine::Object::Create("Events")->AddComponent<EventManager>();
  auto* iap = engine::Object::Create("Iap")->AddComponent<IAPSilentProcesser>();
  world.h().Step();
  world.hub().LoadData();

  // The scene is only requested at this point; it becomes the active one during the half second
  // advanced below.
  EXPECT_EQ(SceneController::Instance()->lastRequestedScene(), "Restaurant1_1");
  EXPECT_EQ(world.hub().currentChapter, 1);
  EXPECT_EQ(world.hub().GetTutorialData(), (std::vector<int>{111111}));
  EXPECT_TRUE(events->hasInit);
  EXPECT_TRUE(iap->canProcessIAP);
  ASSERT_TRUE(LevelDataController::Instance()->currentLevel.has_value());
  EXPECT_EQ(LevelDataController::Instance()->currentLevel->id, 1);

  world.h().Advance(0.5);
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Restaurant1_1");
  // The fresh record and then the save before the tutorial: both written, the
  // file holds the record as the hub has it.
  EXPECT_EQ(world.hub().PendingSaveCount(), 0u);
  EXPECT_EQ(world.SavedText(), engine::ToJsonText(world.hub().GetGameData()));
  EXPECT_EQ(ReadSaved(world).completedTutorials, (std::vector<int>{111111}));

  // The tutorial mark comes back from the file and is enough to open the menu, although level 1 is
  // still not won. The current restaurant is not carried over and is -1 again.
  world.Restart();
  world.hub().LoadData();
  EXPECT_EQ(SceneController::Instance()->lastRequestedScene(), "MainMenu");
  EXPECT_EQ(world.hub().currentChapter, -1);
  // Three restaurants of four levels each.
  EXPECT_EQ(world.hub().GetGameData().levelStates.size(), 12u);
}

TEST(DataHubStart, WinningTheFirstLevelAlsoSkipsTheTutorial) {
  DataWorld world;
  // Loading and preparing are called separately so that the win can be stored between them.
  world.hub().LoadLocalData();
  world.hub().SetLevelState(1, 1, 1);
  world.hub().PrepareGameData();
  EXPECT_EQ(SceneController::Instance()->lastRequestedScene(), "MainMenu");
  // The tutorial was not marked: the test ran only for an unwon first level.
  EXPECT_TRUE(world.hub().GetTutorialData().empty());
}

struct BadFileCase {
  const char* name;
  std::string bytes;
};

// GoogleTest finds this by argument-dependent lookup. Without it a failing case would be printed
// as a dump of the struct's raw bytes, not its name.
void PrintTo(const BadFileCase& c, std::ostream* os) { *os << c.name; }

class UnreadableSaveFile : public ::testing::TestWithParam<BadFileCase> {};

// The bytes must survive unchanged under the .bad name, while the hub carries on with a fresh
// record, recognised by its 5 energy. That record is then written to the normal path without a
// SaveData call from the test.
TEST_P(UnreadableSaveFile, IsKeptAsideAndReplacedByAFreshRecord) {
  DataWorld world;
  world.WriteSaveFile(GetParam().bytes);
  world.hub().LoadLocalData();

  EXPECT_TRUE(engine::Log::Contains("kept aside as"));
  auto aside = engine::ReadFile(world.dataFile().string() + ".bad");
  ASSERT_TRUE(aside.has_value());
  EXPECT_EQ(*aside, GetParam().bytes);
  EXPECT_EQ(world.hub().GetGameData().energy, 5);

  world.h().Advance(0.2);
  GameData saved = ReadSaved(world);
  EXPECT_EQ(saved.energy, 5);
  EXPECT_EQ(saved.levelStates.size(), 12u);
}

std::string NumberStream() {
  // Header, then a primitive record (type 8) of an int instead of a string.
  std::string s = engine::EncodeNrbfString("x");
  // The first 17 bytes are the stream header. The length 7 is given explicitly because the literal
  // contains zero bytes, and the string would otherwise end at the first of them.
  return s.substr(0, 17) + std::string("\x08\x08\x2A\x00\x00\x00\x0B", 7);
}

// The cases fail at different depths: the stream itself, its root value, the JSON syntax, and then
// values that parse but do not fit. 1e10 is beyond a 32-bit int and 1e39 beyond a float, whose
// largest value is about 3.4e38. The truncated stream keeps the 17-byte header and three bytes
// more.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableSaveFile,
    ::testing::Values(BadFileCase{"Garbage", "not a save file at all"}, BadFileCase{"Empty", ""},
                      BadFileCase{"NumberRoot", NumberStream()},
                      BadFileCase{"BadJson", engine::EncodeNrbfString("{\"gold\":")},
                      BadFileCase{"WrongKind", engine::EncodeNrbfString("{\"gold\":\"many\"}")},
                      BadFileCase{"Truncated", engine::EncodeNrbfString("{}").substr(0, 20)},
                      BadFileCase{"IntOutOfRange", engine::EncodeNrbfString("{\"gold\":1e10}")},
                      BadFileCase{"FloatOverflow", engine::EncodeNrbfString("{\"userIapValue\":1e39}")},
                      BadFileCase{"TooDeep",
                                  engine::EncodeNrbfString(engine::testing::ObjectWithNestedArrays("gold"))}),
    [](const auto& info) { return std::string(info.param.name); });

// Two saves, gold 120 and then 340, so that the backup holds the first; then
// the newest file is damaged as a cut or a stray write would leave it.
struct DamagedSaveCase {
  const char* name;
  bool cutShort;  // else replaced by garbage
  // The backup then gets the same damaged bytes as the main file, leaving no readable record.
  bool backupDamaged;
};

void PrintTo(const DamagedSaveCase& c, std::ostream* os) { *os << c.name; }

class DamagedSaveWithBackup : public ::testing::TestWithParam<DamagedSaveCase> {};

TEST_P(DamagedSaveWithBackup, TheSaveBeforeIsLoadedOrElseAFreshRecordIsAnnounced) {
  const DamagedSaveCase& c = GetParam();
  DataWorld world;
  world.hub().LoadLocalData();
  // Each save needs its own wait. The text is made at write time, so two saves queued together
  // would both hold 340 and the backup would not have 120.
  for (int gold : {120, 340}) {
    world.hub().GetGameData().gold = gold;
    world.hub().SaveData(false);
    world.h().Advance(0.2);
  }
  const std::string file = world.dataFile().string();
  const std::string backup = file + ".backup";
  ASSERT_EQ(ReadSaved(world).gold, 340);
  std::optional<std::string> saved = engine::ReadFile(file);
  ASSERT_TRUE(saved);
  const std::string damaged = c.cutShort ? saved->substr(0, saved->size() / 2) : "\x13garbage\x7f";
  // Nothing is pending at this point, so the quit in Restart does not write over the damage.
  world.WriteSaveFile(damaged);
  if (c.backupDamaged) std::ofstream(backup, std::ios::binary | std::ios::trunc) << damaged;

  world.Restart();
  // The answer is available before the record is loaded, and is true only when the backup is
  // unreadable too.
  EXPECT_EQ(world.hub().SavedRecordLost(), c.backupDamaged);
  world.hub().LoadLocalData();
  // The damaged file is set aside in both outcomes, also when the backup could stand in for it.
  EXPECT_EQ(*engine::ReadFile(file + ".bad"), damaged);
  if (c.backupDamaged) {
    EXPECT_EQ(world.hub().GetGameData().gold, GameData().gold);
    EXPECT_TRUE(engine::Log::Contains("starting a fresh record"));
  } else {
    EXPECT_EQ(world.hub().GetGameData().gold, 120);
    EXPECT_TRUE(engine::Log::Contains("Loaded the player record from the backup " + backup));
  }
  // The next save is whole again, and once it has a good one beside it the
  // record is not announced as lost.
  world.h().Advance(0.2);
  world.hub().SaveData(false);
  world.h().Advance(0.2);
  world.Restart();
  EXPECT_FALSE(world.hub().SavedRecordLost());
  world.hub().LoadLocalData();
  // Whichever record was taken up, the backup's or the fresh one, has now been written and reads
  // back from the main file.
  EXPECT_EQ(world.hub().GetGameData().gold, c.backupDamaged ? GameData().gold : 120);
  EXPECT_TRUE(engine::Log::Contains("Loaded the player record from " + file));
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedSaveWithBackup,
                         ::testing::Values(DamagedSaveCase{"CutShort", true, false},
                                           DamagedSaveCase{"Garbage", false, false},
                                           DamagedSaveCase{"CutShortAndBackupToo", true, true},
                                           DamagedSaveCase{"GarbageAndBackupToo", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A missing file means a new player, which is different from a file that exists but cannot be
// read.
TEST(DataHubLoad, ANewPlayerIsNotToldOfALostRecord) {
  DataWorld world;
  EXPECT_FALSE(world.hub().SavedRecordLost());
}

// The first file set aside is named .bad, and later ones .bad.2, .bad.3 and so on. After seven,
// .bad and .bad.2 are gone and 3 to 7 remain, so numbering continues upwards and freed names are
// not taken again.
TEST(DataHubLoad, EveryUnreadableFileIsKeptAsideUnderANameOfItsOwnAndTheFiveNewestStay) {
  DataWorld world;
  const std::string file = world.dataFile().string();
  for (int run = 1; run <= 7; ++run) {
    world.WriteSaveFile("broken save " + std::to_string(run));
    world.hub().LoadLocalData();
    const std::string aside = file + ".bad" + (run == 1 ? "" : "." + std::to_string(run));
    EXPECT_TRUE(engine::Log::Contains("kept aside as " + aside)) << run;
  }
  EXPECT_FALSE(std::filesystem::exists(file + ".bad"));
  EXPECT_FALSE(std::filesystem::exists(file + ".bad.2"));
  for (int run = 3; run <= 7; ++run)
    EXPECT_EQ(engine::ReadFile(file + ".bad." + std::to_string(run)), "broken save " + std::to_string(run));
}

TEST(DataHubLoad, NullInANumberFieldReadsAsItsDefaultAndTheRecordStays) {
  DataWorld world;
  world.WriteSaveFile(engine::EncodeNrbfString(
      R"({"xp":900,"gold":1234,"energy":null,"userIapValue":null,"unlimitedEnergyTimeStamp":null,"gameResultRecords":[5,null,5,5,5]})"));
  world.hub().LoadLocalData();
  const GameData& record = world.hub().GetGameData();
  EXPECT_EQ(record.gold, 1234);
  EXPECT_EQ(record.xp, 900);
  // Null gives the number's own zero, not the 5 energy a fresh record starts with.
  EXPECT_EQ(record.energy, 0);
  EXPECT_EQ(record.userIapValue, 0.0f);
  // A null inside a list becomes 0 in its place, so the entries after it keep their positions.
  EXPECT_EQ(record.gameResultRecords, (std::vector<int>{5, 0, 5, 5, 5}));
  EXPECT_FALSE(engine::Log::Contains("kept aside"));
  EXPECT_TRUE(engine::Log::Contains("holds null"));
}

TEST(DataHubSave, ANonFiniteNumberIsSavedAsZeroAndTheNextRunKeepsTheRecord) {
  DataWorld world;
  world.hub().LoadLocalData();
  world.hub().SetGold(4321);
  world.hub().GetGameData().xp = 777;
  // A float overflow: two large purchases' worth.
  world.hub().GetGameData().userIapValue = 3e38f;
  // 3e38 + 3e38 is beyond the float range and becomes infinity. JSON has no way to write infinity
  // or NaN as a number.
  world.hub().GetGameData().userIapValue += 3e38f;
  world.hub().GetGameData().IapDaily = std::nanf("");
  world.hub().SaveData(false);
  world.h().Advance(0.2);
  // A null in the text would show that a non-finite value had been written as such instead of as
  // zero.
  EXPECT_EQ(world.SavedText().find("null"), std::string::npos) << world.SavedText();

  // The first run reads the file saved with the bad numbers; the second reads what the first one
  // saved after loading it, so a loss that appears only on rewriting shows as well.
  for (int run = 0; run < 2; ++run) {
    world.Restart();
    world.hub().LoadLocalData();
    EXPECT_EQ(world.hub().GetGameData().gold, 4321);
    EXPECT_EQ(world.hub().GetGameData().xp, 777);
    EXPECT_EQ(world.hub().GetGameData().userIapValue, 0.0f);
    world.hub().SaveData(false);
    world.h().Advance(0.2);
  }
  EXPECT_FALSE(engine::Log::Contains("kept aside"));
}

// Stored values that index a table or are narrowed: in range or not, a
// plain answer.
TEST(DataHubLoad, StoredValuesPastTheirRangeGivePlainAnswers) {
  DataWorld world;
  world.WriteSaveFile(engine::EncodeNrbfString(R"({"gold":5,"rank":9})"));
  world.hub().LoadLocalData();
  // The stored rank 9 is past the end of the spend ranks. Adding a purchase is what looks the rank
  // up, and it leaves the record at 5.
  world.hub().AddIapDaily(60);
  EXPECT_EQ(world.hub().GetGameData().rank, 5);
  EXPECT_TRUE(engine::Log::Contains("Spend rank 9 is outside"));

  // Unlimited energy granted more than 2^31 s ago, or to start that far ahead.
  GameData& record = world.hub().GetGameData();
  record.unlimitedEnergyTime = 3600;
  // 3e9 seconds is more than the 2147483647 an int can hold, so the elapsed time must be compared
  // before any narrowing.
  record.unlimitedEnergyTimeStamp = DataController::NowStamp() - 3e9;
  EXPECT_FALSE(world.hub().IsUnlimitedEnergy());
  // Half of the 3600 s grant has passed, so it still holds; at exactly 3600 s, below, it is over.
  record.unlimitedEnergyTimeStamp = DataController::NowStamp() - 1800;
  EXPECT_TRUE(world.hub().IsUnlimitedEnergy());
  record.unlimitedEnergyTimeStamp = DataController::NowStamp() - 3600;
  EXPECT_FALSE(world.hub().IsUnlimitedEnergy());
}

TEST(DataHubLoad, StoredRecordIsBroughtUpToDateWhenDefinitionsGrow) {
  DataWorld world;
  world.hub().LoadLocalData();
  // These values differ from the ones a fresh record gets, so the checks after the restart can
  // tell kept entries from recreated ones.
  world.hub().AddItem(100000, 4);
  world.hub().SetMachineLevel(110, 3);
  world.hub().SetLevelState(2, 3, 2);
  world.hub().SaveData(false);
  world.h().Advance(0.2);

  world.WriteAsset("item_config", R"({"items":[{"id":100300,"unlock":"1_1"},{"id":100000,"unlock":"1_3"},
    {"id":110000,"unlock":"1_12"},{"id":130000,"unlock":"2_1"}]})");
  world.WriteAsset("RestaurantsData/res_config_4", R"({"id":4,"keyRequired":9,"levelProgressLock":[1],
    "machines":[{"id":1810,"level":2}],"ingredients":[{"id":18900,"level":1}]})");
  world.WriteAsset("LevelsData/level_4_1", datatest::LevelText(4, 1));
  // A new run is needed because level definitions are read only once in each.
  world.Restart();
  world.hub().LoadLocalData();

  GameData& record = world.hub().GetGameData();
  EXPECT_EQ(record.itemStates.size(), 4u);
  EXPECT_EQ(record.GetItemQuantity(100000), 4);
  // The item added to the definitions starts at quantity 0, while the new station and ingredient
  // start at the level their definition gives, here 2 and 1.
  EXPECT_EQ(record.GetItemQuantity(130000), 0);
  EXPECT_EQ(record.GetMachineState(110), 3);
  EXPECT_EQ(record.GetMachineState(1810), 2);
  EXPECT_EQ(record.GetIngredientState(18900), 1);
  // The twelve earlier levels and the one level of restaurant 4.
  EXPECT_EQ(record.levelStates.size(), 13u);
  EXPECT_EQ(record.GetLevelState(2, 3), 2);
  EXPECT_EQ(world.hub().RestaurantDatas().size(), 4u);
}

// Trailing spaces change the length of the text but not its JSON value. {"id":22} has 9
// characters, so three spaces make 12, two make 11 and five make 14.
TEST(DataHubLoad, RestaurantListEndsByTextLength) {
  DataWorld world;
  // 12 characters: read, and the list ends with it.
  world.WriteAsset("RestaurantsData/res_config_2", R"({"id":22}   )");
  world.hub().LoadLocalData();
  ASSERT_EQ(world.hub().RestaurantDatas().size(), 2u);
  EXPECT_EQ(world.hub().RestaurantDatas()[1].id, 22);
  // 11 characters: the list ends before it.
  world.WriteAsset("RestaurantsData/res_config_2", R"({"id":22}  )");
  world.hub().LoadLocalData();
  EXPECT_EQ(world.hub().RestaurantDatas().size(), 1u);
  // 14 characters go on to the next number.
  world.WriteAsset("RestaurantsData/res_config_2", R"({"id":22}     )");
  world.hub().LoadLocalData();
  EXPECT_EQ(world.hub().RestaurantDatas().size(), 3u);
}

// The day of the last run is kept in the preference day_of_year. The same day keeps the total; a
// different stored day clears it.
TEST(DataHubLoad, NewDayStartsTheDayPurchaseTotalAtZero) {
  DataWorld world;
  world.hub().LoadLocalData();
  int today = engine::Clock::Get().Now().DayOfYear();
  world.hub().GetGameData().IapDaily = 3.5f;
  engine::Prefs::SetInt("day_of_year", today);
  world.hub().PrepareGameData();
  EXPECT_FLOAT_EQ(world.hub().GetGameData().IapDaily, 3.5f);
  engine::Prefs::SetInt("day_of_year", today - 1);
  world.hub().PrepareGameData();
  EXPECT_FLOAT_EQ(world.hub().GetGameData().IapDaily, 0);
}

TEST(DataHubSave, DeferredByATenthOfASecondOfRealTimeEvenWhileFrozen) {
  DataWorld world;
  world.hub().LoadLocalData();
  world.h().Advance(0.2);
  // With the earlier file gone, its reappearance shows exactly when the queued save is written.
  std::filesystem::remove(world.dataFile());

  // A time scale of 0 stops game time, so the write must be counted in unscaled time.
  engine::Time::SetTimeScale(0);
  world.hub().SetGold(77);
  world.hub().SaveData(false);
  world.h().Step(5);  // 0.083 s
  EXPECT_FALSE(std::filesystem::exists(world.dataFile()));
  // Changes made before the write are in it: the text is made at write time.
  world.hub().SetGold(78);
  // Seven frames make about 0.117 s, which is past the delay.
  world.h().Step(2);
  ASSERT_TRUE(std::filesystem::exists(world.dataFile()));
  GameData saved = ReadSaved(world);
  EXPECT_EQ(saved.gold, 78);
  EXPECT_EQ(saved.SaveTime, engine::Clock::Get().Now().ticks);
}

TEST(DataHubSave, CallsAreNeverMergedAndEachPostsWhenAsked) {
  DataWorld world;
  world.hub().LoadLocalData();
  world.h().Advance(0.2);
  // Together with the user ID this makes the player signed in, which the posts below are about.
  engine::Prefs::SetInt("LOGIN_TYPE", 1);
  world.hub().SaveUserID("player-1");
  world.hub().SaveData(true);
  world.hub().SaveData(true);
  world.hub().SaveData(false);
  // Exactly the three SaveData calls; storing the user ID queued nothing of its own.
  EXPECT_EQ(world.hub().PendingSaveCount(), 3u);
  world.h().Advance(0.12);
  EXPECT_EQ(world.hub().PendingSaveCount(), 0u);
  // Three writes but two posts, one for each call that passed true.
  EXPECT_EQ(DatabaseController::Instance()->postCount(), 2);
  EXPECT_TRUE(engine::Log::Contains("DatabaseClient.ClientID player-1"));
}

TEST(DataHubSave, PendingSaveSurvivesASceneLoadAndIsWrittenAtQuit) {
  DataWorld world;
  world.hub().LoadLocalData();
  world.h().Advance(0.2);

  world.hub().SetGold(5);
  world.hub().SaveData(false);
  // The load happens while the save is still waiting, and must neither drop it nor write something
  // else.
  ASSERT_TRUE(engine::SceneManager::LoadScene("MainMenu"));
  world.h().Advance(0.12);
  EXPECT_EQ(ReadSaved(world).gold, 5);

  world.hub().SetGold(6);
  world.hub().SaveData(false);
  world.Restart();  // quits within the 0.1 s
  EXPECT_EQ(ReadSaved(world).gold, 6);
}

// This overload takes a whole record, here standing for one from the cloud. It does not use the
// delay, so the file is read without advancing time, and SaveTime stays at 42 where a normal save
// would stamp the current time.
TEST(DataHubSave, TakingOverARecordWritesAtOnceWithItsOwnSaveTime) {
  DataWorld world;
  world.hub().LoadLocalData();
  world.h().Advance(0.2);
  GameData cloud = world.hub().GetGameData();
  cloud.gold = 999;
  cloud.SaveTime = 42;
  world.hub().SaveData(cloud);
  GameData saved = ReadSaved(world);
  EXPECT_EQ(saved.gold, 999);
  EXPECT_EQ(saved.SaveTime, 42);
  EXPECT_EQ(world.hub().Gold(), 999);
}

// No login type is set here, which is what makes the player a guest. The reset also clears the
// tutorial marks, not only the gold.
TEST(DataHubSave, ResetAllDataForAGuestKeepsTheScene) {
  DataWorld world;
  world.hub().LoadData();
  world.h().Advance(0.5);
  world.hub().SetGold(500);
  world.hub().ResetAllData();
  EXPECT_EQ(world.hub().Gold(), 0);
  world.h().Advance(0.2);
  EXPECT_EQ(ReadSaved(world).gold, 0);
  EXPECT_TRUE(ReadSaved(world).completedTutorials.empty());
}

TEST(DataHubSave, ResetAllDataForASignedInPlayerKeepsTheAccount) {
  DataWorld world;
  world.hub().LoadData();
  world.h().Advance(0.5);
  engine::Prefs::SetInt("LOGIN_TYPE", 1);
  world.hub().SaveUserID("player-9");
  world.hub().SetGold(500);
  world.hub().ResetAllData();
  // Written, posted, read back and the run prepared again.
  EXPECT_EQ(ReadSaved(world).userID, "player-9");
  EXPECT_EQ(world.hub().GetGameData().userID, "player-9");
  EXPECT_EQ(world.hub().Gold(), 0);
  // The single post comes from the reset itself; the saves before it did not ask for one.
  EXPECT_EQ(DatabaseController::Instance()->postCount(), 1);
  EXPECT_EQ(SceneController::Instance()->lastRequestedScene(), "Restaurant1_1");
}

// A second hub must not take over Instance or write to the first one's file. It has no data path,
// its saves are refused with a log entry, and the next scene load removes it while the first hub
// stays.
TEST(DataHubSave, LaterHubCopyStaysInert) {
  DataWorld world;
  DataController* first = DataController::Instance();
  auto* copy = engine::Object::Create("Copy")->AddComponent<DataController>();
  world.h().Step();
  EXPECT_EQ(DataController::Instance(), first);
  EXPECT_TRUE(copy->DataPath().empty());
  copy->SaveData(false);
  EXPECT_EQ(copy->PendingSaveCount(), 0u);
  EXPECT_TRUE(engine::Log::Contains("SaveData on a copy"));
  ASSERT_TRUE(engine::SceneManager::LoadScene("MainMenu"));
  world.h().Step();
  EXPECT_EQ(engine::Object::FindByPath("Copy"), nullptr);
  EXPECT_EQ(DataController::Instance(), first);
}

}  // namespace
