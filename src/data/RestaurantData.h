// A restaurant's definition ("RestaurantsData/res_config_<n>"): its play scene,
// the keys it needs, its level map stages, and its station kinds and ingredients
// with their per-upgrade-level values. The current upgrade level of a station or
// ingredient comes from the data hub's player record.
#pragma once
#include <string>
#include <vector>

#include "engine/Fields.h"

struct MachineData {
  int id = 0;
  std::string machineName;
  int level = 1;
  int unlock = 1;
  std::vector<int> machineCounts = {1, 2, 3};
  std::vector<float> workTimes;
  std::vector<int> upgradePrices;
  std::vector<int> rewardExps;
  TV_FIELDS(MachineData, id, machineName, level, unlock, machineCounts, workTimes, upgradePrices, rewardExps)

  static constexpr int MaxLevelPrice = 10000000;

  bool IsUnlocked(int highestLevel) const;
  int MachineCount() const;
  int NextLevelMachineCount() const;
  float WorkTime() const;
  float NextLevelWorkTime() const;
  int UpgradePrice() const;
  int RewardExp() const;

 private:
  int CurrentLevel() const;
};

struct IngredientData {
  int id = 0;
  std::string ingredientName;
  int level = 0;
  int unlock = 0;
  std::vector<int> golds;
  std::vector<int> upgradePrices;
  std::vector<int> rewardExps;
  TV_FIELDS(IngredientData, id, ingredientName, level, unlock, golds, upgradePrices, rewardExps)

  static constexpr int MaxLevelPrice = 1000000;

  bool IsUnlocked(int highestLevel) const;
  int Gold() const;
  int GetUpgradedGoldValue() const;
  int UpgradePrice() const;
  int RewardExp() const;

 private:
  int CurrentLevel() const;
};

struct RestaurantData {
  int id = 0;
  std::string restaurantName = "Breakfast Cafe";
  std::string sceneName = "Restaurant1";
  int keyRequired = 15;
  // "<id>_<level>" entries joined by "-": the recommended upgrade order.
  std::string shopUpgradeProgress;
  std::vector<int> levelProgressLock;
  std::vector<IngredientData> ingredients;
  std::vector<MachineData> machines;
  TV_FIELDS(RestaurantData, id, restaurantName, sceneName, keyRequired, shopUpgradeProgress, levelProgressLock,
            ingredients, machines)

  // Null when the restaurant has no such station kind or ingredient.
  const MachineData* GetMachine(int machineId) const;
  bool IsMachineId(int id) const;
  const IngredientData* GetIngredient(int ingredientId) const;

  // Station values at the current upgrade level. An id this restaurant does
  // not have answers 0 (or an empty name) and logs an error.
  std::string GetMachineName(int machineId) const;
  float GetWorkTime(int machineId) const;
  float GetNextLevelWorkTime(int machineId) const;
  int GetMachineUpgradeCost(int machineId) const;
  int GetMachineUpgradeExp(int machineId) const;
  int GetMachineCount(int machineId) const;
  int GetNextLevelMachineCount(int machineId) const;

  std::string GetIngredientName(int ingredientId) const;
  int GetCurrentIngredientValue(int ingredientId) const;
  int GetUpgradeIngredientValue(int ingredientId) const;
  int GetIngredientUpgradeExp(int ingredientId) const;
  int GetIngredientUpgradeCost(int ingredientId) const;

  // The first entry of the upgrade order not reached yet; -1 when all are.
  int GetRecommendUpgradeId() const;
  int GetRecommendMachineUpgradeId() const;
  int GetRecommendIngredientUpgradeId() const;

 private:
  enum class UpgradeKind { Any, Machine, Ingredient };
  int RecommendUpgrade(UpgradeKind kind) const;
  const MachineData* FindMachineOrLog(int machineId, const char* what) const;
  const IngredientData* FindIngredientOrLog(int ingredientId, const char* what) const;
};
