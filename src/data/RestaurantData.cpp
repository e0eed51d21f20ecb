/*
 * Answers questions about stations and ingredients by combining definition arrays with the upgrade
 * level asked from the data hub at each call. The RestaurantData getters find a part by id and
 * pass the question to it; the part turns its level into an array index, and PerLevelEntry guards
 * the bounds. Current values sit at the level minus 1, while next-level values, prices and rewards
 * sit at the level itself. The definitions' own level fields are not consulted.
 */
#include "data/RestaurantData.h"

#include <algorithm>

#include "data/DataController.h"
#include "data/PerLevel.h"
#include "data/TextNumbers.h"
#include "engine/Log.h"

namespace {

int MachineLevelOf(int machineId) {
  if (DataController* hub = DataController::Instance()) return hub->GetMachineLevel(machineId);
  engine::Log::Error("MachineData: no data hub, station " + std::to_string(machineId) + " read at level 1");
  return 1;
}

int IngredientLevelOf(int ingredientId) {
  if (DataController* hub = DataController::Instance()) return hub->GetIngredientLevel(ingredientId);
  engine::Log::Error("IngredientData: no data hub, ingredient " + std::to_string(ingredientId) + " read at level 1");
  return 1;
}

}  // namespace

// ---- MachineData ----

int MachineData::CurrentLevel() const { return MachineLevelOf(id); }

// Compares the level passed in, not the station's upgrade level; reaching unlock exactly is
// enough.
bool MachineData::IsUnlocked(int highestLevel) const { return highestLevel >= unlock; }

int MachineData::MachineCount() const {
  // At level 2 the index is 1, which gives 2 with the default counts of 1, 2 and 3.
  return PerLevelEntry(machineCounts, CurrentLevel() - 1, 0, "Station", id, "machineCounts");
}

int MachineData::NextLevelMachineCount() const {
  // Index 2 belongs to level 3, the last one, so at level 3 this repeats the current count instead
  // of logging a missing entry.
  return PerLevelEntry(machineCounts, std::min(CurrentLevel(), 2), 0, "Station", id, "machineCounts");
}

float MachineData::WorkTime() const {
  return PerLevelEntry(workTimes, CurrentLevel() - 1, 0.0f, "Station", id, "workTimes");
}

float MachineData::NextLevelWorkTime() const {
  return PerLevelEntry(workTimes, std::min(CurrentLevel(), 2), 0.0f, "Station", id, "workTimes");
}

int MachineData::UpgradePrice() const {
  int level = CurrentLevel();
  // Nothing follows level 3, so the sentinel price is returned before a lookup that would log an
  // error for index 3 of a three-entry array. At level 1 the price of reaching level 2 comes from
  // index 1; index 0 is not used by levels 1 to 3.
  if (level > 2) return MaxLevelPrice;
  return PerLevelEntry(upgradePrices, level, MaxLevelPrice, "Station", id, "upgradePrices");
}

int MachineData::RewardExp() const {
  int level = CurrentLevel();
  // No experience is left to earn at level 3. Below that the index is the one UpgradePrice uses,
  // so price and reward stay paired.
  if (level > 2) return 0;
  return PerLevelEntry(rewardExps, level, 0, "Station", id, "rewardExps");
}

// ---- IngredientData ----

int IngredientData::CurrentLevel() const { return IngredientLevelOf(id); }

bool IngredientData::IsUnlocked(int highestLevel) const { return highestLevel >= unlock; }

int IngredientData::Gold() const { return PerLevelEntry(golds, CurrentLevel() - 1, 0, "Ingredient", id, "golds"); }

int IngredientData::GetUpgradedGoldValue() const {
  return PerLevelEntry(golds, std::min(CurrentLevel(), 2), 0, "Ingredient", id, "golds");
}

int IngredientData::UpgradePrice() const {
  int level = CurrentLevel();
  // This MaxLevelPrice is 1000000, a tenth of the station's, so compare an ingredient's price with
  // IngredientData's own constant.
  if (level > 2) return MaxLevelPrice;
  return PerLevelEntry(upgradePrices, level, MaxLevelPrice, "Ingredient", id, "upgradePrices");
}

int IngredientData::RewardExp() const {
  int level = CurrentLevel();
  if (level > 2) return 0;
  return PerLevelEntry(rewardExps, level, 0, "Ingredient", id, "rewardExps");
}

// ---- RestaurantData ----

const MachineData* RestaurantData::GetMachine(int machineId) const {
  // The result points into the machines vector, so it is valid only until that vector changes or
  // is destroyed. With duplicate ids the first entry wins.
  for (const MachineData& m : machines)
    if (m.id == machineId) return &m;
  return nullptr;
}

bool RestaurantData::IsMachineId(int machineId) const { return GetMachine(machineId) != nullptr; }

const IngredientData* RestaurantData::GetIngredient(int ingredientId) const {
  for (const IngredientData& i : ingredients)
    if (i.id == ingredientId) return &i;
  return nullptr;
}

const MachineData* RestaurantData::FindMachineOrLog(int machineId, const char* what) const {
  const MachineData* m = GetMachine(machineId);
  // The caller's name goes into the log because several getters share this lookup; each still has
  // to handle null.
  if (!m)
    engine::Log::Error(std::string(what) + ": restaurant " + std::to_string(id) + " has no station " +
                       std::to_string(machineId));
  return m;
}

