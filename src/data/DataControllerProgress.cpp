// The hub's answers about levels, keys, restaurants, the current restaurant's
// stations and ingredients, dish values and the store version.
#include "data/DataController.h"
#include "data/LevelData.h"
#include "data/LevelDataController.h"
#include "data/RestaurantQueries.h"
#include "data/TextNumbers.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Prefs.h"

namespace {

// The total that a test user gets from GetTotalKeyGranted; the restaurants aren't counted at all
// in that case.
constexpr int kTesterKeys = 645;

// A regular level's key: its cached definition against the hub's record.
bool RegularKeyGranted(LevelDataController& levels, int chapter, int levelId) {
  return levels.GetLevelData(chapter, levelId).IsKeyGranted();
}

}  // namespace

// Built anew on each call from the hub's current chapter, so an answer follows a chapter change
// with no cache to reset.
RestaurantQueries DataController::Restaurants() const {
  return RestaurantQueries(restaurantDatas, currentChapter, kRegularRestaurants);
}

// Adds the player's record to what Restaurants() is given. It isn't const, so the questions that
// go through it, such as GetNextLevel and IsMachineUnlocked, can't be const either.
RestaurantProgress DataController::Progress() {
  return RestaurantProgress(restaurantDatas, currentChapter, kRegularRestaurants, gameData);
}

// ---- levels and keys ----

int DataController::GetTotalLevelsPerRestaurant(int chapter) const {
  return Restaurants().GetTotalLevelsPerRestaurant(chapter);
}

std::vector<int> DataController::GetLevelProgressUnlock(int chapter) const {
  return Restaurants().GetLevelProgressUnlock(chapter);
}

int DataController::GetNextLevel(int chapter) { return Progress().GetNextLevel(chapter); }

int DataController::GetHighestLevel(int chapter) { return Progress().GetHighestLevel(chapter); }

int DataController::GetFocusKeyLevel(int chapter) {
  LevelDataController* levels = LevelDataController::Instance();
  // Without the level service no key counts as missing: the focus is the next level.
  return Progress().GetFocusKeyLevel(
      chapter, [levels](int c, int level) { return !levels || RegularKeyGranted(*levels, c, level); });
}

int DataController::GetRestaurantKeyGranted(int chapterId) {
  LevelDataController* levels = LevelDataController::Instance();
  // A missing level service gives 0 keys here, the opposite of GetFocusKeyLevel, which then takes
  // each key as granted. The zero flows into GetTotalKeyGranted, so for a normal player a
  // restaurant that needs at least one key reads as locked until the service exists.
  if (!levels) {
    engine::Log::Error("GetRestaurantKeyGranted: no LevelDataController");
    return 0;
  }
  return Progress().GetRestaurantKeyGranted(
      chapterId, [levels](int c, int level) { return RegularKeyGranted(*levels, c, level); });
}

int DataController::GetTotalKeyGranted() {
  if (IsTestUser()) return kTesterKeys;
  int total = 0;
  // Nothing is cached. IsRestaurantUnlocked runs this whole sum for one id, and GetHighestRes asks
  // that for each restaurant, so with 10 restaurants a single GetHighestRes can make 10 x 10 = 100
  // counts.
  for (const RestaurantData& restaurant : restaurantDatas) total += GetRestaurantKeyGranted(restaurant.id);
  return total;
}

// ---- restaurants ----

const RestaurantData* DataController::GetRestaurantById(int id) const { return Restaurants().GetRestaurantById(id); }

// Asking has a side effect: for a test user it also sets isTester. The tester check comes before
// the lookup, so a test user gets true even for an unknown id, while others get false.
bool DataController::IsRestaurantUnlocked(int id) {
  if (IsTestUser()) {
    isTester = true;
    return true;
  }
  const RestaurantData* restaurant = GetRestaurantById(id);
  if (!restaurant) return false;
  // Keys are compared as a running total over all restaurants, not spent: with keyRequired at 30,
  // a total of 29 is locked and 30 is open.
  return GetTotalKeyGranted() >= restaurant->keyRequired;
}

int DataController::GetHighestRes() {
  // Restaurants open in order, so the count of open ones is the newest one's number.
  int open = 0;
  // A locked restaurant doesn't end the loop. With 25 keys and requirements of 0, 20 and 50 the
  // result is 2; a test user gets the size of the whole list.
  for (const RestaurantData& restaurant : restaurantDatas)
    if (IsRestaurantUnlocked(restaurant.id)) ++open;
  return open;
}

std::optional<std::string> DataController::GetGamePlayScene(int chapter) const {
  return Restaurants().GetGamePlayScene(chapter);
}

bool DataController::HasRestaurantRewarded(int chapterId) {
  // The reward flag may be held only in the preferences, for chapter 3 under "res_reward3". It is
  // copied into the record when first asked for, so the record alone answers below. The copy isn't
  // saved here, unlike in SetRestaurantRewarded.
  if (!gameData.HasRestaurantRewarded(chapterId) &&
      engine::Prefs::GetInt("res_reward" + std::to_string(chapterId), 0) == 1)
    gameData.SetRestaurantRewarded(chapterId);
  return gameData.HasRestaurantRewarded(chapterId);
}

