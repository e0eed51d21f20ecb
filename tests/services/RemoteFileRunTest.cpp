// The run as the app sets it up: the backend installed from the settings, a
// remote file that overrides shipped assets.
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "data/LevelDataController.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "platform/Services.h"
#include "services/Backend.h"
#include "services/FirebaseServiceController.h"
#include "support/DeepJson.h"
#include "support/Harness.h"
#include "engine/SourceAssets.h"

namespace {

// Sample remote values, found relative to the source assets so that the working directory does not
// matter.
const std::string kSample = std::string(TOLVENARI_SOURCE_ASSETS) + "/../tests/services/remote_config_sample.json";

engine::testing::HarnessOptions WithSettings(std::vector<std::string> settings) {
  engine::testing::HarnessOptions options;
  options.settings = std::move(settings);
  return options;
}

// Starts a whole run on a harness with the given settings and can restart it to play the next one.
// Time has to advance by about a second before remote values are fetched and active; until then
// the getters serve what was there earlier.
class RemoteFileRun : public ::testing::Test {
 protected:
  // The harness is built first, because the start reads its settings and creates objects in its
  // engine.
  explicit RemoteFileRun(std::vector<std::string> settings = {"remote_config_file=" + kSample})
      : h(WithSettings(std::move(settings))) {
    StartRun();
  }
  // What the app does at start: the backend first, then the run-long objects.
  void StartRun() {
    // Clears the services of an earlier run before new ones are installed. The backend must be in
    // place before the controller is created, since the controller works through it.
    platform::Services::Reset();
    services::InstallBackendFromSettings();
    // Registered on every start, as the fetch and activation need the services to be updated each
    // frame.
    engine::Engine::AddPreUpdateHook(platform::Services::Update);
    engine::Object* root = engine::Object::Create("Singletons");
    levels = root->AddComponent<LevelDataController>();
    root->AddComponent<FirebaseServiceController>();
  }
  void Restart() {
    // The harness keeps its data directory, so values cached by one run are there for the next.
    // The components are created anew and the level pointer is replaced.
    h.Restart();
    StartRun();
  }
  ~RemoteFileRun() override { platform::Services::Reset(); }

