/*
 * Holds the event restaurants' definitions and player record, and answers questions about them.
 * Awake claims the single instance, sets the file path, loads definitions and then the record, and
 * lastly checks two week stamps, either of which can start the record afresh. Queries go through
 * short-lived helper objects built over the definitions, the current chapter and, where progress
 * matters, the record. Changes to level and station states are written to the file at once, while
 * chest progress is kept apart in the preferences.
 */
#include "data/EventDataController.h"

#include <cmath>
#include <filesystem>

#include "data/DataController.h"
#include "data/LevelData.h"
#include "data/LevelDataController.h"
#include "data/RecordFile.h"
#include "data/RestaurantQueries.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Prefs.h"
#include "data/DefinitionSources.h"

TV_REGISTER_BEHAVIOUR(EventDataController);

EventDataController* EventDataController::instance = nullptr;

namespace {

constexpr const char* kEventFileName = "event_data.dat";
constexpr const char* kRewardProgressKey = "event_res_reward_progress_";

// Chapter 51 gives "event_res_reward_progress_51".
std::string RewardProgressKey(int chapterId) { return kRewardProgressKey + std::to_string(chapterId); }

}  // namespace

EventDataController::~EventDataController() {
  // Only the owner clears the pointer, so destroying an inert copy leaves the working store
  // reachable.
  if (instance == this) instance = nullptr;
}

void EventDataController::Awake() {
  // A later copy leaves here before it gets a path. Its empty dataPath is what LoadData and
  // SaveData test to refuse it, so it can't overwrite the store's file.
  if (instance) return;
  instance = this;
  dataPath = (std::filesystem::path(engine::Application::persistentDataPath()) / kEventFileName).string();
  engine::Object::DontDestroyOnLoad(gameObject());
  // The weekly reset builds its record from the definitions, so they come first.
  LoadData();
  // Each stamp runs its own week; if both have run out, the record is simply reset twice.
  CheckWeek(EVENT_TIME_STAMP);
  CheckWeek(EVENT_TIME_STAMP_2);
}

void EventDataController::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void EventDataController::OnApplicationQuit() {
  // The check spares an inert copy the error that SaveData would log.
  if (instance == this) SaveData();
}

// ---- the week ----

// Stamps are single-precision seconds since 2000-01-01 UTC, as the preference
// store keeps them. A stamp never stored reads as now and so never wipes the
// record. A stamp ahead of the clock means the clock was set back; wiping the
// record then would hand out the event's chests again and again, so the
// record stays until the clock has passed the stamp.
void EventDataController::CheckWeek(const char* stampKey) {
  // A float carries 24 significant bits, so for stamps between 2^29 and 2^30 seconds the time is
  // rounded to steps of 64 seconds. That is fine for weeks but too coarse for short timers.
  const float now = static_cast<float>(DataController::NowStamp());
  const float stamp = engine::Prefs::GetFloat(stampKey, now);
  const float elapsed = now - stamp;
  if (elapsed < 0) {
    engine::Log::Info(std::string("Event week stamp \"") + stampKey +
                      "\" is ahead of the clock; the event record is kept");
    return;
  }
  // A stamp exactly one week old still belongs to the running week; only a longer gap resets.
  if (elapsed <= WeekSeconds) return;
  // The stamp moves by whole weeks, not to the present, so the weekly boundary keeps its weekday
  // and hour. With 1,500,000 seconds elapsed, the quotient 2.48 is cut to 2 and the stamp advances
  // 1,209,600 seconds. Were it left in place, every start would wipe the record again.
  engine::Prefs::SetFloat(stampKey, stamp + std::trunc(elapsed / WeekSeconds) * WeekSeconds);
  ResetData();
}

// ---- the store ----

void EventDataController::LoadData() {
  // Definitions are read before the record, because both the update of a stored record and the
  // building of a new one take them as input.
  eventRestaurantDatas = ReadRestaurantDefinitions(kEventRestaurants, DefinitionSources::GetEventRestaurantData);

  if (dataPath.empty()) {
    engine::Log::Error("EventDataController: LoadData on a copy that is not the store");
    return;
  }
  // The callback fits the record it is handed to today's definitions, adding states for
  // restaurants and levels that have appeared since it was written.
  std::optional<GameData> stored = File().Load([this](GameData& record) {
    record.UpdateGameData(itemsData, eventRestaurantDatas, LevelDataController::LoadAllEventsLevels());
  });
  if (stored) gameData = std::move(*stored);
  else ResetData();
}

RecordFile EventDataController::File() const { return RecordFile(dataPath, kEventRecordFile); }

