#include "data/EventDataController.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "data/DataController.h"
#include "data/LevelData.h"
#include "data/LevelDataController.h"
#include "engine/Application.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Nrbf.h"
#include "engine/Object.h"
#include "engine/Prefs.h"
#include "level/Food.h"
#include "services/FirebaseServiceController.h"

TV_REGISTER_BEHAVIOUR(EventDataController);

EventDataController* EventDataController::instance = nullptr;

namespace {

constexpr const char* kEventFileName = "event_data.dat";
constexpr const char* kRewardProgressKey = "event_res_reward_progress_";
constexpr int kFirstEventRestaurant = 51;
constexpr size_t kShortestRestaurantText = 11;

std::string RewardProgressKey(int chapterId) { return kRewardProgressKey + std::to_string(chapterId); }

}  // namespace

EventDataController::~EventDataController() {
  if (instance == this) instance = nullptr;
}

void EventDataController::Awake() {
  if (instance) return;
  instance = this;
  dataPath = (engine::Application::persistentDataPath() / kEventFileName).string();
  engine::Object::DontDestroyOnLoad(gameObject());
  // The weekly reset builds its record from the definitions, so they come first.
  LoadData();
  CheckWeek(EVENT_TIME_STAMP);
  CheckWeek(EVENT_TIME_STAMP_2);
}

void EventDataController::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void EventDataController::OnApplicationQuit() {
  if (instance == this) SaveData();
}

// ---- the week ----

// Stamps are single-precision seconds since 2000-01-01 UTC, as the preference
// store keeps them. A stamp never stored reads as now and so never wipes the
// record. A stamp ahead of the clock means the clock was set back; wiping the
// record then would hand out the event's chests again and again, so the
// record stays until the clock has passed the stamp.
void EventDataController::CheckWeek(const char* stampKey) {
  const float now = static_cast<float>(DataController::NowStamp());
  const float stamp = engine::Prefs::GetFloat(stampKey, now);
  const float elapsed = now - stamp;
  if (elapsed < 0) {
    engine::Log::Info(std::string("Event week stamp \"") + stampKey +
                      "\" is ahead of the clock; the event record is kept");
    return;
  }
  if (elapsed <= WeekSeconds) return;
  engine::Prefs::SetFloat(stampKey, stamp + std::trunc(elapsed / WeekSeconds) * WeekSeconds);
  ResetData();
}

// ---- the store ----

void EventDataController::LoadData() {
  std::vector<RestaurantData> restaurants;
  for (int n = kFirstEventRestaurant;; ++n) {
    const std::string key = "res_config_" + std::to_string(n);
    std::optional<std::string> text = FirebaseServiceController::GetEventRestaurantData(key);
    if (!text || text->size() < kShortestRestaurantText) break;
    RestaurantData restaurant;
    std::string error;
    if (!engine::TryFromJsonText(*text, restaurant, &error)) {
      engine::Log::Error("Event restaurant definition \"" + key + "\" does not read (" + error +
                         "); the event list ends before it");
      break;
    }
    restaurants.push_back(std::move(restaurant));
  }
  eventRestaurantDatas = std::move(restaurants);

  if (dataPath.empty()) {
    engine::Log::Error("EventDataController: LoadData on a copy that is not the store");
    return;
  }
  std::error_code ec;
  if (!std::filesystem::exists(dataPath, ec)) {
    ResetData();
    return;
  }
  GameData stored;
  std::string error;
  if (!ReadRecord(stored, error)) {
    const std::string aside = dataPath + ".bad";
    std::filesystem::rename(dataPath, aside, ec);
    engine::Log::Error(error + (ec ? "; starting a fresh event record" : "; kept aside as " + aside +
                                                                            ", starting a fresh event record"));
    ResetData();
    return;
  }
  gameData = std::move(stored);
}

