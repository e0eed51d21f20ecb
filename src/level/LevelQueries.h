// What level objects ask of the data hub about the level being played: the
// current level id, and the unlocks, upgrade levels and counts of station
// kinds and ingredients, from the event restaurants' store when the object
// belongs to an event restaurant. A missing hub answers the defaults of a
// fresh record (locked, level 1, no units) with a log line.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace levelquery {

// The id of the level being played; 1 when none is loaded.
int CurrentLevelId();
// The condition type of the level being played; 0 (none) when none is loaded.
int CurrentConditionType();

bool IsMachineUnlocked(bool isEvent, int machineId);
int GetMachineLevel(bool isEvent, int machineId);
int GetMachineCount(bool isEvent, int machineId);
bool IsIngredientUnlocked(bool isEvent, int ingredientId);
int GetIngredientLevel(bool isEvent, int ingredientId);

// Entry level - 1 of a per-level list, kept inside the list; -1 for an empty list.
int LevelIndex(int level, size_t count);
// The entry for an upgrade level, or "" for an empty list.
const std::string& ForLevel(const std::vector<std::string>& perLevel, int level);

// The booster armed for this level (checked at each decision, never cached).
bool IsItemActive(int itemId);

}  // namespace levelquery
