#include "data/LevelDataController.h"

#include <algorithm>

#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "services/FirebaseServiceController.h"

TV_REGISTER_BEHAVIOUR(LevelDataController);

LevelDataController* LevelDataController::instance = nullptr;

LevelDataController::~LevelDataController() {
  if (instance == this) instance = nullptr;
}

void LevelDataController::Awake() {
  if (instance) return;
  instance = this;
  currentLevel.reset();
  lastestPassedLevel.reset();
  levelsData.clear();
  engine::Object::DontDestroyOnLoad(gameObject());
}

void LevelDataController::OnDestroy() {
  if (instance == this) instance = nullptr;
}

LevelData LevelDataController::ReadLevel(int chapter, int levelId) {
  std::string key = "level_" + std::to_string(chapter) + "_" + std::to_string(levelId);
  LevelData level;
  level.chapter = chapter;
  level.id = levelId;
  auto text = FirebaseServiceController::GetLevelData(key);
  if (!text) {
    engine::Log::Error("Level definition \"" + key + "\" is missing; using the defaults");
    return level;
  }
  LevelData parsed;
  std::string error;
  if (!engine::TryFromJsonText(*text, parsed, &error)) {
    engine::Log::Error("Level definition \"" + key + "\" does not read (" + error + "); using the defaults");
    return level;
  }
  return parsed;
}

void LevelDataController::LoadLevel(int chapter, int levelId) { currentLevel = ReadLevel(chapter, levelId); }

const LevelData& LevelDataController::GetLevelData(int chapter, int levelId) {
  for (const LevelData& level : levelsData)
    if (level.chapter == chapter && level.id == levelId) return level;
  levelsData.push_back(ReadLevel(chapter, levelId));
  return levelsData.back();
}

std::vector<LevelData> LevelDataController::LoadAllLevels() const {
  std::vector<LevelData> all;
  for (const std::string& name : engine::Assets::List("LevelsData")) {
    auto text = engine::Assets::ReadText("LevelsData/" + name);
    if (!text) continue;
    LevelData level;
    std::string error;
    if (!engine::TryFromJsonText(*text, level, &error)) {
      engine::Log::Error("Level definition \"LevelsData/" + name + "\" does not read (" + error + "); skipped");
      continue;
    }
    all.push_back(std::move(level));
  }
  return all;
}

void LevelDataController::RemoveItem(int id) {
  auto it = std::find(items.begin(), items.end(), id);
  if (it != items.end()) items.erase(it);
}

bool LevelDataController::CheckItemActive(int id) const {
  return std::find(items.begin(), items.end(), id) != items.end();
}
