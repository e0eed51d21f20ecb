/*
 * Takes a snapshot of the level being played from two singletons and builds its names from it.
 */
#include "level/PlayedLevel.h"

#include "data/DataController.h"
#include "data/LevelDataController.h"
#include "services/APIController.h"

PlayedLevel PlayedLevel::Current() {
  PlayedLevel level;
  DataController* hub = DataController::Instance();
  LevelDataController* levels = LevelDataController::Instance();
  // The chapter and id come first because GetLevelState needs both; whatever has no source keeps
  // its default.
  if (hub) level.chapter = hub->currentChapter;
  if (levels && levels->currentLevel) level.id = levels->currentLevel->id;
  if (hub) level.state = hub->GetLevelState(level.chapter, level.id);
  return level;
}

std::string PlayedLevel::Name() const { return APIController::LevelName(chapter, id, state); }

std::string PlayedLevel::TriesKey() const {
  // Chapter 2, level 13, state 0 gives "2.131".
  return std::to_string(chapter) + "." + std::to_string(id) + std::to_string(state + 1);
}
