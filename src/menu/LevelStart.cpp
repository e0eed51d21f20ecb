/*
 * Decides which scene a level opens in by looking it up in a fixed table of tutorial levels.
 * ChooseScene starts from the restaurant's play scene and replaces it only when the level is in
 * the table, DataController still answers yes for its tutorial id and the tutorial scene exists.
 * TutorialId and TutorialScene share the same lookup, so a level outside the table has neither an
 * id nor a scene.
 */
#include "menu/LevelStart.h"

#include <array>

#include "data/DataController.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace levelstart {

namespace {

// Serves both as the item handed out and as the key of its free claim.
constexpr int kPudding = 101000;
constexpr int kPuddingGift = 3;

struct Tutorial {
  int chapter, level;
  const char* scene;
};

// In the order they are tested; only the level being started is looked up.
constexpr std::array<Tutorial, 37> kTutorials = {{
    {14, 1, "Restaurant11_1"},  {14, 3, "Restaurant11_2"}, {15, 1, "Restaurant12_1"}, {15, 5, "Restaurant12_2"},
    {15, 18, "Restaurant12_3"}, {16, 1, "Restaurant13_1"}, {17, 1, "Restaurant14_1"}, {5, 1, "Restaurant7_1"},
    {5, 5, "Restaurant7_2"},    {5, 15, "Restaurant7_3"},  {6, 1, "Restaurant8_1"},   {6, 5, "Restaurant8_2"},
    {6, 15, "Restaurant8_4"},   {7, 1, "Restaurant9_1"},   {7, 8, "Restaurant9_2"},   {7, 30, "Restaurant9_3"},
    {8, 1, "Restaurant10_1"},   {8, 5, "Restaurant10_2"},  {9, 1, "Restaurant2_1"},   {9, 3, "Restaurant2_2"},
    {10, 1, "Restaurant3_1"},   {10, 5, "Restaurant3_2"},  {10, 11, "Restaurant3_3"}, {11, 1, "Restaurant4_1"},
    {11, 3, "Restaurant4_2"},   {12, 1, "Restaurant5_1"},  {12, 8, "Restaurant5_2"},  {13, 1, "Restaurant6_1"},
    {2, 1, "Restaurant16_1"},   {2, 5, "Restaurant16_2"},  {3, 1, "Restaurant17_1"},  {3, 16, "Restaurant17_2"},
    {4, 1, "Restaurant18_1"},   {4, 21, "Restaurant18_2"}, {1, 8, "Restaurant1_2"},   {1, 10, "Restaurant1_3"},
    {1, 13, "Restaurant1_4"},
}};

// Linear search; the pointer leads into the constant table and stays valid, null means no
// tutorial.
const Tutorial* Find(int chapter, int levelId) {
  for (const Tutorial& t : kTutorials)
    if (t.chapter == chapter && t.level == levelId) return &t;
  return nullptr;
}

}  // namespace

// Chapter 14, level 1 gives "1111" + "14" + "1", so 1111141.
std::optional<int> TutorialId(int chapter, int levelId) {
  if (!Find(chapter, levelId)) return std::nullopt;
  return std::stoi("1111" + std::to_string(chapter) + std::to_string(levelId));
}

std::optional<std::string> TutorialScene(int chapter, int levelId) {
  if (const Tutorial* t = Find(chapter, levelId)) return std::string(t->scene);
  return std::nullopt;
}

std::optional<std::string> ChooseScene(int chapter, int levelId) {
  DataController* hub = DataController::Instance();
  std::optional<std::string> scene = hub->GetGamePlayScene(chapter);
  const Tutorial* tutorial = Find(chapter, levelId);
  // The table test comes first, so the id is dereferenced only when it has a value.
  if (!tutorial || !hub->HasRestaurantTutorial(*TutorialId(chapter, levelId))) return scene;
  if (chapter == 1 && levelId == 13) {
    // A used claim skips the tutorial altogether and starts normal play.
    if (hub->HasClaimFree(kPudding)) return scene;
    if (hub->IsUnlimitedEnergy() || hub->Energy() >= 1) {
      hub->AddItem(kPudding, kPuddingGift);
      hub->ClaimFree(kPudding);
      hub->SaveData(true);
    }
  }
  if (!engine::SceneManager::SceneExists(tutorial->scene)) {
    engine::Log::Warning(std::string("Level ") + std::to_string(chapter) + "_" + std::to_string(levelId) +
                         ": tutorial scene \"" + tutorial->scene + "\" is not shipped; the play scene stands in");
    return scene;
  }
  return std::string(tutorial->scene);
}

}  // namespace levelstart