void EventDataController::ResetData() {
  // Chest progress lies outside the record, so replacing gameData alone would leave last week's
  // chests marked as taken. The value -1 is also what HasRestaurantRewarded reads for a key that
  // was not stored.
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
  File().Write(gameData);
}

// ---- restaurants and levels ----

RestaurantQueries EventDataController::Restaurants() const {
  // Built at each call, so it works with currentChapter as it is at that moment; don't keep one
  // across a change of chapter.
  return RestaurantQueries(eventRestaurantDatas, currentChapter, kEventRestaurants);
}

// Not const, because the helper is given the record itself, and even reading a level state can add
// an entry to it. The methods that go through here are non-const for the same reason.
RestaurantProgress EventDataController::Progress() {
  return RestaurantProgress(eventRestaurantDatas, currentChapter, kEventRestaurants, gameData);
}

const RestaurantData* EventDataController::GetRestaurantById(int id) const {
  return Restaurants().GetRestaurantById(id);
}

std::optional<std::string> EventDataController::GetGamePlayScene(int chapter) const {
  return Restaurants().GetGamePlayScene(chapter);
}

std::vector<int> EventDataController::GetLevelProgressUnlock(int chapter) const {
  return Restaurants().GetLevelProgressUnlock(chapter);
}

int EventDataController::GetTotalLevelsPerRestaurant(int chapter) const {
  return Restaurants().GetTotalLevelsPerRestaurant(chapter);
}

void EventDataController::SetLevelState(int chapter, int levelId, int value) {
  gameData.SetLevelState(chapter, levelId, value);
  SaveData();
}

int EventDataController::GetNextLevel(int chapter) { return Progress().GetNextLevel(chapter); }

int EventDataController::GetHighestLevel(int chapter) { return Progress().GetHighestLevel(chapter); }

// An event level's key: its definition read afresh, against the event record.
bool EventDataController::IsKeyGranted(int chapter, int levelId) {
  // A level that needs key 3 is not granted at state 2. A level the record lacks reads as 0 and
  // gains an entry in memory, which reaches the file with the next save.
  return GetLevelState(chapter, levelId) >= LevelDataController::GetEventLevelData(chapter, levelId).key;
}

int EventDataController::GetFocusKeyLevel(int chapter) {
  // The walk over the levels belongs to the shared helper; this store supplies only its own test
  // for a granted key.
  return Progress().GetFocusKeyLevel(chapter, [this](int c, int level) { return IsKeyGranted(c, level); });
}

int EventDataController::GetRestaurantKeyGranted(int chapterId) {
  return Progress().GetRestaurantKeyGranted(chapterId, [this](int c, int level) { return IsKeyGranted(c, level); });
}

int EventDataController::GetTotalKeyGranted() {
  int total = 0;
  for (const RestaurantData& restaurant : eventRestaurantDatas) total += GetRestaurantKeyGranted(restaurant.id);
  return total;
}

bool EventDataController::HasRestaurantRewarded(int chapterId, int _progress) const {
  // An exact match, not a minimum: with 2 stored, asking for 2 gives true and asking for 1 gives
  // false.
  return engine::Prefs::GetInt(RewardProgressKey(chapterId), -1) == _progress;
}

void EventDataController::SetRestaurantRewarded(int chapterId, int progress) {
  engine::Prefs::SetInt(RewardProgressKey(chapterId), progress);
}

// ---- the current event restaurant ----

void EventDataController::SetMachineLevel(int machineId, int level) {
  gameData.SetMachineState(machineId, level);
  SaveData();
}

// The station and ingredient queries from here on take no chapter and rely on currentChapter, so
// it has to be set before they are asked.
int EventDataController::GetMachineCount(int machineId) const { return Restaurants().GetMachineCount(machineId); }

std::string EventDataController::GetMachineName(int machineId) const { return Restaurants().GetMachineName(machineId); }

std::string EventDataController::GetIngredientName(int ingredientId) const {
  return Restaurants().GetIngredientName(ingredientId);
}

float EventDataController::GetMachineWorkTime(int machineId, bool ignoreNoobMode) const {
  return Restaurants().GetMachineWorkTime(machineId, ignoreNoobMode);
}

int EventDataController::GetIngredientValue(int ingredientId) const {
  return Restaurants().GetIngredientValue(ingredientId);
}

int EventDataController::GetFoodValue(const std::vector<int>& ingredientIds) const {
  return Restaurants().GetFoodValue(ingredientIds);
}

bool EventDataController::IsMachineUnlocked(int machineId, int currentLevel) {
  return Progress().IsMachineUnlocked(machineId, currentLevel);
}

bool EventDataController::IsIngredientUnlocked(int ingredientId, int currentLevel) {
  return Progress().IsIngredientUnlocked(ingredientId, currentLevel);
}
