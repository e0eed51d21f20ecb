/*
 * Turns a chapter and a level into a running play scene. The text is parsed strictly; StartLevel
 * then checks the services and the scene controller, prepares the run, looks the level up in the
 * restaurant data and finds its scene. The current level changes only after all these checks, just
 * before the scene load. Each refusal logs its reason and returns false, and the ranges named in
 * those messages come from the loaded data.
 */
#include "app/PlayLevel.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <vector>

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

// The parse stops at the first character that is not a digit, so the end test refuses "12a". Empty
// text, a leading space or plus, zero, negative and overflowing numbers are refused too. `out` may
// have been written even when the result is false.
bool ParsePositive(const std::string& text, int& out) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size() && out > 0;
}

// "1 to 17", "51 and 52", "1, 3 and 5 to 9": the ids of the restaurants there are.
std::string IdList(const std::vector<RestaurantData>& restaurants) {
  std::vector<int> ids;
  for (const RestaurantData& restaurant : restaurants) ids.push_back(restaurant.id);
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  std::vector<std::string> runs;
  // Each pass takes one run of consecutive ids, i to j. Three or more become "a to b", shorter
  // runs are listed singly: 1, 3, 5, 6, 7 gives "1", "3" and "5 to 7", joined as "1, 3 and 5 to
  // 7".
  for (size_t i = 0; i < ids.size();) {
    size_t j = i;
    while (j + 1 < ids.size() && ids[j + 1] == ids[j] + 1) ++j;
    if (j >= i + 2) runs.push_back(std::to_string(ids[i]) + " to " + std::to_string(ids[j]));
    else
      for (size_t k = i; k <= j; ++k) runs.push_back(std::to_string(ids[k]));
    i = j + 1;
  }
  if (runs.empty()) return "none";
  std::string text = runs.front();
  for (size_t k = 1; k < runs.size(); ++k) text += (k + 1 == runs.size() ? " and " : ", ") + runs[k];
  return text;
}

std::string NoSuchRestaurant(int chapter, const DataController& hub, const EventDataController& events) {
  return "PlayLevel: there is no restaurant " + std::to_string(chapter) + "; the restaurants are " +
         IdList(hub.RestaurantDatas()) + " and the event restaurants " + IdList(events.EventRestaurantDatas());
}

std::string NoSuchLevel(const std::string& noun, int chapter, const std::string& name, int levelCount) {
  return "PlayLevel: " + noun + " " + std::to_string(chapter) + " has no level " + name + "; its levels are 1 to " +
         std::to_string(levelCount);
}

}  // namespace

bool ParseChapterLevel(const std::string& text, int& chapter, int& level) {
  const size_t cut = text.find('_');
  if (cut == std::string::npos) return false;
  // Only the first underscore splits, so "1_2_3" leaves "2_3" for the level and fails. The chapter
  // may already be set when the level is refused.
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

  // Chapter 50 is still looked up in the hub, 51 in the event data.
  const bool isEvent = chapter >= kFirstEventChapter;
  std::optional<std::string> scene;
  if (isEvent) {
    if (!events->GetRestaurantById(chapter)) {
      engine::Log::Error(NoSuchRestaurant(chapter, *hub, *events));
      return false;
    }
    // Only the upper bound is tested, here and in the other branch. ParseChapterLevel keeps out
    // numbers below 1; any other caller has to do the same.
    if (level > events->GetTotalLevelsPerRestaurant(chapter)) {
      engine::Log::Error(NoSuchLevel("event restaurant", chapter, name, events->GetTotalLevelsPerRestaurant(chapter)));
      return false;
    }
    scene = events->GetGamePlayScene(chapter);
  } else {
    if (!hub->GetRestaurantById(chapter)) {
      engine::Log::Error(NoSuchRestaurant(chapter, *hub, *events));
      return false;
    }
    if (level > hub->GetTotalLevelsPerRestaurant(chapter)) {
      engine::Log::Error(NoSuchLevel("restaurant", chapter, name, hub->GetTotalLevelsPerRestaurant(chapter)));
      return false;
    }
    scene = levelstart::ChooseScene(chapter, level);
  }
  // A missing scene name and a name with no scene behind it are both refused here, the last check
  // before the current level changes.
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
  // The scene controller is optional: without one the engine loads the scene directly.
  if (scenes) scenes->LoadScene(*scene, true);
  else engine::SceneManager::LoadScene(*scene);
  return true;
}

}  // namespace app