void DataController::SetRestaurantRewarded(int chapterId) {
  gameData.SetRestaurantRewarded(chapterId);
  SaveData(true);
}

void DataController::SetKeyBoxOpened(int chapter, int sectionEnd) {
  gameData.SetKeyBoxOpened(chapter, sectionEnd);
  SaveData(true);
}

// ---- the current restaurant ----

const RestaurantData* DataController::CurrentRestaurant(const char* query) const {
  // Callers pass their own name as the query and must have an answer ready for null.
  return Restaurants().CurrentRestaurant(query);
}

float DataController::GetMachineWorkTime(int machineId, bool ignoreNoobMode) const {
  return Restaurants().GetMachineWorkTime(machineId, ignoreNoobMode);
}

float DataController::GetMachineNextLevelWorkTime(int machineId) const {
  const RestaurantData* restaurant = CurrentRestaurant("GetMachineNextLevelWorkTime");
  return restaurant ? restaurant->GetNextLevelWorkTime(machineId) : 0;
}

int DataController::GetMachineCount(int machineId) const { return Restaurants().GetMachineCount(machineId); }

int DataController::GetNextLevelMachineCount(int machineId) const {
  const RestaurantData* restaurant = CurrentRestaurant("GetNextLevelMachineCount");
  return restaurant ? restaurant->GetNextLevelMachineCount(machineId) : 0;
}

std::string DataController::GetMachineName(int machineId) const { return Restaurants().GetMachineName(machineId); }

int DataController::GetMachineUpgradeCost(int machineId) const {
  const RestaurantData* restaurant = CurrentRestaurant("GetMachineUpgradeCost");
  // With no current restaurant the answer is the top-level price rather than 0, since 0 would read
  // as a free upgrade.
  return restaurant ? restaurant->GetMachineUpgradeCost(machineId) : MachineData::MaxLevelPrice;
}

int DataController::GetMachineUpgradeExp(int machineId) const {
  const RestaurantData* restaurant = CurrentRestaurant("GetMachineUpgradeExp");
  return restaurant ? restaurant->GetMachineUpgradeExp(machineId) : 0;
}

bool DataController::IsMachineUnlocked(int machineId, int currentLevel) {
  return Progress().IsMachineUnlocked(machineId, currentLevel);
}

std::vector<int> DataController::GetAllUpgradeableMachines() const {
  std::vector<int> ids;
  const RestaurantData* restaurant = CurrentRestaurant("GetAllUpgradeableMachines");
  if (!restaurant) return ids;
  // Each machine is judged alone against the gold held now, and an equal price counts: with 500
  // gold, prices of 500 and 300 are both listed although the two together can't be paid for. No
  // unlock test is made here.
  for (const MachineData& machine : restaurant->machines)
    if (machine.UpgradePrice() <= gameData.gold) ids.push_back(machine.id);
  return ids;
}

int DataController::GetRecommendMachineUpgradeId() const {
  const RestaurantData* restaurant = CurrentRestaurant("GetRecommendMachineUpgradeId");
  // Here -1 stands for no current restaurant, so check for it before using the result as an id.
  return restaurant ? restaurant->GetRecommendMachineUpgradeId() : -1;
}

int DataController::GetIngredientValue(int ingredientId) const {
  return Restaurants().GetIngredientValue(ingredientId);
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
  return Restaurants().GetIngredientName(ingredientId);
}

bool DataController::IsIngredientUnlocked(int ingredientId, int currentLevel) {
  return Progress().IsIngredientUnlocked(ingredientId, currentLevel);
}

std::vector<int> DataController::GetAllUpgradeableIngredients() const {
  std::vector<int> ids;
  const RestaurantData* restaurant = CurrentRestaurant("GetAllUpgradeableIngredients");
  if (!restaurant) return ids;
  // The same rule as for machines: the price may equal the gold, and the ids keep the restaurant's
  // own order.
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

int DataController::GetFoodValue(const std::vector<int>& ingredientIds) const {
  return Restaurants().GetFoodValue(ingredientIds);
}

bool DataController::CheckVersion() const {
  // The order of arguments matters: swapped, an installed build newer than the store's would be
  // reported as out of date.
  return IsNewerVersion(engine::Application::version(), version.androidVersion);
}

bool DataController::IsNewerVersion(const std::string& installed, const std::string& remote) {
  if (remote.empty()) return false;
  std::vector<std::string_view> mine = SplitText(installed, '.');
  std::vector<std::string_view> theirs = SplitText(remote, '.');
  // Versions with different numbers of parts aren't ranked: 1.2 against 1.2.1 gives false, so no
  // update is announced.
  if (mine.size() != theirs.size() || mine.empty()) return false;
  for (size_t i = 0; i < mine.size(); ++i) {
    auto a = ParseInt(mine[i]);
    auto b = ParseInt(theirs[i]);
    // A part that isn't a number matters only once it is reached: 1.2.x against 1.3.0 is already
    // settled as true by the second part.
    if (!a || !b) {
      engine::Log::Warning("Can't Parse!!!");
      return false;
    }
    if (*a < *b) return true;
    if (*a > *b) return false;
  }
  return false;
}