bool EventDataController::ReadRecord(GameData& out, std::string& error) const {
  std::optional<std::string> bytes = engine::ReadFile(dataPath);
  if (!bytes) {
    error = "Cannot open " + dataPath;
    return false;
  }
  std::string decodeError;
  std::optional<std::string> text = engine::DecodeNrbfString(*bytes, &decodeError);
  if (!text) {
    error = "Event save file " + dataPath + " is not a saved record: " + decodeError;
    return false;
  }
  GameData record;
  std::string jsonError;
  if (!engine::TryFromJsonText(*text, record, &jsonError)) {
    error = "Event save file " + dataPath + " does not read: " + jsonError;
    return false;
  }
  record.UpdateGameData(itemsData, eventRestaurantDatas, LevelDataController::LoadAllEventsLevels());
  out = std::move(record);
  return true;
}

void EventDataController::ResetData() {
  engine::Prefs::SetInt(RewardProgressKey(51), -1);
  engine::Prefs::SetInt(RewardProgressKey(52), -1);
  gameData = GameData(itemsData, eventRestaurantDatas, LevelDataController::LoadAllEventsLevels());
  SaveData();
}

void EventDataController::SaveData() {
  if (dataPath.empty()) {
    engine::Log::Error("EventDataController: SaveData on a copy that is not the store");
    return;
  }
  if (!engine::WriteFileAtomic(dataPath, engine::EncodeNrbfString(engine::ToJsonText(gameData))))
    engine::Log::Error("Saving the event record to " + dataPath + " failed");
}

// ---- restaurants and levels ----

const RestaurantData* EventDataController::GetRestaurantById(int id) const {
  for (const RestaurantData& restaurant : eventRestaurantDatas)
    if (restaurant.id == id) return &restaurant;
  return nullptr;
}

std::optional<std::string> EventDataController::GetGamePlayScene(int chapter) const {
  const RestaurantData* restaurant = GetRestaurantById(chapter);
  if (!restaurant) return std::nullopt;
  return restaurant->sceneName;
}

std::vector<int> EventDataController::GetLevelProgressUnlock(int chapter) const {
  const RestaurantData* restaurant = GetRestaurantById(chapter);
  if (!restaurant) {
    engine::Log::Error("GetLevelProgressUnlock: no event restaurant " + std::to_string(chapter));
    return {};
  }
  return restaurant->levelProgressLock;
}

int EventDataController::GetTotalLevelsPerRestaurant(int chapter) const {
  const RestaurantData* restaurant = GetRestaurantById(chapter);
  if (!restaurant) {
    engine::Log::Error("GetTotalLevelsPerRestaurant: no event restaurant " + std::to_string(chapter));
    return 0;
  }
  if (restaurant->levelProgressLock.empty()) {
    engine::Log::Error("Event restaurant " + std::to_string(chapter) + " has no levelProgressLock; counted as 0 levels");
    return 0;
  }
  return restaurant->levelProgressLock.back();
}

void EventDataController::SetLevelState(int chapter, int levelId, int value) {
  gameData.SetLevelState(chapter, levelId, value);
  SaveData();
}

int EventDataController::GetNextLevel(int chapter) {
  int total = GetTotalLevelsPerRestaurant(chapter);
  if (total < 1) return 1;
  int lastState = GetLevelState(chapter, total);
  for (int level = 1; level <= total; ++level)
    if (GetLevelState(chapter, level) <= lastState) return level;
  return 1;
}

int EventDataController::GetHighestLevel(int chapter) {
  int total = GetTotalLevelsPerRestaurant(chapter);
  for (int level = total; level >= 1; --level)
    if (GetLevelState(chapter, level) > 0) return level;
  return 1;
}

bool EventDataController::IsKeyGranted(int chapter, int levelId) {
  return GetLevelState(chapter, levelId) >= LevelDataController::GetEventLevelData(chapter, levelId).key;
}

int EventDataController::GetFocusKeyLevel(int chapter) {
  int total = GetTotalLevelsPerRestaurant(chapter);
  if (total < 1) return 1;
  for (int level = 1; level <= total; ++level)
    if (!IsKeyGranted(chapter, level)) return level;
  return GetNextLevel(chapter);
}

int EventDataController::GetRestaurantKeyGranted(int chapterId) {
  int total = GetTotalLevelsPerRestaurant(chapterId);
  int granted = 0;
  for (int level = 1; level <= total; ++level)
    if (IsKeyGranted(chapterId, level)) ++granted;
  return granted;
}

