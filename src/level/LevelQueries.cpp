/*
 * Answers level objects' questions from the data singletons, with a fallback when one is missing.
 * The unlock, level and count functions go through Ask, which picks the event store or the data
 * hub and runs one query on it. Unlock queries also pass the current level id. ForLevel turns an
 * upgrade level into a list entry through LevelIndex.
 */
#include "level/LevelQueries.h"

#include <algorithm>

#include "data/DataController.h"
#include "data/EventDataController.h"
#include "data/LevelDataController.h"
#include "engine/Log.h"

namespace levelquery {

namespace {

DataController* Hub() {
  DataController* hub = DataController::Instance();
  if (!hub) engine::Log::Warning("Level: no DataController, station and ingredient data read as locked");
  return hub;
}

EventDataController* EventHub() {
  EventDataController* hub = EventDataController::Instance();
  if (!hub) engine::Log::Warning("Level: no EventDataController, event station data read as locked");
  return hub;
}

}  // namespace

int CurrentLevelId() {
  LevelDataController* levels = LevelDataController::Instance();
  if (!levels || !levels->currentLevel) return 1;
  return levels->currentLevel->id;
}

int CurrentConditionType() {
  LevelDataController* levels = LevelDataController::Instance();
  if (!levels || !levels->currentLevel) return 0;
  return levels->currentLevel->ConditionType();
}

// The same question to the event restaurants' store or to the data hub.
template <class T, class Query>
T Ask(bool isEvent, T fallback, Query query) {
  // The query is a generic lambda, so the two stores need only methods of the same name and no
  // common base class.
  if (isEvent) {
    EventDataController* hub = EventHub();
    return hub ? query(*hub) : fallback;
  }
  DataController* hub = Hub();
  return hub ? query(*hub) : fallback;
}

bool IsMachineUnlocked(bool isEvent, int machineId) {
  return Ask(isEvent, false, [machineId](auto& hub) { return hub.IsMachineUnlocked(machineId, CurrentLevelId()); });
}

int GetMachineLevel(bool isEvent, int machineId) {
  return Ask(isEvent, 1, [machineId](auto& hub) { return hub.GetMachineLevel(machineId); });
}

int GetMachineCount(bool isEvent, int machineId) {
  return Ask(isEvent, 0, [machineId](auto& hub) { return hub.GetMachineCount(machineId); });
}

bool IsIngredientUnlocked(bool isEvent, int ingredientId) {
  return Ask(isEvent, false,
             [ingredientId](auto& hub) { return hub.IsIngredientUnlocked(ingredientId, CurrentLevelId()); });
}

int GetIngredientLevel(bool isEvent, int ingredientId) {
  return Ask(isEvent, 1, [ingredientId](auto& hub) { return hub.GetIngredientLevel(ingredientId); });
}

int LevelIndex(int level, size_t count) {
  // The empty list has to be caught first, because clamp is undefined when its upper bound, here
  // -1, is below the lower one.
  if (count == 0) return -1;
  // With three entries, level 1 gives 0, level 5 gives 2 and level 0 gives 0.
  return std::clamp(level - 1, 0, static_cast<int>(count) - 1);
}

const std::string& ForLevel(const std::vector<std::string>& perLevel, int level) {
  // Static, so the returned reference outlives the call. A reference to an entry lasts only as
  // long as the caller's list.
  static const std::string none;
  const int i = LevelIndex(level, perLevel.size());
  return i < 0 ? none : perLevel[static_cast<size_t>(i)];
}

bool IsItemActive(int itemId) {
  LevelDataController* levels = LevelDataController::Instance();
  return levels && levels->CheckItemActive(itemId);
}

}  // namespace levelquery
