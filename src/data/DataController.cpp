// Start of the hub, start-up loading, the save file and the resets.
#include "data/DataController.h"

#include <filesystem>

#include "data/DataEvents.h"
#include "data/LevelData.h"
#include "data/LevelDataController.h"
#include "data/PlayerClassifyController.h"
#include "data/ReadDefinition.h"
#include "data/RecordFile.h"
#include "data/RestaurantQueries.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "data/DefinitionSources.h"

TV_REGISTER_BEHAVIOUR(DataController);

DataController* DataController::instance = nullptr;

namespace {

constexpr const char* kSaveFileName = "data.dat";
constexpr int kFirstTutorialId = 111111;

}  // namespace

DataController::~DataController() {
  // The check keeps a duplicate hub's destruction from clearing the pointer to the real one.
  if (instance == this) instance = nullptr;
}

void DataController::Awake() {
  // A second hub stops here with an empty dataPath, which is how LoadLocalData and SaveData
  // recognise a copy and keep it away from the save file.
  if (instance) return;
  instance = this;
  currentChapter = -1;
  dataPath = (std::filesystem::path(engine::Application::persistentDataPath()) / kSaveFileName).string();
  engine::Object::DontDestroyOnLoad(gameObject());
}

void DataController::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void DataController::OnApplicationQuit() {
  if (instance != this) return;
  // Raised before the queue is drained, so that a save requested by a listener is still written
  // below.
  DataEvents::NotificationsDue().Invoke();
  // A save asked for in the last 0.1 s would be lost with the process.
  while (!pendingSaves_.empty()) {
    PendingSave save = pendingSaves_.front();
    // Removed before the write: a save that a RecordSaved listener asks for joins the queue and
    // the loop reaches it too.
    pendingSaves_.pop_front();
    WritePendingSave(save);
  }
}

// ---- start-up ----

void DataController::LoadData() {
  LoadLocalData();
  PrepareGameData();
}

void DataController::LoadDeviceIdData() {
  deviceIdData = ReadDefinition<DeviceIdData>(DefinitionSources::GetDeviceId(), "deviceid_data");
}

void DataController::LoadVersiondata() {
  version = ReadDefinition<VersionApp>(DefinitionSources::GetVersionApp(), "version_data");
}

void DataController::LoadExtraJobData() {
  ExtraJobData = ReadDefinition<::ExtraJobData>(DefinitionSources::GetExtraJobData(), "extrajob_data");
}

void DataController::LoadABtesting() {
  std::string index = DefinitionSources::GetABtestingIndex();
  // An empty index leaves the value from an earlier run in place.
  if (!index.empty()) engine::Prefs::SetString("ABtesting_data", index);
}

void DataController::LoadAdsRewardData() {
  adsRewardData = ReadDefinition<AdsRewards>(DefinitionSources::GetAdsRewardData(), "ads_reward_data");
}

void DataController::LoadABTestShop() { IsShowShop = DefinitionSources::GetABTestShop() == "1" ? 1 : 0; }

std::vector<LevelData> DataController::AllLevels() const {
  if (LevelDataController* levels = LevelDataController::Instance()) return levels->ReadShippedLevels();
  engine::Log::Error("DataController: no LevelDataController, the record is built without level definitions");
  return {};
}

// The definitions come first, because both updating a stored record and building a fresh one read
// itemsData and restaurantDatas.
void DataController::LoadLocalData() {
  LoadDeviceIdData();
  LoadVersiondata();
  LoadExtraJobData();
  LoadABtesting();
  LoadAdsRewardData();
  LoadABTestShop();

  itemsData = ReadDefinition<ItemsData>(DefinitionSources::GetItemsData("item_config"), "item_config");

  restaurantDatas = ReadRestaurantDefinitions(kRegularRestaurants, DefinitionSources::GetRestaurantData);

  if (dataPath.empty()) {
    engine::Log::Error("DataController: LoadLocalData on a copy that is not the hub");
    return;
  }
  // The callback brings a record up to date with the current definitions. When no record comes
  // back, ResetData builds a new one and queues its save.
  std::optional<GameData> stored =
      File().Load([this](GameData& record) { record.UpdateGameData(itemsData, restaurantDatas, AllLevels()); });
  if (stored) gameData = std::move(*stored);
  else ResetData();
  DataEvents::RecordLoaded().Invoke();
}

void DataController::BringUpToDate(GameData& record) const {
  record.UpdateGameData(itemsData, restaurantDatas, AllLevels());
}

RecordFile DataController::File() const { return RecordFile(dataPath, kPlayerRecordFile); }

bool DataController::SavedRecordLost() const { return !dataPath.empty() && File().Lost(); }

void DataController::PrepareGameData() {
  PrepareRun();

  std::string scene = "MainMenu";
  bool save = false;
  // HasRestaurantTutorial also marks the tutorial as done, so the order of the two tests matters:
  // it runs only while level 1-1 has state 0. A new player gets true once and goes to
  // "Restaurant1_1"; on the next start the id is already listed and "MainMenu" loads, even if the
  // level is still unfinished.
  if (GetLevelState(1, 1) == 0 && HasRestaurantTutorial(kFirstTutorialId)) {
    currentChapter = 1;
    scene = "Restaurant1_1";
    save = true;
  }
  RequestScene(scene, save);

  DataEvents::NotificationsDue().Invoke();
}