  engine::testing::Harness h;
  LevelDataController* levels = nullptr;
};

// The same level is loaded on both sides of the activation. The goals change from 45, 50, 60 to
// 60, 70, 80, so a level loaded early must not keep the remote one out.
TEST_F(RemoteFileRun, RemoteValuesReplaceTheShippedAssetsOnceActivated) {
  EXPECT_TRUE(engine::Log::Contains("Remote configuration from " + kSample));
  levels->LoadLevel(1, 1);
  EXPECT_EQ(levels->currentLevel->objective, (std::vector<int>{45, 50, 60}));  // the shipped level

  h.Advance(1);
  EXPECT_TRUE(engine::Log::Contains("Remote data loaded and ready (last fetch time 2024-01-01 00:00:00)."));
  levels->LoadLevel(1, 1);
  EXPECT_EQ(levels->currentLevel->objective, (std::vector<int>{60, 70, 80}));
  EXPECT_TRUE(engine::Log::Contains("Definition \"level_1_1\" from the remote configuration"));
  auto earth = FirebaseServiceController::GetEarthData();
  ASSERT_TRUE(earth);
  EXPECT_TRUE(engine::Log::Contains("earth_data " + *earth));
  // The remote value is recognised by a number in its text.
  EXPECT_NE(earth->find("1.5"), std::string::npos);
  EXPECT_EQ(FirebaseServiceController::GetABTestShop(), "1");
}

// Reading the shipped levels early must not fill the cache that GetLevelData answers from. Level
// 1-1 then comes from the remote file, while 1-2 has no remote value and stays as shipped.
TEST_F(RemoteFileRun, LevelsReadAtTheStartGiveWayToARemoteLevelActivatedLater) {
  const std::vector<LevelData> shipped = levels->ReadShippedLevels();  // the record, built before the fetch
  ASSERT_GE(shipped.size(), 2u);
  h.Advance(1);
  EXPECT_EQ(levels->GetLevelData(1, 1).objective, (std::vector<int>{60, 70, 80}));
  EXPECT_EQ(levels->GetLevelData(1, 2).objective, shipped[1].objective);
}

// Activated values are kept on disk and served from the first frame of the next run. No time is
// advanced after the restart, so they cannot come from a new fetch.
TEST_F(RemoteFileRun, ALaterRunStartsWithTheValuesLastActivated) {
  h.Advance(1);
  Restart();
  // The first frame of the next run, long before its own fetch.
  EXPECT_TRUE(engine::Log::Contains("Remote configuration: 3 values kept from the last run"));
  levels->LoadLevel(1, 1);
  EXPECT_EQ(levels->currentLevel->objective, (std::vector<int>{60, 70, 80}));
}

// Gives each test a remote file it may rewrite or delete between runs, which the shared sample
// must not be.
class RemoteFileRunOfItsOwn : public RemoteFileRun {
 protected:
  static std::filesystem::path File() {
    // The process id keeps tests running in parallel processes from sharing one file.
    return std::filesystem::temp_directory_path() / ("tolvenari-remote-run-" + std::to_string(::getpid()) + ".json");
  }
  // Replaces the file's content and returns the setting that points to it. The path stays the
  // same, so later calls can ignore the result.
  static std::string Write(const std::string& json) {
    std::ofstream(File(), std::ios::trunc) << json;
    return "remote_config_file=" + File().string();
  }
  // The file is written while the base's argument is evaluated, so it exists before the base
  // starts the run.
  RemoteFileRunOfItsOwn() : RemoteFileRun({Write(R"({"showshopfull":"1"})")}) {}
  ~RemoteFileRunOfItsOwn() override { std::filesystem::remove(File()); }
};

// After the restart the file says "0" but the kept "1" is served, and the switch comes with this
// run's activation.
TEST_F(RemoteFileRunOfItsOwn, TheLastRunsValuesGiveWayToThisRunsOnActivation) {
  h.Advance(1);
  EXPECT_EQ(FirebaseServiceController::GetABTestShop(), "1");
  Write(R"({"showshopfull":"0"})");
  Restart();
  EXPECT_EQ(FirebaseServiceController::GetABTestShop(), "1");
  h.Advance(1);
  EXPECT_EQ(FirebaseServiceController::GetABTestShop(), "0");
}

// Tries a file cut off in the middle and then a missing one. Both must fail the fetch without
// touching the kept values.
TEST_F(RemoteFileRunOfItsOwn, AFileThatCannotServeFailsTheFetchAndTheLastGoodValuesStay) {
  h.Advance(1);
  ASSERT_EQ(FirebaseServiceController::GetABTestShop(), "1");
  const std::optional<std::string> none;
  for (const std::optional<std::string>& text : {std::optional<std::string>(R"({"showshopfull":)"), none}) {
    SCOPED_TRACE(text.value_or("no file"));
    if (text) Write(*text);
    else std::filesystem::remove(File());
    // Cleared before the restart, so that the success lines of the first run cannot break the
    // checks for their absence.
    engine::Log::ClearLines();
    Restart();
    h.Advance(1);
    EXPECT_TRUE(engine::Log::Contains("cant fetch remote config"));
    EXPECT_TRUE(engine::Log::Contains("Fetch failed for unknown reason"));
    EXPECT_FALSE(engine::Log::Contains("Fetch completed successfully!"));
    EXPECT_FALSE(engine::Log::Contains("Remote data loaded and ready"));
    EXPECT_EQ(FirebaseServiceController::GetABTestShop(), "1") << "the last run's values are still served";
  }
  // One more restart shows that the failed runs left the kept values on disk, not just in memory.
  engine::Log::ClearLines();
  Restart();
  EXPECT_TRUE(engine::Log::Contains("Remote configuration: 1 values kept from the last run"));
}

// Both sources of values are replaced by a text nested too deep, so neither the last run nor the
// fetch can supply the flag, and it falls back to its empty default.
TEST_F(RemoteFileRunOfItsOwn, ACacheOrRemoteFileNestedTooDeepIsLoggedAndServesNothing) {
  h.Advance(1);
  EXPECT_EQ(FirebaseServiceController::GetABTestShop(), "1");
  const std::string deep = engine::testing::ObjectWithNestedArrays("showshopfull");
  // Written after the first run has saved its own cache and before the restart reads it.
  std::ofstream(h.dataDir() / "remote_config_cache.json", std::ios::trunc) << deep;
  Write(deep);
  Restart();
  EXPECT_TRUE(engine::Log::Contains("Remote configuration cache " +
                                    (h.dataDir() / "remote_config_cache.json").string() +
                                    " nests arrays or objects deeper than 128 levels; not used"));
  EXPECT_EQ(FirebaseServiceController::GetABTestShop(), "");
  h.Advance(1);
  EXPECT_TRUE(
      engine::Log::Contains("Remote configuration file " + File().string() + " nests arrays or objects deeper"));
  EXPECT_TRUE(engine::Log::Contains("Fetch failed for unknown reason"));
  EXPECT_EQ(FirebaseServiceController::GetABTestShop(), "");
}

// An empty settings list, so no remote file is named.
class RemoteFileRunWithoutFile : public RemoteFileRun {
 protected:
  RemoteFileRunWithoutFile() : RemoteFileRun({}) {}
};

// Without a file the fetch and activation still succeed, just with no values, so this is not the
// failure path and the shipped level remains.
TEST_F(RemoteFileRunWithoutFile, ServesNoRemoteValues) {
  h.Advance(1);
  EXPECT_TRUE(engine::Log::Contains("Remote configuration: no remote_config_file set, no remote values"));
  EXPECT_TRUE(engine::Log::Contains("Remote data loaded and ready"));
  levels->LoadLevel(1, 1);
  EXPECT_EQ(levels->currentLevel->objective, (std::vector<int>{45, 50, 60}));
}

}  // namespace
