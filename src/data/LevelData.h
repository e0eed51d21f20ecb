// One level's definition ("LevelsData/level_<chapter>_<id>"): objective, limit,
// condition, waves and customers, each given once per pass through the
// restaurant. The getters answer the entry of the current pass, min(state, 2),
// where state is the level's number of wins in the data hub's player record
// (event levels too).
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/Fields.h"

struct LevelData {
  int chapter = 1;
  int id = 1;
  int key = 1;
  std::vector<int> objectiveType = {1, 1, 1};
  std::vector<int> objective = {10, 10, 10};
  std::vector<int> limitType = {1, 1, 1};
  std::vector<int> limit = {10, 10, 10};
  std::vector<int> conditionType = {1, 1, 1};
  std::vector<int> experiences = {50, 50, 50};
  std::vector<std::string> waves;
  std::vector<std::string> foodSpawnPercents;
  std::vector<float> customerSpeed = {0, 0, 0};
  std::vector<int> customerIntervals = {5, 5, 4};
  std::vector<int> customerWaitTime = {30, 30, 30};
  TV_FIELDS(LevelData, chapter, id, key, objectiveType, objective, limitType, limit, conditionType, experiences, waves,
            foodSpawnPercents, customerSpeed, customerIntervals, customerWaitTime)

  // Reads a definition text named `name` (for the log). The chapter and id
  // given stand where the text has none. A text that is not a JSON object
  // yields the defaults; a field of the wrong kind, a short array or a value out
  // of range is logged and that field keeps its default, so a faulty definition
  // is still playable.
  static LevelData Read(std::string_view text, const std::string& name, int chapter, int id);

  // 1 gold, 2 hearts, 3 dishes.
  int ObjectiveType() const;
  int Objective() const;
  // 1 seconds, 2 customers.
  int LimitType() const;
  int Limit() const;
  // 1 no burned food, 2 no thrown food, 3 no customer left unserved, else none.
  int ConditionType() const;
  int GetRewardExperience() const;
  std::string GetCurrentWave() const;
  std::string GetFoodSpawnPercent() const;
  float GetCustomerSpeed() const;
  int GetCustomerAppearInterval() const;
  // Patience in seconds, 5 less at difficulty tier 1 and 5 more at tier -1.
  int GetCustomerWaitTime() const;

  // The state reached grants the restaurant key.
  bool IsKeyGranted() const;
  // The key came with the last win.
  bool IsJustGrantKey() const;

 private:
  int State() const;
  int Pass() const;
};
