/*
 * Measures how far two player records have come and ranks them without weighing one figure against
 * another. Totals puts seven figures in a fixed order, some of them summed over the record's
 * lists, and CompareData walks both arrays by index.
 */
#include "data/DatabaseClient.h"

#include <array>

bool DatabaseClient::isNull = false;

namespace {

std::array<long long, 7> Totals(const GameData& d) {
  return {d.xp,
          d.gold,
          d.ruby,
          DatabaseClient::GetTotalItem(d),
          DatabaseClient::GetTotalStars(d),
          DatabaseClient::GetTotalIngredientLevels(d),
          DatabaseClient::GetTotalMachineLevels(d)};
}

template <class List, class Field>
int Sum(const List& list, Field field) {
  int total = 0;
  for (const auto& entry : list) total += entry.*field;
  return total;
}

}  // namespace

int DatabaseClient::GetTotalItem(const ::GameData& data) { return Sum(data.itemStates, &ItemState::quantity); }
int DatabaseClient::GetTotalStars(const ::GameData& data) { return Sum(data.levelStates, &LevelState::level); }
int DatabaseClient::GetTotalIngredientLevels(const ::GameData& data) {
  return Sum(data.ingredientStates, &IngredientState::level);
}
int DatabaseClient::GetTotalMachineLevels(const ::GameData& data) {
  return Sum(data.machineStates, &MachineState::level);
}

int DatabaseClient::CompareData(const ::GameData& other) const {
  const auto mine = Totals(GameData);
  const auto theirs = Totals(other);
  bool otherAhead = true;
  bool thisAhead = true;
  // One lower figure clears a flag for good. With 900 gold against 500 but less xp, both flags
  // fall and the result is 0. Equal records keep both, and testing otherAhead first makes that -1.
  for (size_t i = 0; i < mine.size(); ++i) {
    if (theirs[i] < mine[i]) otherAhead = false;
    if (mine[i] < theirs[i]) thisAhead = false;
  }
  if (otherAhead) return -1;
  if (thisAhead) return 1;
  return 0;
}
