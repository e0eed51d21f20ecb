#include "app/PlayLevel.h"

#include <charconv>
#include <optional>

#include "app/SceneController.h"
#include "data/DataController.h"
#include "data/EventDataController.h"
#include "data/LevelDataController.h"
#include "engine/Log.h"
#include "menu/LevelStart.h"
#include "engine/Scene.h"

namespace app {

namespace {

constexpr int kFirstEventChapter = 51;

bool ParsePositive(const std::string& text, int& out) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size() && out > 0;
}

}  // namespace

bool ParseChapterLevel(const std::string& text, int& chapter, int& level) {
  const size_t cut = text.find('_');
  if (cut == std::string::npos) return false;
  return ParsePositive(text.substr(0, cut), chapter) && ParsePositive(text.substr(cut + 1), level);
}

bool StartLevel(int chapter, int level) {
  DataController* hub = DataController::Instance();
  LevelDataController* levels = LevelDataController::Instance();
  EventDataController* events = EventDataController::Instance();
  const std::string name = std::to_string(chapter) + "_" + std::to_string(level);
  if (!hub || !levels || !events) {
    engine::Log::Error("PlayLevel: the run's data services are missing; level " + name + " cannot start");
    return false;
  }
  // The scene playing next reads the current level: it changes only with a
  // scene change that will be accepted, and a refused start touches nothing.
  SceneController* scenes = SceneController::Instance();
  if (scenes && scenes->isLoading()) {
    engine::Log::Warning("PlayLevel: level " + name + " is not started; another scene is still loading");
    return false;
  }
  hub->firstOpen = true;
  hub->LoadLocalData();
  hub->PrepareRun();

  const bool isEvent = chapter >= kFirstEventChapter;
  std::optional<std::string> scene;
  if (isEvent) {
    if (!events->GetRestaurantById(chapter) || level > events->GetTotalLevelsPerRestaurant(chapter)) {
      engine::Log::Error("PlayLevel: event restaurant " + std::to_string(chapter) + " has no level " + name);
      return false;
    }
    scene = events->GetGamePlayScene(chapter);
  } else {
    if (!hub->GetRestaurantById(chapter) || level > hub->GetTotalLevelsPerRestaurant(chapter)) {
      engine::Log::Error("PlayLevel: restaurant " + std::to_string(chapter) + " has no level " + name);
      return false;
    }
    scene = levelstart::ChooseScene(chapter, level);
  }
  if (!scene || !engine::SceneManager::SceneExists(*scene)) {
    engine::Log::Error("PlayLevel: no play scene for level " + name + (scene ? " (\"" + *scene + "\")" : ""));
    return false;
  }
  if (isEvent) {
    events->currentChapter = chapter;
    levels->currentLevel = LevelDataController::GetEventLevelData(chapter, level);
  } else {
    hub->currentChapter = chapter;
    levels->LoadLevel(chapter, level);
  }
  engine::Log::Info("PlayLevel: level " + name + " in \"" + *scene + "\"");
  if (scenes) scenes->LoadScene(*scene, true);
  else engine::SceneManager::LoadScene(*scene);
  return true;
}

}  // namespace app
