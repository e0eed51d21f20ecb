// One level's definition ("LevelsData/level_<chapter>_<id>"): objective, limit,
// condition, waves and customers, each given once per pass through the
// restaurant (entry min(state, 2), state = the level's wins in the record).
#pragma once
#include <string>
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
  TV_FIELDS(LevelData, chapter, id, key, objectiveType, objective, limitType, limit, conditionType, experiences,
            waves, foodSpawnPercents, customerSpeed, customerIntervals, customerWaitTime)

  // The state reached grants the restaurant key.
  bool IsKeyGranted() const;
  // The key came with the last win.
  bool IsJustGrantKey() const;

 private:
  int State() const;
};
