/*
 * Reads numbered restaurant definitions into a list and answers questions about the current
 * restaurant, level progress and what is unlocked. Current-restaurant queries go through
 * CurrentRestaurant, which looks currentChapter_ up as an id and logs a miss. Station and
 * ingredient figures come from RestaurantData, with a tier adjustment for work time and food value
 * where the kind asks for it. Progress scans the level states in the record, and UnlockLevel turns
 * them into the one number that stations and ingredients are tested against.
 */
#include "data/RestaurantQueries.h"

#include <algorithm>
#include <cctype>

#include "data/PlayerClassifyController.h"
#include "engine/Fields.h"
#include "engine/Log.h"

namespace {

// For a noun that opens a log line.
std::string Capitalised(const char* noun) {
  std::string text(noun);
  if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  return text;
}

// The current restaurant's answer; the fallback when there is none.
template <class Result, class Answer>
Result AskCurrent(const RestaurantQueries& queries, const char* query, Result fallback, Answer answer) {
  const RestaurantData* restaurant = queries.CurrentRestaurant(query);
  return restaurant ? answer(*restaurant) : fallback;
}

int PlayerTier() {
  if (PlayerClassifyController* classify = PlayerClassifyController::Instance()) return classify->GetPlayerTier();
  return 0;
}

}  // namespace

std::vector<RestaurantData> ReadRestaurantDefinitions(const RestaurantKind& kind, const RestaurantSource& source) {
  std::vector<RestaurantData> restaurants;
  for (int n = kind.firstNumber;; ++n) {
    const std::string key = "res_config_" + std::to_string(n);
    std::optional<std::string> text = source(key);
    // Numbering must run without gaps: a missing or too short text ends the list, and no error is
    // logged for it.
    if (!text || text->size() < kind.shortestText) break;
    RestaurantData restaurant;
    std::string error;
    if (!engine::TryFromJsonText(*text, restaurant, &error)) {
      engine::Log::Error(Capitalised(kind.noun) + " definition \"" + key + "\" does not read (" + error + "); the " +
                         kind.listName + " ends before it");
      // Later definitions are not tried, so the list stays an unbroken run from firstNumber.
      break;
    }
    restaurants.push_back(std::move(restaurant));
    // Unlike shortestText, this limit is tested after the push: a text below it is kept as the
    // last entry.
    if (text->size() < kind.lastTextBelow) break;
  }
  return restaurants;
}

// ---- the definitions ----

const RestaurantData* RestaurantQueries::GetRestaurantById(int id) const {
  for (const RestaurantData& restaurant : restaurants_)
    if (restaurant.id == id) return &restaurant;
  return nullptr;
}

std::optional<std::string> RestaurantQueries::GetGamePlayScene(int chapter) const {
  const RestaurantData* restaurant = GetRestaurantById(chapter);
  if (!restaurant) return std::nullopt;
  return restaurant->sceneName;
}

std::vector<int> RestaurantQueries::GetLevelProgressUnlock(int chapter) const {
  const RestaurantData* restaurant = GetRestaurantById(chapter);
  if (!restaurant) {
    engine::Log::Error(std::string("GetLevelProgressUnlock: no ") + kind_.noun + " " + std::to_string(chapter));
    return {};
  }
  return restaurant->levelProgressLock;
}

int RestaurantQueries::GetTotalLevelsPerRestaurant(int chapter) const {
  const RestaurantData* restaurant = GetRestaurantById(chapter);
  if (!restaurant) {
    // The kind decides only whether a miss is logged; the fallback count is returned either way.
    if (kind_.unknownIsError)
      engine::Log::Error(std::string("GetTotalLevelsPerRestaurant: no ") + kind_.noun + " " + std::to_string(chapter));
    return kind_.fallbackLevelCount;
  }
  if (restaurant->levelProgressLock.empty()) {
    engine::Log::Error(Capitalised(kind_.noun) + " " + std::to_string(chapter) +
                       " has no levelProgressLock; counted as " + std::to_string(kind_.fallbackLevelCount) + " levels");
    return kind_.fallbackLevelCount;
  }
  // The last entry doubles as the level count: 10, 20 and 40 mean 40 levels.
  return restaurant->levelProgressLock.back();
}

// ---- the current restaurant ----

const RestaurantData* RestaurantQueries::CurrentRestaurant(const char* query) const {
  const RestaurantData* restaurant = GetRestaurantById(currentChapter_);
  if (!restaurant)
    engine::Log::Error(std::string(query) + ": no current " + kind_.noun + " (currentChapter " +
                       std::to_string(currentChapter_) + ")");
  return restaurant;
}

int RestaurantQueries::GetMachineCount(int machineId) const {
  return AskCurrent(*this, "GetMachineCount", 0, [&](const RestaurantData& r) { return r.GetMachineCount(machineId); });
}

std::string RestaurantQueries::GetMachineName(int machineId) const {
  return AskCurrent(*this, "GetMachineName", std::string(),
                    [&](const RestaurantData& r) { return r.GetMachineName(machineId); });
}

