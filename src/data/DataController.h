// The data hub: one instance for the whole run that owns the player record, the
// item and restaurant definitions and the small configuration records, and the
// save file "data.dat". Every other part of the game reads and changes the
// player's data through it and saves with SaveData.
#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "data/ConfigRecords.h"
#include "data/GameData.h"
#include "data/ItemsData.h"
#include "data/RestaurantData.h"
#include "data/SimpleEvent.h"
#include "engine/Behaviour.h"
#include "engine/Clock.h"
#include "data/ExtraJobData.h"

struct LevelData;
class RecordFile;
class RestaurantProgress;
class RestaurantQueries;

class DataController : public engine::Behaviour {
 public:
  TV_BEHAVIOUR(DataController, engine::Behaviour)

  static DataController* instance;
  static DataController* Instance() { return instance; }

  // The restaurant the per-restaurant queries answer for; -1 until one is chosen.
  int currentChapter = -1;
  // Raised after gold or rubies were set.
  SimpleEvent onDataChange;

 private:
  GameData gameData;
  std::vector<RestaurantData> restaurantDatas;
  ItemsData itemsData;

 public:
  VersionApp version;
  ::ExtraJobData ExtraJobData;
  DeviceIdData deviceIdData;
  AdsRewards adsRewardData;
  bool isTester = false;

 private:
  bool claimIceCram = false;
  std::string dataPath;

 public:
  int IsShowShop = 0;

 private:
  std::array<float, 5> rankBase = {0.99f, 4.99f, 9.99f, 19.99f, 49.99f};

 public:
  std::string idIAP;
  bool isWatch = false;
  bool firstOpen = false;
  float timeCoinRV = 0;
  int timeDelayCoinRV = 0;
  bool isUpgrade = false;

  ~DataController() override;
  void Awake() override;
  void OnDestroy() override;
  void OnApplicationQuit() override;

  // ==== loading and saving ====
  void LoadData();
  void LoadLocalData();
  // PrepareRun, then the first scene: the first tutorial level for a new player, else "MainMenu".
  void PrepareGameData();
  // What a run needs before its first scene: player classes, the game events,
  // purchases, level 1-1 as the current level, a new day's purchase total.
  void PrepareRun();
  // Loads a scene through whoever answers DataEvents::SceneRequested (the
  // scene controller), or directly when nobody does.
  void RequestScene(const std::string& scene, bool save);
  // Writes the record 0.1 s of real time from now, then posts it to the cloud if asked.
  void SaveData(bool postData);
  // Makes gameData2 the record and writes it at once.
  void SaveData(const GameData& gameData2);
  void ResetData();
  void ResetAllData();
  GameData& GetGameData() { return gameData; }
  void SaveUserID(const std::string& UserID);
  std::vector<int>& GetTutorialData() { return gameData.completedTutorials; }
  bool HasRestaurantTutorial(int id);
  AchivementDatas& GetAchievementData() { return gameData.achivementDatas; }
  GameData& CheckUpdateLevelState(GameData& data);
  // Brings a record read from elsewhere (the cloud) up to date with the current
  // definitions, as a stored file is when it loads.
  void BringUpToDate(GameData& record) const;
  void LoadDeviceIdData();
  void LoadVersiondata();
  void LoadExtraJobData();
  void LoadABtesting();
  void LoadAdsRewardData();
  void LoadABTestShop();

  const std::string& DataPath() const { return dataPath; }
  // True when the save file and its backup are there but neither reads, so
  // that the next load starts a fresh record.
  bool SavedRecordLost() const;
  const std::vector<RestaurantData>& RestaurantDatas() const { return restaurantDatas; }
  const ItemsData& GetItemsData() const { return itemsData; }
  // Deferred saves not written yet.
  size_t PendingSaveCount() const { return pendingSaves_.size(); }

  // ==== currencies ====
  int Gold() const { return gameData.gold; }
  void SetGold(int value);
  int Ruby() const { return gameData.ruby; }
  void SetRuby(int value);
  void CheatRuby();
  void RemoveRuby();

  // ==== energy ====
  int Energy() const { return gameData.energy; }
  void SetEnergy(int value);
  void IncreaseOneEnergy();
  double EnergyTimeStamp() const { return gameData.energyTimeStamp; }
  void SetEnergyTimeStamp(double value) { gameData.energyTimeStamp = value; }

