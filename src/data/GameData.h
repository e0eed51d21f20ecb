// The player's saved record ("data.dat", the event store's "event_data.dat" and
// the cloud record): currencies, energy and timed features, the state of every
// level, station and ingredient upgrade levels, item stock, tutorials done, the
// last five results and purchase totals. Lookups keep their defaults for keys
// the record does not hold yet; nothing here saves.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Fields.h"
#include "data/AchivementDatas.h"

struct ItemsData;
struct RestaurantData;
struct LevelData;

struct LevelState {
  int chapterId = 0;
  int id = 0;
  int level = 0;
  TV_FIELDS(LevelState, chapterId, id, level)

  LevelState() = default;
  LevelState(int chapter, int levelId) : chapterId(chapter), id(levelId) {}
  int Level() const { return level; }
  void SetLevel(int value);
};

struct MachineState {
  int id = 0;
  int level = 0;
  TV_FIELDS(MachineState, id, level)

  MachineState() = default;
  MachineState(int machineId, int machineLevel) : id(machineId), level(machineLevel) {}
  int Level() const { return level; }
  void SetLevel(int value);
};

struct IngredientState {
  int id = 0;
  int level = 0;
  TV_FIELDS(IngredientState, id, level)

  IngredientState() = default;
  IngredientState(int ingredientId, int ingredientLevel) : id(ingredientId), level(ingredientLevel) {}
  int Level() const { return level; }
  void SetLevel(int value);
};

// A level map's key box that has been opened: the box of restaurant
// `chapterId` after level `id`, the end of its section.
struct KeyBoxState {
  int chapterId = 0;
  int id = 0;
  TV_FIELDS(KeyBoxState, chapterId, id)

  KeyBoxState() = default;
  KeyBoxState(int chapter, int sectionEnd) : chapterId(chapter), id(sectionEnd) {}
};

struct ItemState {
  int id = 100000;
  int quantity = 0;
  bool hasClaimFree = false;
  TV_FIELDS(ItemState, id, quantity, hasClaimFree)

  ItemState() = default;
  explicit ItemState(int itemId) : id(itemId) {}
  ItemState(int itemId, int itemQuantity) : id(itemId), quantity(itemQuantity) {}
  bool HasClaimFree() const { return hasClaimFree; }
  void SetHasClaimFree(bool value) { hasClaimFree = value; }
};

// Result codes of gameResultRecords.
enum GameResultCode : int {
  NoResult = -1,
  LostWithoutBooster = 0,
  LostWithBooster = 1,
  WonWithoutBooster = 5,
  WonWithBooster = 6,
};

class GameData {
 public:
  int xp = 0;
  int gold = 0;
  int ruby = 0;
  int energy = 0;
  int rank = 0;
  double energyTimeStamp = 0;
  double unlimitedEnergyTimeStamp = 0;
  double IceCreamTimeStamp = 0;
  double videoRewardTimeStamp = 0;
  int unlimitedEnergyTime = 0;
  int IceCreamTimeDuration = 0;
  int videoRewardDuration = 0;
  std::vector<int> gameResultRecords;
  std::vector<int> adsRewardRecords;
  std::vector<int> restaurantRewardRecords;
  std::vector<ItemState> itemStates;
  std::vector<MachineState> machineStates;
  std::vector<IngredientState> ingredientStates;
  std::vector<LevelState> levelStates;
  AchivementDatas achivementDatas;
  std::vector<int> completedTutorials;
  int IceCreamLevel = 0;
  std::string userID;
  int64_t SaveTime = 0;
  float IapDaily = 0;
  float userIapValue = 0;
  bool isShowLogin = false;
  bool isNewUser = false;
  std::string payingType;
  int RemoveAds = 0;
  int hasClaimLoginReward = 0;
  int Subscribed = 0;
  // The opened key boxes; a record from before they were kept has
  // keyBoxesRecorded false until it is brought up to date.
  std::vector<KeyBoxState> openedKeyBoxes;
  bool keyBoxesRecorded = false;
  // Store transactions granted into this record and not yet closed with the
  // store: a transaction that comes again is not granted twice.
  std::vector<std::string> grantedPurchases;
  TV_FIELDS(GameData, xp, gold, ruby, energy, rank, energyTimeStamp, unlimitedEnergyTimeStamp, IceCreamTimeStamp,
            videoRewardTimeStamp, unlimitedEnergyTime, IceCreamTimeDuration, videoRewardDuration, gameResultRecords,
            adsRewardRecords, restaurantRewardRecords, itemStates, machineStates, ingredientStates, levelStates,
            achivementDatas, completedTutorials, IceCreamLevel, userID, SaveTime, IapDaily, userIapValue, isShowLogin,
            isNewUser, payingType, RemoveAds, hasClaimLoginReward, Subscribed, openedKeyBoxes, keyBoxesRecorded,
            grantedPurchases)

  static constexpr int BASE_LEVEL_TIER1 = 350;
  static constexpr int BASE_LEVEL_INCREASE_TIER1 = 10;
  static constexpr int BASE_LEVEL_TIER2 = 2051;
  static constexpr int BASE_LEVEL_INCREASE_TIER2 = 115;

  // A record as the reader starts it: every field zero, false or empty, so the
  // keys a stored text lacks read that way.
  GameData() = default;
  // A new player's record, built from the definitions.
  GameData(const ItemsData& itemsData, const std::vector<RestaurantData>& restaurantDatas,
           const std::vector<LevelData>& levelDatas);

  // Brings a stored record up to date with definitions that have grown.
  void UpdateGameData(const ItemsData& itemsData, const std::vector<RestaurantData>& restaurantDatas,
                      const std::vector<LevelData>& levelDatas);
  // Removes duplicate level states; the first of each chapter and id stays.
  void RemoveDuplicateLevelStates();

  // ---- experience ----
  int Level() const;
  int GetLevelUpExperience() const;
  int GetLevelRemainExperience() const;
  // Experience that the step from level k + 1 to level k + 2 spans.
  static int LevelStep(int k);

  // ---- per-key lookups ----
  int GetLevelState(int chapter, int levelId);
  void SetLevelState(int chapter, int levelId, int value);
  int GetMachineState(int machineId) const;
  void SetMachineState(int machineId, int level);
  int GetIngredientState(int ingredientId) const;
  void SetIngredientState(int ingredientId, int level);
  void AddItem(int itemId, int amount);
  int GetItemQuantity(int itemId) const;
  void UseItem(int itemId, int amount);
  bool HasClaimFree(int itemId) const;
  void ClaimFree(int itemId);

  // ---- results and tier ----
  void SaveGameResult(bool isWin, bool isUseItem);
  int PlayerTier() const { return playerTier; }

  // ---- restaurant rewards ----
  bool HasRestaurantRewarded(int chapterId);
  void SetRestaurantRewarded(int chapterId);

  // ---- key boxes ----
  bool IsKeyBoxOpened(int chapter, int sectionEnd) const;
  void SetKeyBoxOpened(int chapter, int sectionEnd);

 private:
  void CalculatePlayerTier();
  // A record from before the boxes were kept: the box of every section whose
  // keys are all in counts as opened, as the map then treated it.
  void RecordPassedKeyBoxes(const std::vector<RestaurantData>& restaurantDatas,
                            const std::vector<LevelData>& levelDatas);

  int playerTier = 0;
};