float RestaurantQueries::GetMachineWorkTime(int machineId, bool ignoreNoobMode) const {
  const RestaurantData* restaurant = CurrentRestaurant("GetMachineWorkTime");
  if (!restaurant) return 0;
  float time = restaurant->GetWorkTime(machineId);
  // Tier -1 shortens the time and tier 1 lengthens it: 10 becomes 7 or 11.5. ignoreNoobMode
  // switches off both.
  if (!kind_.tierScaled || ignoreNoobMode) return time;
  int tier = PlayerTier();
  if (tier == -1) return time * 0.7f;
  if (tier == 1) return time * 1.15f;
  return time;
}

int RestaurantQueries::GetIngredientValue(int ingredientId) const {
  return AskCurrent(*this, "GetIngredientValue", 0,
                    [&](const RestaurantData& r) { return r.GetCurrentIngredientValue(ingredientId); });
}

std::string RestaurantQueries::GetIngredientName(int ingredientId) const {
  return AskCurrent(*this, "GetIngredientName", std::string(),
                    [&](const RestaurantData& r) { return r.GetIngredientName(ingredientId); });
}

int RestaurantQueries::GetFoodValue(const std::vector<int>& ingredientIds) const {
  int sum = 0;
  for (int id : ingredientIds) sum += GetIngredientValue(id);
  // Scaled once on the sum and then cut to a whole number: three ingredients worth 5 give 22,
  // where scaling each would give 21.
  if (kind_.tierScaled && PlayerTier() == -1) return static_cast<int>(static_cast<float>(sum) * 1.5f);
  return sum;
}

// ---- progress through the levels ----

int RestaurantProgress::GetNextLevel(int chapter) {
  int total = GetTotalLevelsPerRestaurant(chapter);
  if (total < 1) return 1;
  // The last level's state tells how many passes are complete. States 1, 1, 0, 0 give level 3;
  // once all are 1 the answer is level 1 again, and 2, 1, 1 then gives level 2. The last level
  // matches its own state, so the search ends there at the latest.
  int lastState = record_.GetLevelState(chapter, total);
  for (int level = 1; level <= total; ++level)
    if (record_.GetLevelState(chapter, level) <= lastState) return level;
  return 1;
}

int RestaurantProgress::GetHighestLevel(int chapter) {
  int total = GetTotalLevelsPerRestaurant(chapter);
  // Searched from the top, so gaps in the states below do not matter; with nothing above 0 the
  // answer is 1.
  for (int level = total; level >= 1; --level)
    if (record_.GetLevelState(chapter, level) > 0) return level;
  return 1;
}

int RestaurantProgress::GetFocusKeyLevel(int chapter, const KeyGranted& granted) {
  int total = GetTotalLevelsPerRestaurant(chapter);
  if (total < 1) return 1;
  for (int level = 1; level <= total; ++level)
    if (!granted(chapter, level)) return level;
  // With all keys granted, the focus falls back to level progress.
  return GetNextLevel(chapter);
}

int RestaurantProgress::GetRestaurantKeyGranted(int chapterId, const KeyGranted& granted) {
  int total = GetTotalLevelsPerRestaurant(chapterId);
  int count = 0;
  for (int level = 1; level <= total; ++level)
    if (granted(chapterId, level)) ++count;
  return count;
}

// ---- unlocks ----

int RestaurantProgress::UnlockLevel(int currentLevel) {
  // During the first pass the highest level trails the next one: states 1, 1, 0 give 2 and 3. When
  // all of 40 levels are at 1, highest is 40 and next is 1, so highest becomes 41. The test for
  // highest above 1 is needed because an untouched restaurant gives 1 for both and would otherwise
  // open in full.
  int highest = GetHighestLevel(currentChapter_);
  int next = GetNextLevel(currentChapter_);
  // Once the first pass through the restaurant is complete everything is open.
  if (highest >= next && highest > 1) highest = GetTotalLevelsPerRestaurant(currentChapter_) + 1;
  // Lets a level count before it has a state: highest 2 with currentLevel 3 gives 3.
  return std::max(highest, currentLevel);
}

template <class Part>
bool RestaurantProgress::Opens(const Part* part, const char* query, const char* partName, int id, int currentLevel) {
  // Shared by stations and ingredients; a part the restaurant lacks counts as locked.
  if (!part) {
    engine::Log::Error(std::string(query) + ": " + kind_.noun + " " + std::to_string(currentChapter_) + " has no " +
                       partName + " " + std::to_string(id));
    return false;
  }
  return part->IsUnlocked(UnlockLevel(currentLevel));
}

bool RestaurantProgress::IsMachineUnlocked(int machineId, int currentLevel) {
  const RestaurantData* restaurant = CurrentRestaurant("IsMachineUnlocked");
  return restaurant &&
         Opens(restaurant->GetMachine(machineId), "IsMachineUnlocked", "station", machineId, currentLevel);
}

bool RestaurantProgress::IsIngredientUnlocked(int ingredientId, int currentLevel) {
  const RestaurantData* restaurant = CurrentRestaurant("IsIngredientUnlocked");
  // As for stations, a missing restaurant means locked, and CurrentRestaurant has already logged
  // it.
  return restaurant && Opens(restaurant->GetIngredient(ingredientId), "IsIngredientUnlocked", "ingredient",
                             ingredientId, currentLevel);
}