const IngredientData* RestaurantData::FindIngredientOrLog(int ingredientId, const char* what) const {
  const IngredientData* i = GetIngredient(ingredientId);
  if (!i)
    engine::Log::Error(std::string(what) + ": restaurant " + std::to_string(id) + " has no ingredient " +
                       std::to_string(ingredientId));
  return i;
}

std::string RestaurantData::GetMachineName(int machineId) const {
  const MachineData* m = FindMachineOrLog(machineId, "GetMachineName");
  return m ? m->machineName : std::string();
}

float RestaurantData::GetWorkTime(int machineId) const {
  engine::Log::Info("machineId " + std::to_string(machineId));
  const MachineData* m = FindMachineOrLog(machineId, "GetWorkTime");
  return m ? m->WorkTime() : 0.0f;
}

float RestaurantData::GetNextLevelWorkTime(int machineId) const {
  const MachineData* m = FindMachineOrLog(machineId, "GetNextLevelWorkTime");
  return m ? m->NextLevelWorkTime() : 0.0f;
}

int RestaurantData::GetMachineUpgradeCost(int machineId) const {
  const MachineData* m = FindMachineOrLog(machineId, "GetMachineUpgradeCost");
  // An unknown station gets the top-level price rather than 0, so it does not look free.
  return m ? m->UpgradePrice() : MachineData::MaxLevelPrice;
}

int RestaurantData::GetMachineUpgradeExp(int machineId) const {
  const MachineData* m = FindMachineOrLog(machineId, "GetMachineUpgradeExp");
  return m ? m->RewardExp() : 0;
}

int RestaurantData::GetMachineCount(int machineId) const {
  const MachineData* m = FindMachineOrLog(machineId, "GetMachineCount");
  return m ? m->MachineCount() : 0;
}

int RestaurantData::GetNextLevelMachineCount(int machineId) const {
  const MachineData* m = FindMachineOrLog(machineId, "GetNextLevelMachineCount");
  return m ? m->NextLevelMachineCount() : 0;
}

std::string RestaurantData::GetIngredientName(int ingredientId) const {
  const IngredientData* i = FindIngredientOrLog(ingredientId, "GetIngredientName");
  return i ? i->ingredientName : std::string();
}

int RestaurantData::GetCurrentIngredientValue(int ingredientId) const {
  const IngredientData* i = FindIngredientOrLog(ingredientId, "GetCurrentIngredientValue");
  return i ? i->Gold() : 0;
}

int RestaurantData::GetUpgradeIngredientValue(int ingredientId) const {
  const IngredientData* i = FindIngredientOrLog(ingredientId, "GetUpgradeIngredientValue");
  return i ? i->GetUpgradedGoldValue() : 0;
}

int RestaurantData::GetIngredientUpgradeExp(int ingredientId) const {
  const IngredientData* i = FindIngredientOrLog(ingredientId, "GetIngredientUpgradeExp");
  return i ? i->RewardExp() : 0;
}

int RestaurantData::GetIngredientUpgradeCost(int ingredientId) const {
  const IngredientData* i = FindIngredientOrLog(ingredientId, "GetIngredientUpgradeCost");
  return i ? i->UpgradePrice() : IngredientData::MaxLevelPrice;
}

// Walks the upgrade order and returns the first id still below its target. For 3_2-7_2-3_3, with
// station 3 at level 2 and ingredient 7 at level 1, Any gives 7, while Machine passes over 7 and
// gives 3.
int RestaurantData::RecommendUpgrade(UpgradeKind kind) const {
  if (shopUpgradeProgress.empty()) return -1;
  DataController* hub = DataController::Instance();
  for (std::string_view entry : SplitText(shopUpgradeProgress, '-')) {
    auto sep = entry.find('_');
    std::optional<int> entryId = sep == std::string_view::npos ? std::nullopt : ParseInt(entry.substr(0, sep));
    std::optional<int> entryLevel = sep == std::string_view::npos ? std::nullopt : ParseInt(entry.substr(sep + 1));
    if (!entryId || !entryLevel) {
      engine::Log::Error("Restaurant " + std::to_string(id) + ": upgrade order entry \"" + std::string(entry) +
                         "\" is not <id>_<level>");
      // One malformed entry is dropped and the search goes on with the rest.
      continue;
    }
    // An id with no station here is taken for an ingredient; the ingredient list is not checked.
    bool isMachine = IsMachineId(*entryId);
    if (kind == UpgradeKind::Machine && !isMachine) continue;
    if (kind == UpgradeKind::Ingredient && isMachine) continue;
    // Without a hub level 1 is assumed, so the first entry of the asked kind with a target above 1
    // is recommended.
    int current = 1;
    if (hub) current = isMachine ? hub->GetMachineLevel(*entryId) : hub->GetIngredientLevel(*entryId);
    if (current < *entryLevel) return *entryId;
  }
  return -1;
}

int RestaurantData::GetRecommendUpgradeId() const { return RecommendUpgrade(UpgradeKind::Any); }
int RestaurantData::GetRecommendMachineUpgradeId() const { return RecommendUpgrade(UpgradeKind::Machine); }
int RestaurantData::GetRecommendIngredientUpgradeId() const { return RecommendUpgrade(UpgradeKind::Ingredient); }
