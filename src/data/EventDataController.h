// The weekly event restaurants' data store (restaurants 51 on): a second player
// record kept in "event_data.dat", the event restaurants' definitions, and the
// data hub's queries over them. Stations and plates of an event restaurant ask
// it instead of the hub. Its record starts afresh when a new event week begins.
// One instance for the whole run; a later copy stays inert.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "data/GameData.h"
#include "data/ItemsData.h"
#include "data/RestaurantData.h"
#include "data/SimpleEvent.h"
#include "engine/Behaviour.h"

class RecordFile;
class RestaurantProgress;
class RestaurantQueries;

class EventDataController : public engine::Behaviour {
 public:
  TV_BEHAVIOUR(EventDataController, engine::Behaviour)

  static constexpr const char* EVENT_TIME_STAMP = "event_time_stamp";
  static constexpr const char* EVENT_TIME_STAMP_2 = "event_time_stamp_2";
  static constexpr float WeekSeconds = 604800;

  static EventDataController* instance;
  static EventDataController* Instance() { return instance; }

  // The event restaurant being shown or played; -1 until the event map sets it.
  int currentChapter = -1;
  SimpleEvent onDataChange;

 private:
  GameData gameData;
  std::vector<RestaurantData> eventRestaurantDatas;
  // The event record holds no item stock.
  ItemsData itemsData;
  std::string dataPath;

 public:
  ~EventDataController() override;
  // Loads the definitions and the record, then runs the weekly check.
  void Awake() override;
  void OnDestroy() override;
  void OnApplicationQuit() override;

  // ==== the store ====
  void LoadData();
  // Writes the record to "event_data.dat" at once.
  void SaveData();
  GameData& GetGameData() { return gameData; }
  const std::vector<RestaurantData>& EventRestaurantDatas() const { return eventRestaurantDatas; }
  const std::string& DataPath() const { return dataPath; }

  // ==== restaurants and levels ====
  const RestaurantData* GetRestaurantById(int id) const;
  std::optional<std::string> GetGamePlayScene(int chapter) const;
  std::vector<int> GetLevelProgressUnlock(int chapter) const;
  // 0, with a log line, for a chapter that is not an event restaurant.
  int GetTotalLevelsPerRestaurant(int chapter) const;
  int GetLevelState(int chapter, int levelId) { return gameData.GetLevelState(chapter, levelId); }
  void SetLevelState(int chapter, int levelId, int value);
  int GetNextLevel(int chapter);
  int GetHighestLevel(int chapter);
  int GetFocusKeyLevel(int chapter);
  int GetRestaurantKeyGranted(int chapterId);
  int GetTotalKeyGranted();
  // The chest of a stage: "event_res_reward_progress_<chapter>" (default -1).
  bool HasRestaurantRewarded(int chapterId, int _progress) const;
  void SetRestaurantRewarded(int chapterId, int progress);

  // ==== stations and ingredients of the current event restaurant ====
  int GetMachineLevel(int machineId) const { return gameData.GetMachineState(machineId); }
  void SetMachineLevel(int machineId, int level);
  int GetIngredientLevel(int ingredientId) const { return gameData.GetIngredientState(ingredientId); }
  int GetMachineCount(int machineId) const;
  std::string GetMachineName(int machineId) const;
  std::string GetIngredientName(int ingredientId) const;
  // Never scaled by the difficulty tier (kEventRestaurants); the flag is there to match the hub.
  float GetMachineWorkTime(int machineId, bool ignoreNoobMode = false) const;
  int GetIngredientValue(int ingredientId) const;
  // The sum of the ingredient values; never scaled by the tier.
  // A dish's value from its ingredients (any food that lists them).
  template <class FoodLike>
  requires requires(const FoodLike& food) { food.IngredientIds(); }
  int GetFoodValue(const FoodLike& food) const { return GetFoodValue(food.IngredientIds()); }
  int GetFoodValue(const std::vector<int>& ingredientIds) const;
  bool IsMachineUnlocked(int machineId, int currentLevel);
  bool IsIngredientUnlocked(int ingredientId, int currentLevel);

 private:
  void ResetData();
  void CheckWeek(const char* stampKey);
  RecordFile File() const;
  // The rules shared with the other store, over this store's restaurants and record.
  RestaurantQueries Restaurants() const;
  RestaurantProgress Progress();
  bool IsKeyGranted(int chapter, int levelId);
};