void DataController::RequestScene(const std::string& scene, bool save) {
  engine::Event<const std::string&, bool>& request = DataEvents::SceneRequested();
  // With a listener, both the scene change and the save are left to it; the direct path below has
  // to do both itself.
  if (request.listenerCount() > 0) {
    request.Invoke(scene, save);
    return;
  }
  engine::Log::Warning("DataController: no SceneController; loading \"" + scene + "\" directly");
  if (save) SaveData(false);
  engine::SceneManager::LoadScene(scene);
}

void DataController::PrepareRun() {
  if (PlayerClassifyController* classify = PlayerClassifyController::Instance()) classify->LoadData();
  else engine::Log::Warning("DataController: no PlayerClassifyController to load the player classes");

  DataEvents::RunStarted().Invoke();

  if (LevelDataController* levels = LevelDataController::Instance()) levels->LoadLevel(1, 1);
  else engine::Log::Warning("DataController: no LevelDataController to make level 1-1 current");

  // The daily total is cleared when the stored day differs from today's. The stored day is only
  // read here, not updated.
  if (engine::Prefs::GetInt("day_of_year", 0) != engine::Clock::Get().Now().DayOfYear()) gameData.IapDaily = 0;
}

// ---- saving ----

void DataController::SaveData(bool postData) {
  if (dataPath.empty()) {
    engine::Log::Error("DataController: SaveData on a copy that is not the hub");
    return;
  }
  // The id ties the coroutine to its queue entry, so that a save already written by
  // OnApplicationQuit is not written again.
  uint64_t id = ++nextSaveId_;
  pendingSaves_.push_back(PendingSave{id, postData});
  StartCoroutine(DeferredSave(id));
}

engine::Routine DataController::DeferredSave(uint64_t id) {
  co_await engine::WaitForSecondsRealtime(0.1);
  for (auto it = pendingSaves_.begin(); it != pendingSaves_.end(); ++it)
    if (it->id == id) {
      // Copied out before erase, which invalidates the iterator; the loop must then end.
      PendingSave save = *it;
      pendingSaves_.erase(it);
      WritePendingSave(save);
      break;
    }
}

// Writes the record as it is now, not as it was when the save was requested, so changes made
// during the 0.1 s wait are included. RecordSaved is raised only after a successful write.
void DataController::WritePendingSave(const PendingSave& save) {
  if (!WriteRecord(true)) return;
  DataEvents::RecordSaved().Invoke(save.postData);
}

bool DataController::WriteRecord(bool stampSaveTime) {
  // SaveData(const GameData&) passes false, so a record taken over whole keeps the SaveTime it
  // came with.
  if (stampSaveTime) gameData.SaveTime = engine::Clock::Get().Now().ticks;
  return File().Write(gameData);
}

void DataController::SaveData(const GameData& gameData2) {
  gameData = gameData2;
  // Raised before the write, and even when the write then fails.
  DataEvents::RecordReplaced().Invoke();
  if (dataPath.empty()) {
    engine::Log::Error("DataController: SaveData on a copy that is not the hub");
    return;
  }
  if (WriteRecord(false)) DataEvents::RecordSaved().Invoke(false);
}

// Needs the definitions loaded, since the new record is built from them. The write is deferred
// like any other SaveData(bool).
void DataController::ResetData() {
  gameData = GameData(itemsData, restaurantDatas, AllLevels());
  SaveData(false);
}

void DataController::ResetAllData() {
  // Login type 2, also assumed when none is stored, gets a fresh record without the old userID and
  // no reload. Other types keep the userID, write at once, then load everything again and request
  // the first scene.
  if (engine::Prefs::GetInt("LOGIN_TYPE", 2) == 2) {
    gameData = GameData(itemsData, restaurantDatas, AllLevels());
    // The engine keeps no download cache of its own, so there is nothing to clear.
    SaveData(false);
    return;
  }
  // Saved first, because the next line replaces the whole record.
  std::string userID = gameData.userID;
  gameData = GameData(itemsData, restaurantDatas, AllLevels());
  gameData.userID = userID;
  // The fresh record must be in the file before it is read back.
  if (WriteRecord(true)) DataEvents::RecordSaved().Invoke(true);
  LoadLocalData();
  PrepareGameData();
}

void DataController::SaveUserID(const std::string& UserID) { gameData.userID = UserID; }

// Returns true when the id was not yet listed, and lists it in the same call: asking twice for
// 111111 gives true, then false. The change stays in memory until a save.
bool DataController::HasRestaurantTutorial(int id) {
  std::vector<int>& done = gameData.completedTutorials;
  for (int t : done)
    if (t == id) return false;
  done.push_back(id);
  return true;
}

// Edits the caller's record in place and returns the same reference; nothing is saved.
GameData& DataController::CheckUpdateLevelState(GameData& data) {
  data.RemoveDuplicateLevelStates();
  return data;
}
