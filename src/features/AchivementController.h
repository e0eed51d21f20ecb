// The run-long keeper of the achievement definitions and the operations that
// advance the counters. The first instance stays for the whole run; a later
// copy removes its own object. Progress records come into being when they are
// first looked up, and are written with the record's next save.
#pragma once
#include <string>
#include <vector>

#include "data/AchivementDatas.h"
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "features/AchivementData.h"

class AchivementController : public engine::Behaviour {
 public:
  TV_BEHAVIOUR(AchivementController, engine::Behaviour)

  static AchivementController* instance;
  static AchivementController* Instance() { return instance; }

  AchivementDataDefaults achivementDataDefaults;

  ~AchivementController() override;
  void Awake() override;
  void OnDestroy() override;

  // The saved record's progress list.
  AchivementDatas& achivementDatas();

  // Reads a definition text; a definition without three targets and three
  // rewards is dropped, and an unreadable text leaves no definitions, logged.
  void LoadDefaultAchievement(const std::string& text);
  // One fresh record per definition, in definition order.
  AchivementDatas GetDefaultAchievement() const;
  int GetAchivementCount();
  // The record of the achievement; a missing one is appended and returned.
  // The reference lasts until the next record is appended.
  AchivementData& GetAchivementData(AchivementID id);
  const AchivementDataDefault* GetAchivementDataDefault(AchivementID id) const;
  int GetCurrentAchivementValue(AchivementID id);
  // The target and reward of the next step (of the last once all are claimed).
  int GetAchivementTarget(AchivementID id);
  int GetAchivementReward(AchivementID id);
  // Some achievement has its next step reached.
  bool CheckAchivementNotification();

  void AddAchivementProgress(AchivementID id, int count);
  void OnServeFood(int foodId);
  void OnWinUseItems(const std::vector<int>& itemIds);
  void OnEarnCoin(int amount);
  void OnCustomerServed();
  void OnCollectLike();
  void OnDoCombo(int combo);
  void CheckAchivementWinAllChapter(int ResID);
};
