// Player segmentation: the payer class 0..4 (from purchases and, for
// non-payers, the keys granted) that picks the advertisement settings and the
// shop's layout, the paying-type label kept in the record, and the difficulty
// tier that the stations, dish values and customers follow. Also loads the
// small records of the update prompt, the shop's free-coin offer and the
// globe. Run-long; a later copy destroys its own object. Nothing here is saved.
#pragma once
#include <string>
#include <vector>

#include "data/ConfigRecords.h"
#include "engine/Behaviour.h"
#include "data/AdsSettings.h"

struct PlayerClassifyData {
  float moneyThreshold = 5.99f;
  std::vector<int> keyThresholds = {15, 35};
  // One entry per payer class 0 to 4.
  std::vector<AdsSettings> adsSettingsCollection;
  std::vector<AdsFullCondition> adsFullConditions;
  TV_FIELDS(PlayerClassifyData, moneyThreshold, keyThresholds, adsSettingsCollection, adsFullConditions)
};

class PlayerClassifyController : public engine::Behaviour {
 public:
  TV_BEHAVIOUR(PlayerClassifyController, engine::Behaviour)

  static constexpr int ClassCount = 5;

  // Levels won and lost in this run; the offers open after a few.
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

  // Reads the class settings, the update prompt, the free-coin offer and the
  // globe from their definition sources. A missing or unreadable text leaves
  // its record at the defaults, with a log line.
  void LoadData();
  int GetPlayerClassifyLevel() const;
  // The current class's entries; the defaults, with a log line, when the
  // class record is short of that class.
  AdsSettings GetAdsSettings() const;
  AdsFullCondition GetAdsFullCondition() const;
  // Stores the paying-type label ("i300" .. "i1", "f3" .. "f1") in the record; no save.
  void UpdatePlayerClassifyLevel();
  static std::string PayingTypeLabel(float purchaseTotal, int keysGranted, const std::vector<int>& keyThresholds);
  // Counts the attempt and records it for the tier.
  void SaveGameResult(bool gameResult, bool isUseItem);
  // 0 in the first restaurant and while none is chosen; else the record's tier.
  int GetPlayerTier() const;
};