int EventDataController::GetTotalKeyGranted() {
  int total = 0;
  for (const RestaurantData& restaurant : eventRestaurantDatas) total += GetRestaurantKeyGranted(restaurant.id);
  return total;
}

bool EventDataController::HasRestaurantRewarded(int chapterId, int _progress) const {
  return engine::Prefs::GetInt(RewardProgressKey(chapterId), -1) == _progress;
}

void EventDataController::SetRestaurantRewarded(int chapterId, int progress) {
  engine::Prefs::SetInt(RewardProgressKey(chapterId), progress);
}

// ---- the current event restaurant ----

const RestaurantData* EventDataController::CurrentRestaurant(const char* query) const {
  const RestaurantData* restaurant = GetRestaurantById(currentChapter);
  if (!restaurant)
    engine::Log::Error(std::string(query) + ": no current event restaurant (currentChapter " +
                       std::to_string(currentChapter) + ")");
  return restaurant;
}

void EventDataController::SetMachineLevel(int machineId, int level) {
  gameData.SetMachineState(machineId, level);
  SaveData();
}

int EventDataController::GetMachineCount(int machineId) const {
  const RestaurantData* restaurant = CurrentRestaurant("GetMachineCount");
  return restaurant ? restaurant->GetMachineCount(machineId) : 0;
}

std::string EventDataController::GetMachineName(int machineId) const {
  const RestaurantData* restaurant = CurrentRestaurant("GetMachineName");
  return restaurant ? restaurant->GetMachineName(machineId) : std::string();
}

std::string EventDataController::GetIngredientName(int ingredientId) const {
  const RestaurantData* restaurant = CurrentRestaurant("GetIngredientName");
  return restaurant ? restaurant->GetIngredientName(ingredientId) : std::string();
}

float EventDataController::GetMachineWorkTime(int machineId, bool /*ignoreNoobMode*/) const {
  const RestaurantData* restaurant = CurrentRestaurant("GetMachineWorkTime");
  return restaurant ? restaurant->GetWorkTime(machineId) : 0;
}

int EventDataController::GetIngredientValue(int ingredientId) const {
  const RestaurantData* restaurant = CurrentRestaurant("GetIngredientValue");
  return restaurant ? restaurant->GetCurrentIngredientValue(ingredientId) : 0;
}

int EventDataController::GetFoodValue(const Food& food) const { return GetFoodValue(food.IngredientIds()); }

int EventDataController::GetFoodValue(const std::vector<int>& ingredientIds) const {
  int sum = 0;
  for (int id : ingredientIds) sum += GetIngredientValue(id);
  return sum;
}

int EventDataController::UnlockLevel(int currentLevel) {
  int highest = GetHighestLevel(currentChapter);
  int next = GetNextLevel(currentChapter);
  // Once the first pass through the restaurant is complete everything is open.
  if (highest >= next && highest > 1) highest = GetTotalLevelsPerRestaurant(currentChapter) + 1;
  return std::max(highest, currentLevel);
}

bool EventDataController::IsMachineUnlocked(int machineId, int currentLevel) {
  const RestaurantData* restaurant = CurrentRestaurant("IsMachineUnlocked");
  if (!restaurant) return false;
  const MachineData* machine = restaurant->GetMachine(machineId);
  if (!machine) {
    engine::Log::Error("IsMachineUnlocked: event restaurant " + std::to_string(currentChapter) + " has no station " +
                       std::to_string(machineId));
    return false;
  }
  return machine->IsUnlocked(UnlockLevel(currentLevel));
}

bool EventDataController::IsIngredientUnlocked(int ingredientId, int currentLevel) {
  const RestaurantData* restaurant = CurrentRestaurant("IsIngredientUnlocked");
  if (!restaurant) return false;
  const IngredientData* ingredient = restaurant->GetIngredient(ingredientId);
  if (!ingredient) {
    engine::Log::Error("IsIngredientUnlocked: event restaurant " + std::to_string(currentChapter) +
                       " has no ingredient " + std::to_string(ingredientId));
    return false;
  }
  return ingredient->IsUnlocked(UnlockLevel(currentLevel));
}