  // ==== unlimited energy ====
  void AddUnlimitedEnergy(int minutes);
  bool IsUnlimitedEnergy() const;
  int UnlimitedEnergyDuration() const { return gameData.unlimitedEnergyTime; }
  void SetUnlimitedEnergyDuration(int value);
  int GetUnlimitedEnergyTime() const { return gameData.unlimitedEnergyTime; }
  double UnlimitedEnergyTimeStamp() const { return gameData.unlimitedEnergyTimeStamp; }
  void SetUnlimitedEnergyTimeStamp(double value) { gameData.unlimitedEnergyTimeStamp = value; }

  // ==== ice-cream truck and video-reward clocks ====
  int IceCreamTimeLevel() const { return gameData.IceCreamLevel; }
  void SetIceCreamTimeLevel(int value) { gameData.IceCreamLevel = value; }
  double IceCreamTimeStamp();
  void SetIceCreamTimeStamp(double value) { gameData.IceCreamTimeStamp = value; }
  int IceCreamDuration();
  void SetIceCreamDuration(int value);
  bool IsClaimIceCream() const { return claimIceCram; }
  void SetIsClaimIceCream(bool value) { claimIceCram = value; }
  double VideoRewardTimeStamp() const { return gameData.videoRewardTimeStamp; }
  void SetVideoRewardTimeStamp(double value) { gameData.videoRewardTimeStamp = value; }
  int VideoRewardDuration() const { return gameData.videoRewardDuration; }
  void SetVideoRewardDuration(int value);

  // ==== record flags and texts ====
  int RemoveAds() const { return gameData.RemoveAds; }
  void SetRemoveAds(int value) { gameData.RemoveAds = value; }
  int Subcribed() const { return gameData.Subscribed; }
  void SetSubcribed(int value) { gameData.Subscribed = value; }
  bool IsNewUser() const { return gameData.isNewUser; }
  void SetIsNewUser(bool value) { gameData.isNewUser = value; }
  bool IsShowLogin() const { return gameData.isShowLogin; }
  void SetIsShowLogin(bool value) { gameData.isShowLogin = value; }
  const std::string& PayingType() const { return gameData.payingType; }
  void SetPayingType(const std::string& value) { gameData.payingType = value; }
  float UserIapValue() const { return gameData.userIapValue; }
  void SetUserIapValue(float value) { gameData.userIapValue = value; }
  int Rank() const { return gameData.rank; }
  void SetRank(int value) { gameData.rank = value; }
  int Level() const { return gameData.Level(); }

  // ==== spend rank ====
  void AddIapDaily(float value);
  void InCreaseRank();
  void DeCreaseRank();

  // ==== items ====
  int GetItemQuantity(int itemId) const { return gameData.GetItemQuantity(itemId); }
  void AddItem(int itemId, int amount) { gameData.AddItem(itemId, amount); }
  void UseItem(int itemId, int amount);
  bool HasClaimFree(int itemId) const { return gameData.HasClaimFree(itemId); }
  void ClaimFree(int itemId) { gameData.ClaimFree(itemId); }
  bool IsItemUnlocked(int itemId) const { return itemsData.IsItemUnlock(itemId); }
  std::string GetItemUnlockMessage(int itemId) const { return itemsData.GetItemUnlockMessage(itemId); }
  const ItemData* GetItemDataById(int itemId) const { return itemsData.GetItemDataById(itemId); }
  int GetItemCost(int itemId) const { return itemsData.GetItemCost(itemId); }
  std::string GetItemName(int itemId) const { return itemsData.GetItemName(itemId); }
  int GetRandomItemId() const { return itemsData.GetRandomItemId(); }
  std::vector<int> GetAllItemIds() const;

  bool IsTestUser() const;

  // ==== time helpers: seconds since 2000-01-01 00:00 ====
  static double ConvertToUnixTime(engine::DateTime time);
  static engine::DateTime ConvertFromUnixTime(double timeStamp);
  static int GetHours(float totalSeconds);
  static int GetMinutes(float totalSeconds);
  static int GetSeconds(float totalSeconds);
  // Now (UTC) on that time base.
  static double NowStamp();

