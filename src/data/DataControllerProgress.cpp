// The hub's answers about levels, keys, restaurants, the current restaurant's
// stations and ingredients, dish values and the store version.
#include <algorithm>
#include <cmath>

#include "data/DataController.h"
#include "data/LevelData.h"
#include "data/LevelDataController.h"
#include "data/PlayerClassifyController.h"
#include "data/TextNumbers.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "level/Food.h"

namespace {
constexpr int kTesterKeys = 645;
}

// ---- levels and keys ----

int DataController::GetTotalLevelsPerRestaurant(int chapter) const {
  const RestaurantData* restaurant = GetRestaurantById(chapter);
  if (!restaurant) return 10;
  if (restaurant->levelProgressLock.empty()) {
    engine::Log::Error("Restaurant " + std::to_string(chapter) + " has no levelProgressLock; counted as 10 levels");
    return 10;
  }
  return restaurant->levelProgressLock.back();
}

std::vector<int> DataController::GetLevelProgressUnlock(int chapter) const {
  const RestaurantData* restaurant = GetRestaurantById(chapter);
  if (!restaurant) {
    engine::Log::Error("GetLevelProgressUnlock: no restaurant " + std::to_string(chapter));
    return {};
  }
  return restaurant->levelProgressLock;
}

int DataController::GetNextLevel(int chapter) {
  int total = GetTotalLevelsPerRestaurant(chapter);
  if (total < 1) return 1;
  int lastState = GetLevelState(chapter, total);
  for (int level = 1; level <= total; ++level)
    if (GetLevelState(chapter, level) <= lastState) return level;
  return 1;
}

int DataController::GetHighestLevel(int chapter) {
  int total = GetTotalLevelsPerRestaurant(chapter);
  for (int level = total; level >= 1; --level)
    if (GetLevelState(chapter, level) > 0) return level;
  return 1;
}

int DataController::GetFocusKeyLevel(int chapter) {
  int total = GetTotalLevelsPerRestaurant(chapter);
  if (total < 1) return 1;
  LevelDataController* levels = LevelDataController::Instance();
  if (levels)
    for (int level = 1; level <= total; ++level)
      if (!levels->GetLevelData(chapter, level).IsKeyGranted()) return level;
  return GetNextLevel(chapter);
}

int DataController::GetRestaurantKeyGranted(int chapterId) {
  LevelDataController* levels = LevelDataController::Instance();
  if (!levels) {
    engine::Log::Error("GetRestaurantKeyGranted: no LevelDataController");
    return 0;
  }
  int total = GetTotalLevelsPerRestaurant(chapterId);
  int granted = 0;
  for (int level = 1; level <= total; ++level)
    if (levels->GetLevelData(chapterId, level).IsKeyGranted()) ++granted;
  return granted;
}

int DataController::GetTotalKeyGranted() {
  if (IsTestUser()) return kTesterKeys;
  int total = 0;
  for (const RestaurantData& restaurant : restaurantDatas) total += GetRestaurantKeyGranted(restaurant.id);
  return total;
}

// ---- restaurants ----

const RestaurantData* DataController::GetRestaurantById(int id) const {
  for (const RestaurantData& restaurant : restaurantDatas)
    if (restaurant.id == id) return &restaurant;
  return nullptr;
}

bool DataController::IsRestaurantUnlocked(int id) {
  if (IsTestUser()) {
    isTester = true;
    return true;
  }
  const RestaurantData* restaurant = GetRestaurantById(id);
  if (!restaurant) return false;
  return GetTotalKeyGranted() >= restaurant->keyRequired;
}

int DataController::GetHighestRes() {
  // Restaurants open in order, so the count of open ones is the newest one's number.
  int open = 0;
  for (const RestaurantData& restaurant : restaurantDatas)
    if (IsRestaurantUnlocked(restaurant.id)) ++open;
  return open;
}

std::optional<std::string> DataController::GetGamePlayScene(int chapter) const {
  const RestaurantData* restaurant = GetRestaurantById(chapter);
  if (!restaurant) return std::nullopt;
  return restaurant->sceneName;
}

