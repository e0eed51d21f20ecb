/*
 * Drives sign-in from the title screen, saving and account deletion against a database kept in a
 * folder, and checks which record survives. A fixture prepares a local and a cloud record that
 * differ in energy; a test changes them, writes them out with WriteLocal and SeedCloud, then signs
 * in, so changes made after writing don't reach the stored copies. The result is read from the
 * hub, the saved file, the preferences and the user's cloud node. Derived fixtures add the choice
 * between two records and account deletion; plain tests cover the comparison and node file names.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/AccountAlert.h"
#include "data/DatabaseClient.h"
#include "engine/Files.h"
#include "engine/Nrbf.h"
#include "app/TitleFixture.h"
#include "platform/CloudDatabase.h"

namespace {

using titletest::TitleWorld;

// Both records start from this one stamp, so a case's offset of 1 or -1 alone decides which is
// later.
constexpr int64_t kStamp = 638000000000000000;
const char* kUser = "user-1";

// A marker outside the seven compared totals: it tells which record won.
constexpr int kLocalEnergy = 5;
// Differs from the local energy, so a test can tell the records apart even when their totals are
// equal.
constexpr int kCloudEnergy = 1;

// Null while no alert is open; the tests use that as the sign that the player is asked nothing.
AccountAlert* Alert() { return engine::Object::FindObjectOfType<AccountAlert>(); }

// Reads the record back from the data file, not from the hub's memory. A missing or undecodable
// file gives a default record, so it is the caller's comparison of values that has to reveal it.
GameData SavedRecord(const TitleWorld& world) {
  GameData saved;
  auto bytes = engine::ReadFile(world.h.dataDir() / "data.dat");
  if (!bytes) return saved;
  auto json = engine::DecodeNrbfString(*bytes);
  if (json) engine::TryFromJsonText(*json, saved);
  return saved;
}

// The device's record and the cloud's, and an Apple sign-in of user-1.
class CloudSignIn : public ::testing::Test {
 protected:
  // The local record starts as the hub's fresh one and the cloud record is a copy of it, so the
  // compared totals are equal until a test changes them. Only the cloud copy is given user-1 as
  // its userID here.
  CloudSignIn() {
    world.hub().LoadLocalData();
    local = world.hub().GetGameData();
    local.energy = kLocalEnergy;
    local.SaveTime = kStamp;
    cloud.ClientID = kUser;
    cloud.DateTime = kStamp;
    cloud.GameData = local;
    cloud.GameData.userID = kUser;
    cloud.GameData.energy = kCloudEnergy;
  }

  void WriteLocal() { world.hub().SaveData(local); }
  void SeedCloud(const std::string& text) {
    // The folder may not exist yet, and an ofstream creates no directories.
    std::filesystem::create_directories(world.CloudFolder());
    // The temporary stream is closed at the end of the statement, so the text is on file before a
    // sign-in reads it.
    std::ofstream(world.database->NodeFile(kUser)) << text;
  }
  void SeedCloud() { SeedCloud(engine::ToJsonText(cloud)); }

  // Taps the Apple button and runs until the sign-in has settled: a scene is
  // asked for, or the alert waits for the player.
  void SignIn() {
    // The answer has to be ready before the tap that asks for it.
    world.apple->AnswerWith({true, "apple-user", "apple-token-1", "code"});
    // A failed ASSERT leaves only SignIn, not the test that called it.
    ASSERT_TRUE(engine::testing::TapObject("Canvas/AppleButton"));
    // An alert counts as an end too, since the sign-in then asks for no scene until the player has
    // chosen.
    world.StepUntil([&] { return !world.RequestedScene().empty() || Alert() != nullptr; });
    world.Advance(0.2);  // the deferred saves, if any
  }
  int Energy() const { return world.hub().GetGameData().energy; }
  // The record posted to the user's cloud node.
  DatabaseClient Posted() {
    DatabaseClient posted;
    std::ifstream in(world.database->NodeFile(kUser));
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_TRUE(engine::TryFromJsonText(text, posted)) << text;
    return posted;
  }

  TitleWorld world;
  GameData local;
  DatabaseClient cloud;
};

// One row of the comparison table: what is added to each record, whether the ids match, and which
// record must win.
struct CompareCase {
  const char* name;
  int localXp, localGold;  // added to the shared record
  int cloudXp, cloudGold;
  bool sameId;
  int64_t localStampOffset;  // ticks after the cloud's DateTime
  bool takesCloud;
};

// Joins the fixture with gtest's parameter interface, so each row runs with a fresh world and
// fresh records.
class CloudComparison : public CloudSignIn, public ::testing::WithParamInterface<CompareCase> {};

TEST_P(CloudComparison, DecidesBetweenTheLocalAndTheCloudRecord) {
  const CompareCase& c = GetParam();
  local.xp += c.localXp;
  local.gold += c.localGold;
  // Without this the local record keeps the fresh record's userID and the totals decide. With it
  // the stamps decide.
  if (c.sameId) local.userID = kUser;
  local.SaveTime = kStamp + c.localStampOffset;
  cloud.GameData.xp += c.cloudXp;
  cloud.GameData.gold += c.cloudGold;
  WriteLocal();
  SeedCloud();
  SignIn();

  EXPECT_EQ(Alert(), nullptr);
  EXPECT_FALSE(world.RequestedScene().empty()) << "the run was prepared";
  EXPECT_EQ(Energy(), c.takesCloud ? kCloudEnergy : kLocalEnergy);
  // In EqualTotals the gold is the same on both sides, so there it is the energy above that tells
  // the records apart.
  EXPECT_EQ(world.hub().GetGameData().gold, c.takesCloud ? cloud.GameData.gold : local.gold);
  EXPECT_EQ(SavedRecord(world).energy, c.takesCloud ? kCloudEnergy : kLocalEnergy) << "the file follows";
  // Whichever record won, it now carries the user's id.
  EXPECT_EQ(world.hub().GetGameData().userID, kUser);
  // 1 is the value for a sign-in with cloud save; a guest has 2.
  EXPECT_EQ(engine::Prefs::GetInt("LOGIN_TYPE", 0), 1);
  EXPECT_EQ(world.cloud().activeLoadingPanel, nullptr);
  // Nothing of the sign-in may be left behind: a state still pending would hold back later posts.
  EXPECT_FALSE(world.cloud().signInPending());
}

// With different ids the cloud wins only when its totals are ahead; equal totals keep the local
// record. With the same id the cloud wins unless the local stamp is later. SameIdLocalLater shows
// that totals don't count then: the cloud has 500 more gold, but the local record is one tick
// newer and stays.
INSTANTIATE_TEST_SUITE_P(Cases, CloudComparison,
                         ::testing::Values(CompareCase{"CloudAhead", 0, 0, 50, 500, false, 0, true},
                                           CompareCase{"LocalAhead", 0, 500, 0, 0, false, 0, false},
                                           CompareCase{"EqualTotals", 0, 0, 0, 0, false, 0, false},
                                           CompareCase{"SameIdEqualStamps", 0, 0, 0, 0, true, 0, true},
                                           CompareCase{"SameIdLocalLater", 0, 0, 0, 500, true, 1, false},
                                           CompareCase{"SameIdCloudLater", 0, 500, 0, 0, true, -1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// There is no SeedCloud here, so the user's node does not exist. The sign-in alone must not create
// it; the first save after it does.
TEST_F(CloudSignIn, AUserWithoutCloudRecordGetsOneWithTheNextSave) {
  WriteLocal();
  SignIn();
  EXPECT_EQ(engine::Prefs::GetInt("LOGIN_TYPE", 0), 1) << "signed in with cloud save";
  EXPECT_EQ(world.hub().GetGameData().userID, kUser);
  EXPECT_EQ(Energy(), kLocalEnergy);
  EXPECT_FALSE(std::filesystem::exists(world.database->NodeFile(kUser))) << "nothing posted before a save";

  world.hub().SetGold(4321);
  world.hub().SaveData(true);
  // The post is put off, so time has to run before it is counted.
  world.Advance(0.3);
  EXPECT_EQ(world.cloud().postCount(), 1);
  const DatabaseClient posted = Posted();
  EXPECT_EQ(posted.ClientID, kUser);
  EXPECT_EQ(posted.GameData.gold, 4321);
  EXPECT_EQ(posted.GameData.energy, kLocalEnergy);
}

TEST_F(CloudSignIn, AFailedReadKeepsTheLocalRecord) {
  WriteLocal();
  SeedCloud();
  world.databaseOptions.failReads = true;
  // The option is set first and the world restarted after it, so that the sign-in runs with reads
  // failing.
  world.Restart();
  SignIn();
  EXPECT_NE(world.LogCount("Cant download player data, use local one"), 0);
  EXPECT_EQ(Energy(), kLocalEnergy);
  EXPECT_FALSE(world.RequestedScene().empty());
  EXPECT_EQ(world.cloud().activeLoadingPanel, nullptr);
}

TEST_F(CloudSignIn, AMalformedCloudRecordNeverReplacesTheLocalOne) {
  cloud.GameData.gold += 900;  // ahead, if it were read
  std::string text = engine::ToJsonText(cloud);
  // Half of the text ends before the closing brace, so it cannot parse.
  text.resize(text.size() / 2);
  WriteLocal();
  SeedCloud(text);
  SignIn();
  EXPECT_NE(world.LogCount("does not read"), 0);
  EXPECT_EQ(Energy(), kLocalEnergy);
  EXPECT_EQ(SavedRecord(world).energy, kLocalEnergy);
  // The value is the text "null": the client must not have taken user-1's id from the broken
  // record.
  EXPECT_EQ(world.cloud().data.ClientID, "null");
}

TEST_F(CloudSignIn, ANewDeviceTakesTheCloudRecordBroughtUpToDate) {
  // A record posted by an older build, which knew none of today's levels and items.
  const GameData fresh = world.hub().GetGameData();
  cloud.GameData.gold += 700;
  cloud.GameData.levelStates.clear();
  cloud.GameData.itemStates.clear();
  // One won level is put back after the clear, to show that bringing the record up to date adds
  // entries and leaves earned ones alone.
  cloud.GameData.SetLevelState(1, 1, 3);
  SeedCloud();
  SignIn();
  GameData& record = world.hub().GetGameData();
  EXPECT_EQ(record.gold, cloud.GameData.gold);
  EXPECT_EQ(record.GetLevelState(1, 1), 3);
  // The cloud record came with one level entry; the count must grow to the fresh record's, here
  // and in the file.
  EXPECT_EQ(record.levelStates.size(), fresh.levelStates.size());
  EXPECT_EQ(record.itemStates.size(), fresh.itemStates.size());
  EXPECT_EQ(SavedRecord(world).levelStates.size(), fresh.levelStates.size());
  EXPECT_EQ(world.RequestedScene(), "MainMenu") << "level 1-1 is won in the cloud record";
}

// Sets up two records of which neither is ahead in everything, so the player has to choose.
class CloudChoice : public CloudSignIn {
 protected:
  void SetUpChoice() {
    local.xp += 100;             // ahead in experience
    cloud.GameData.gold += 500;  // behind in gold
    WriteLocal();
    SeedCloud();
    SignIn();
  }
  // Needs an open alert, since Alert() is dereferenced; the tests assert it first.
  void Pick(const char* toggle) {
    ASSERT_TRUE(engine::testing::TapObject(Alert()->gameObject()->Find(std::string("Window/") + toggle)));
  }
};

TEST_F(CloudChoice, WaitsForTheToggleBeforeContinueTakesTheCloudRecord) {
  SetUpChoice();
  ASSERT_NE(Alert(), nullptr);
  EXPECT_EQ(world.RequestedScene(), "") << "the player decides first";
  EXPECT_EQ(Alert()->remoteGold->text, std::to_string(cloud.GameData.gold));
  EXPECT_EQ(Alert()->localGold->text, std::to_string(local.gold));

  ASSERT_TRUE(engine::testing::TapObject(Alert()->continueBtn->gameObject()));
  EXPECT_NE(Alert(), nullptr) << "Continue does nothing before a toggle was touched";

  // No post may overwrite the cloud record while the choice is open.
  world.hub().SaveData(true);
  world.Advance(0.3);
  EXPECT_EQ(world.cloud().postCount(), 0);

  Pick("CloudToggle");
  ASSERT_TRUE(engine::testing::TapObject(Alert()->continueBtn->gameObject()));
  // This tap goes on because a toggle has been touched; the scene request shows that the run was
  // prepared.
  world.StepUntil([&] { return !world.RequestedScene().empty(); });
  EXPECT_EQ(Energy(), kCloudEnergy);
  EXPECT_EQ(world.hub().GetGameData().gold, cloud.GameData.gold);
  EXPECT_EQ(engine::Prefs::GetInt("LOGIN_TYPE", 0), 1);
  world.Advance(0.3);
  EXPECT_EQ(Alert(), nullptr);
}

// Goes through the setup by hand, because SignIn would run on to the alert. The moment wanted here
// is earlier: the login type is already 1 and the comparison still pending.
TEST_F(CloudChoice, NoPostOverwritesTheCloudRecordWhileTheSignInIsBeingSettled) {
  local.xp += 100;
  cloud.GameData.gold += 500;
  WriteLocal();
  SeedCloud();
  // The exact text of the seeded node, so that the last line can show it unchanged to the byte.
  const std::string seeded = engine::ToJsonText(cloud);
  world.apple->AnswerWith({true, "apple-user", "apple-token-1", "code"});
  ASSERT_TRUE(engine::testing::TapObject("Canvas/AppleButton"));
  // The user has a cloud record: signed in with cloud save, the record not compared yet.
  ASSERT_TRUE(
      world.StepUntil([&] { return engine::Prefs::GetInt("LOGIN_TYPE", 0) == 1 && world.cloud().signInPending(); }));
  // Posts directly, without a save, while the cloud record is still to be compared and a post
  // would replace it.
  world.cloud().PostData();
  world.StepUntil([&] { return Alert() != nullptr; });
  ASSERT_NE(Alert(), nullptr);
  EXPECT_EQ(world.cloud().postCount(), 0);
  std::ifstream in(world.database->NodeFile(kUser));
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), seeded);
}

// Touching the local toggle also counts as a choice: Continue then goes on, signed in with cloud
// save.
TEST_F(CloudChoice, ContinueWithTheLocalToggleKeepsTheLocalRecord) {
  SetUpChoice();
  ASSERT_NE(Alert(), nullptr);
  Pick("LocalToggle");
  ASSERT_TRUE(engine::testing::TapObject(Alert()->continueBtn->gameObject()));
  world.StepUntil([&] { return !world.RequestedScene().empty(); });
  EXPECT_EQ(Energy(), kLocalEnergy);
  EXPECT_EQ(engine::Prefs::GetInt("LOGIN_TYPE", 0), 1);
}

// Closing the alert is not a choice. The sign-in is given up: the login type goes to guest and no
// scene is asked for, unlike both Continue paths.
TEST_F(CloudChoice, CloseKeepsTheLocalRecordAsAGuest) {
  SetUpChoice();
  ASSERT_NE(Alert(), nullptr);
  ASSERT_TRUE(engine::testing::TapObject(Alert()->gameObject()->Find("Window/Close")));
  world.Advance(0.3);
  EXPECT_EQ(Alert(), nullptr);
  EXPECT_EQ(engine::Prefs::GetInt("LOGIN_TYPE", 0), 2);
  EXPECT_EQ(Energy(), kLocalEnergy);
  EXPECT_EQ(world.RequestedScene(), "") << "the title screen stays";
}

TEST_F(CloudSignIn, ASignedInPlayersSavesPostTheRecordAndAGuestsDoNot) {
  world.hub().SaveData(true);
  world.Advance(0.3);
  EXPECT_EQ(world.cloud().postCount(), 0) << "guest";

  // Written after the guest's save, so the file holds the richer local record when the sign-in
  // starts.
  local.gold += 500;
  WriteLocal();
  SeedCloud();
  SignIn();  // local ahead: kept, now signed in with cloud save
  world.hub().SetGold(4321);
  world.hub().SaveData(true);
  world.Advance(0.3);
  const DatabaseClient posted = Posted();
  EXPECT_EQ(posted.ClientID, kUser);
  EXPECT_EQ(posted.GameData.gold, 4321);
  // The posted stamp has to equal the record's SaveTime, because a later sign-in with the same id
  // is decided by comparing the two.
  EXPECT_EQ(posted.DateTime, world.hub().GetGameData().SaveTime);
}

// CompareData answers from the cloud's side: 1 when the cloud is ahead, -1 when the local record
// is ahead or equal, 0 when each is ahead in something. Seven rows give 7 * 6 = 42 mixed pairs.
TEST(CloudRecord, ComparesSevenTotals) {
  GameData base;
  // One entry in each list, so that the changes below can raise element 0.
  base.itemStates = {{100000, 2}};
  base.levelStates = {{1, 1}};
  base.machineStates = {{110, 1}};
  base.ingredientStates = {{11000, 1}};
  struct Row {
    const char* what;
    // A plain function pointer suffices, as the lambdas capture nothing.
    void (*change)(GameData&);
  };
  const Row rows[] = {
      {"xp", [](GameData& d) { d.xp += 1; }},
      {"gold", [](GameData& d) { d.gold += 1; }},
      {"ruby", [](GameData& d) { d.ruby += 1; }},
      {"items", [](GameData& d) { d.itemStates[0].quantity += 1; }},
      {"stars", [](GameData& d) { d.levelStates[0].level += 1; }},
      {"ingredients", [](GameData& d) { d.ingredientStates[0].level += 1; }},
      {"stations", [](GameData& d) { d.machineStates[0].level += 1; }},
  };
  DatabaseClient cloud;
  cloud.GameData = base;
  // Equality counts as -1, in line with a sign-in where equal totals keep the local record.
  EXPECT_EQ(cloud.CompareData(base), -1) << "equal";
  for (const Row& ahead : rows) {
    GameData more = base;
    ahead.change(more);
    cloud.GameData = more;
    EXPECT_EQ(cloud.CompareData(base), 1) << "cloud ahead in " << ahead.what;
    cloud.GameData = base;
    EXPECT_EQ(cloud.CompareData(more), -1) << "local ahead in " << ahead.what;
    for (const Row& other : rows) {
      // Raising the same field on both sides would make the records equal, which gives -1 and not
      // 0.
      if (&other == &ahead) continue;
      GameData mixed = base;
      other.change(mixed);
      // For example, cloud xp + 1 against local gold + 1: neither is ahead in both, so the answer
      // is 0.
      cloud.GameData = more;
      EXPECT_EQ(cloud.CompareData(mixed), 0) << ahead.what << " against " << other.what;
    }
  }
}

}  // namespace

namespace {

class AccountDeletion : public CloudSignIn {
 protected:
  // A signed-in player with a cloud record, and files of every kind in the data folder.
  void SignedInWithFiles() {
    // Puts the local record ahead, so that the sign-in keeps it without an alert.
    local.gold += 500;
    WriteLocal();
    SeedCloud();
    SignIn();
    ASSERT_EQ(engine::Prefs::GetInt("LOGIN_TYPE", 0), 1);
    // The account is deleted from the settings, once the game runs.
    ASSERT_TRUE(world.StepUntil([] { return !SceneController::Instance()->isLoading(); }));
    const auto dir = world.h.dataDir();
    std::ofstream(dir / "event_data.dat") << "event";
    std::ofstream(dir / "ads_data.dat") << "ads";
    std::ofstream(dir / "notes.dat.json") << "not a record";
    // A folder whose name ends in .dat, with a file inside: removal by extension alone would hit
    // it.
    std::filesystem::create_directories(dir / "photos.dat");
    std::ofstream(dir / "photos.dat" / "keep.txt") << "kept";
    // A preference that has nothing to do with the login, to show whether the preferences are
    // cleared or kept.
    engine::Prefs::SetString("language_code", "FR");
  }
  // Waits for the ReLogin scene, so it suits only a deletion that is meant to succeed.
  void Delete() {
    world.cloud().DeleteAccount();
    world.StepUntil([&] { return world.RequestedScene() == "ReLogin"; });
  }
};

TEST_F(AccountDeletion, RemovesTheNodeThePreferencesAndOnlyTheRecordFiles) {
  SignedInWithFiles();
  Delete();
  const auto dir = world.h.dataDir();
  EXPECT_FALSE(std::filesystem::exists(world.database->NodeFile(kUser)));
  EXPECT_FALSE(std::filesystem::exists(dir / "event_data.dat"));
  EXPECT_FALSE(std::filesystem::exists(dir / "ads_data.dat"));
  EXPECT_TRUE(std::filesystem::exists(dir / "notes.dat.json")) << "a name that merely contains .dat";
  EXPECT_TRUE(std::filesystem::exists(dir / "photos.dat" / "keep.txt"));
  EXPECT_FALSE(engine::Prefs::HasKey("language_code"));
  // Falls back to 2, so both a removed key and a stored guest value pass.
  EXPECT_EQ(engine::Prefs::GetInt("LOGIN_TYPE", 2), 2);
  EXPECT_EQ(world.RequestedScene(), "ReLogin");
  ASSERT_TRUE(world.StepUntil([] { return engine::SceneManager::GetSceneByName("ReLogin") != nullptr; }));
  // SignedInWithFiles added 500 gold to the starting record, so taking it off gives a fresh
  // record's gold.
  EXPECT_EQ(world.hub().GetGameData().gold, local.gold - 500) << "a fresh record";

  // The new title screen starts the game again.
  world.Advance(0.5);
  // In the fresh record level 1-1 is not won, so Play leads to that level and not to MainMenu.
  ASSERT_TRUE(engine::testing::TapObject("Canvas/PlayButton"));
  ASSERT_TRUE(world.StepUntil([] { return engine::SceneManager::GetSceneByName("Restaurant1_1") != nullptr; }));
}

TEST_F(AccountDeletion, AFailedRemovalChangesNothingOnTheDevice) {
  world.databaseOptions.failRemovals = true;
  world.Restart();
  SignedInWithFiles();
  const std::string before = world.RequestedScene();
  // Called directly, since Delete would wait for a ReLogin scene that must not come.
  world.cloud().DeleteAccount();
  world.Advance(0.5);
  EXPECT_NE(world.LogCount("can't delete data"), 0);
  // Node, files, preferences, login type and scene must be as before: the device may be cleared
  // only once the cloud removal has succeeded.
  EXPECT_TRUE(std::filesystem::exists(world.database->NodeFile(kUser)));
  EXPECT_TRUE(std::filesystem::exists(world.h.dataDir() / "event_data.dat"));
  EXPECT_TRUE(std::filesystem::exists(world.h.dataDir() / "data.dat"));
  EXPECT_EQ(engine::Prefs::GetString("language_code"), "FR");
  EXPECT_EQ(engine::Prefs::GetInt("LOGIN_TYPE", 0), 1);
  EXPECT_EQ(world.RequestedScene(), before);
}

// Only paths are worked out here; no file is written. An id may hold separators, dots, spaces or
// nothing, and must still become a single name directly in the folder.
TEST(CloudFolder, UserIdsNeverReachOutsideTheFolder) {
  const std::filesystem::path folder = "/tmp/cloud";
  platform::FolderDatabase db({.folder = folder});
  for (const std::string id : {"../../etc/passwd", "a/b", "..", ".", "user 1", "Ünï", ""}) {
    const std::filesystem::path file = db.NodeFile(id);
    EXPECT_EQ(file.parent_path(), folder) << id;
    EXPECT_EQ(file.filename().string().find('/'), std::string::npos) << id;
    EXPECT_NE(file.filename().string().substr(0, 2), "..") << id;
  }
  // Escaping just the slash, as %2F, would give a%2Fb for both ids, so the percent sign has to be
  // treated as well.
  EXPECT_NE(db.NodeFile("a/b"), db.NodeFile("a%2Fb")) << "distinct ids stay distinct";
  // Letters, digits, hyphen and underscore stay as they are, and .json is appended.
  EXPECT_EQ(db.NodeFile("user-1_X").filename(), "user-1_X.json");
}

}  // namespace
