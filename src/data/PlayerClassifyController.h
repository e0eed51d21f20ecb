// Player segmentation: the payer class and paying-type label from purchases and
// keys, the difficulty tier from the last five results, and the small records of
// the update prompt, the shop's free-coin offer and the globe. Run-long.
#pragma once
#include <vector>

#include "data/ConfigRecords.h"
#include "engine/Behaviour.h"

struct PlayerClassifyData {
  float moneyThreshold = 5.99f;
  std::vector<int> keyThresholds = {15, 35};
  TV_FIELDS(PlayerClassifyData, moneyThreshold, keyThresholds)
};

class PlayerClassifyController : public engine::Behaviour {
 public:
  TV_BEHAVIOUR(PlayerClassifyController, engine::Behaviour)

  int winCount = 0;
  int loseCount = 0;
  static PlayerClassifyController* instance;
  static PlayerClassifyController* Instance() { return instance; }
  PlayerClassifyData playerClassifyData;
  ShopRewardRubyData shopRewardRubyData;
  NewUpdateData newUpdateData;
  EarthData earthData;

  ~PlayerClassifyController() override;
  void OnEnable() override;
  void OnDestroy() override;

  void LoadData();
  int GetPlayerClassifyLevel() const;
  void UpdatePlayerClassifyLevel();
  void SaveGameResult(bool gameResult, bool isUseItem);
  // 0 in the first restaurant and while none is chosen; else the record's tier.
  int GetPlayerTier() const;
};