bool DataController::HasRestaurantRewarded(int chapterId) {
  if (!gameData.HasRestaurantRewarded(chapterId) &&
      engine::Prefs::GetInt("res_reward" + std::to_string(chapterId), 0) == 1)
    gameData.SetRestaurantRewarded(chapterId);
  return gameData.HasRestaurantRewarded(chapterId);
}

void DataController::SetRestaurantRewarded(int chapterId) {
  gameData.SetRestaurantRewarded(chapterId);
  SaveData(true);
}

// ---- the current restaurant ----

const RestaurantData* DataController::CurrentRestaurant(const char* query) const {
  const RestaurantData* restaurant = GetRestaurantById(currentChapter);
  if (!restaurant)
    engine::Log::Error(std::string(query) + ": no current restaurant (currentChapter " +
                       std::to_string(currentChapter) + ")");
  return restaurant;
}

int DataController::PlayerTier() const {
  if (PlayerClassifyController* classify = PlayerClassifyController::Instance()) return classify->GetPlayerTier();
  return 0;
}

int DataController::UnlockLevel(int currentLevel) {
  int highest = GetHighestLevel(currentChapter);
  int next = GetNextLevel(currentChapter);
  // Once the first pass through the restaurant is complete everything is open.
  if (highest >= next && highest > 1) highest = GetTotalLevelsPerRestaurant(currentChapter) + 1;
  return std::max(highest, currentLevel);
}

float DataController::GetMachineWorkTime(int machineId, bool ignoreNoobMode) const {
  const RestaurantData* restaurant = CurrentRestaurant("GetMachineWorkTime");
  if (!restaurant) return 0;
  float time = restaurant->GetWorkTime(machineId);
  if (ignoreNoobMode) return time;
  int tier = PlayerTier();
  if (tier == -1) return time * 0.7f;
  if (tier == 1) return time * 1.15f;
  return time;
}

float DataController::GetMachineNextLevelWorkTime(int machineId) const {
  const RestaurantData* restaurant = CurrentRestaurant("GetMachineNextLevelWorkTime");
  return restaurant ? restaurant->GetNextLevelWorkTime(machineId) : 0;
}

int DataController::GetMachineCount(int machineId) const {
  const RestaurantData* restaurant = CurrentRestaurant("GetMachineCount");
  return restaurant ? restaurant->GetMachineCount(machineId) : 0;
}

int DataController::GetNextLevelMachineCount(int machineId) const {
  const RestaurantData* restaurant = CurrentRestaurant("GetNextLevelMachineCount");
  return restaurant ? restaurant->GetNextLevelMachineCount(machineId) : 0;
}

std::string DataController::GetMachineName(int machineId) const {
  const RestaurantData* restaurant = CurrentRestaurant("GetMachineName");
  return restaurant ? restaurant->GetMachineName(machineId) : std::string();
}

int DataController::GetMachineUpgradeCost(int machineId) const {
  const RestaurantData* restaurant = CurrentRestaurant("GetMachineUpgradeCost");
  return restaurant ? restaurant->GetMachineUpgradeCost(machineId) : MachineData::MaxLevelPrice;
}

int DataController::GetMachineUpgradeExp(int machineId) const {
  const RestaurantData* restaurant = CurrentRestaurant("GetMachineUpgradeExp");
  return restaurant ? restaurant->GetMachineUpgradeExp(machineId) : 0;
}

bool DataController::IsMachineUnlocked(int machineId, int currentLevel) {
  const RestaurantData* restaurant = CurrentRestaurant("IsMachineUnlocked");
  if (!restaurant) return false;
  const MachineData* machine = restaurant->GetMachine(machineId);
  if (!machine) {
    engine::Log::Error("IsMachineUnlocked: restaurant " + std::to_string(currentChapter) + " has no station " +
                       std::to_string(machineId));
    return false;
  }
  return machine->IsUnlocked(UnlockLevel(currentLevel));
}

std::vector<int> DataController::GetAllUpgradeableMachines() const {
  std::vector<int> ids;
  const RestaurantData* restaurant = CurrentRestaurant("GetAllUpgradeableMachines");
  if (!restaurant) return ids;
  for (const MachineData& machine : restaurant->machines)
    if (machine.UpgradePrice() <= gameData.gold) ids.push_back(machine.id);
  return ids;
}