  // ==== levels and keys ====
  int GetLevelState(int chapter, int levelId) { return gameData.GetLevelState(chapter, levelId); }
  void SetLevelState(int chapter, int levelId, int value) { gameData.SetLevelState(chapter, levelId, value); }
  int GetTotalLevelsPerRestaurant(int chapter) const;
  std::vector<int> GetLevelProgressUnlock(int chapter) const;
  int GetNextLevel(int chapter);
  int GetHighestLevel(int chapter);
  int GetFocusKeyLevel(int chapter);
  int GetRestaurantKeyGranted(int chapterId);
  int GetTotalKeyGranted();

  // ==== restaurants ====
  const RestaurantData* GetRestaurantById(int id) const;
  bool IsRestaurantUnlocked(int id);
  int GetHighestRes();
  std::optional<std::string> GetGamePlayScene(int chapter) const;
  bool HasRestaurantRewarded(int chapterId);
  void SetRestaurantRewarded(int chapterId);
  // The level map's key box after level `sectionEnd`; opening it saves.
  bool IsKeyBoxOpened(int chapter, int sectionEnd) const { return gameData.IsKeyBoxOpened(chapter, sectionEnd); }
  void SetKeyBoxOpened(int chapter, int sectionEnd);

  // ==== stations of the current restaurant ====
  int GetMachineLevel(int machineId) const { return gameData.GetMachineState(machineId); }
  void SetMachineLevel(int machineId, int level) { gameData.SetMachineState(machineId, level); }
  float GetMachineWorkTime(int machineId, bool ignoreNoobMode = false) const;
  float GetMachineNextLevelWorkTime(int machineId) const;
  int GetMachineCount(int machineId) const;
  int GetNextLevelMachineCount(int machineId) const;
  std::string GetMachineName(int machineId) const;
  int GetMachineUpgradeCost(int machineId) const;
  int GetMachineUpgradeExp(int machineId) const;
  bool IsMachineUnlocked(int machineId, int currentLevel);
  std::vector<int> GetAllUpgradeableMachines() const;
  int GetRecommendMachineUpgradeId() const;

  // ==== ingredients of the current restaurant ====
  int GetIngredientLevel(int ingredientId) const { return gameData.GetIngredientState(ingredientId); }
  void SetIngredientLevel(int ingredientId, int ingredientLevel) {
    gameData.SetIngredientState(ingredientId, ingredientLevel);
  }
  int GetIngredientValue(int ingredientId) const;
  int GetIngredientUpgradeValue(int ingredientId) const;
  int GetIngredientUpgradeCost(int ingredientId) const;
  int GetIngredientRewardExp(int ingredientId) const;
  std::string GetIngredientName(int ingredientId) const;
  bool IsIngredientUnlocked(int ingredientId, int currentLevel);
  std::vector<int> GetAllUpgradeableIngredients() const;
  int GetRecommendIngredientUpgradeId() const;
  int GetRecommendUpgradeId() const;

  // ==== food and version ====
  // A dish's value from its ingredients (any food that lists them).
  template <class FoodLike>
  requires requires(const FoodLike& food) { food.IngredientIds(); }
  int GetFoodValue(const FoodLike& food) const { return GetFoodValue(food.IngredientIds()); }
  int GetFoodValue(const std::vector<int>& ingredientIds) const;
  bool CheckVersion() const;
  // The version comparison itself: a newer remote than installed.
  static bool IsNewerVersion(const std::string& installed, const std::string& remote);

 private:
  struct PendingSave {
    uint64_t id;
    bool postData;
  };
  engine::Routine DeferredSave(uint64_t id);
  // Stamps SaveTime when asked, writes the stream; false when the write failed.
  bool WriteRecord(bool stampSaveTime);
  void WritePendingSave(const PendingSave& save);
  RecordFile File() const;
  std::vector<LevelData> AllLevels() const;
  // The rules shared with the other store, over this hub's restaurants and record.
  RestaurantQueries Restaurants() const;
  RestaurantProgress Progress();
  const RestaurantData* CurrentRestaurant(const char* query) const;

  std::deque<PendingSave> pendingSaves_;
  uint64_t nextSaveId_ = 0;
};