int DataController::GetRecommendMachineUpgradeId() const {
  const RestaurantData* restaurant = CurrentRestaurant("GetRecommendMachineUpgradeId");
  return restaurant ? restaurant->GetRecommendMachineUpgradeId() : -1;
}

int DataController::GetIngredientValue(int ingredientId) const {
  const RestaurantData* restaurant = CurrentRestaurant("GetIngredientValue");
  return restaurant ? restaurant->GetCurrentIngredientValue(ingredientId) : 0;
}

int DataController::GetIngredientUpgradeValue(int ingredientId) const {
  const RestaurantData* restaurant = CurrentRestaurant("GetIngredientUpgradeValue");
  return restaurant ? restaurant->GetUpgradeIngredientValue(ingredientId) : 0;
}

int DataController::GetIngredientUpgradeCost(int ingredientId) const {
  const RestaurantData* restaurant = CurrentRestaurant("GetIngredientUpgradeCost");
  return restaurant ? restaurant->GetIngredientUpgradeCost(ingredientId) : IngredientData::MaxLevelPrice;
}

int DataController::GetIngredientRewardExp(int ingredientId) const {
  const RestaurantData* restaurant = CurrentRestaurant("GetIngredientRewardExp");
  return restaurant ? restaurant->GetIngredientUpgradeExp(ingredientId) : 0;
}

std::string DataController::GetIngredientName(int ingredientId) const {
  const RestaurantData* restaurant = CurrentRestaurant("GetIngredientName");
  return restaurant ? restaurant->GetIngredientName(ingredientId) : std::string();
}

bool DataController::IsIngredientUnlocked(int ingredientId, int currentLevel) {
  const RestaurantData* restaurant = CurrentRestaurant("IsIngredientUnlocked");
  if (!restaurant) return false;
  const IngredientData* ingredient = restaurant->GetIngredient(ingredientId);
  if (!ingredient) {
    engine::Log::Error("IsIngredientUnlocked: restaurant " + std::to_string(currentChapter) + " has no ingredient " +
                       std::to_string(ingredientId));
    return false;
  }
  return ingredient->IsUnlocked(UnlockLevel(currentLevel));
}

std::vector<int> DataController::GetAllUpgradeableIngredients() const {
  std::vector<int> ids;
  const RestaurantData* restaurant = CurrentRestaurant("GetAllUpgradeableIngredients");
  if (!restaurant) return ids;
  for (const IngredientData& ingredient : restaurant->ingredients)
    if (ingredient.UpgradePrice() <= gameData.gold) ids.push_back(ingredient.id);
  return ids;
}

int DataController::GetRecommendIngredientUpgradeId() const {
  const RestaurantData* restaurant = CurrentRestaurant("GetRecommendIngredientUpgradeId");
  return restaurant ? restaurant->GetRecommendIngredientUpgradeId() : -1;
}

int DataController::GetRecommendUpgradeId() const {
  const RestaurantData* restaurant = CurrentRestaurant("GetRecommendUpgradeId");
  return restaurant ? restaurant->GetRecommendUpgradeId() : -1;
}

// ---- food and version ----

int DataController::GetFoodValue(const Food& food) const { return GetFoodValue(food.IngredientIds()); }

int DataController::GetFoodValue(const std::vector<int>& ingredientIds) const {
  int sum = 0;
  for (int id : ingredientIds) sum += GetIngredientValue(id);
  if (PlayerTier() == -1) return static_cast<int>(static_cast<float>(sum) * 1.5f);
  return sum;
}

bool DataController::CheckVersion() const {
  return IsNewerVersion(engine::Application::version(), version.androidVersion);
}

bool DataController::IsNewerVersion(const std::string& installed, const std::string& remote) {
  if (remote.empty()) return false;
  std::vector<std::string_view> mine = SplitText(installed, '.');
  std::vector<std::string_view> theirs = SplitText(remote, '.');
  if (mine.size() != theirs.size() || mine.empty()) return false;
  for (size_t i = 0; i < mine.size(); ++i) {
    auto a = ParseInt(mine[i]);
    auto b = ParseInt(theirs[i]);
    if (!a || !b) {
      engine::Log::Warning("Can't Parse!!!");
      return false;
    }
    if (*a < *b) return true;
    if (*a > *b) return false;
  }
  return false;
}
