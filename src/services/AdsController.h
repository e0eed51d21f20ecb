// Decides when advertisements may be offered and starts them through the
// mediation: rewarded videos per placement, by quota and cooldown of the
// player's payer class (the counts live in "ads_data.dat"), behind the gate
// that opens videos once level 1-3 is won; interstitials by the class's
// conditions (removed ads, spend, level, skipped chances, time since the last
// one). One instance for the whole run; a later copy destroys its own object.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "data/AdsSettings.h"

class AdsController : public engine::Behaviour {
 public:
  // The placements and interstitial conditions in use until InitAds replaces
  // them with the player's class's.
  std::vector<AdsSetting> adsSettings;
  ::AdsFullCondition AdsFullCondition;
  TV_BEHAVIOUR(AdsController, engine::Behaviour, adsSettings, AdsFullCondition)

  static AdsController* instance;
  static AdsController* Instance() { return instance; }

  // 18 hours after the last counted video a placement's count starts again.
  static constexpr double kQuotaPeriodSeconds = 64800;

  AdsDataCollection adsDataCollection;
  std::string dataPath;
  int AdsFullConditionWinCount = 0;
  int AdsFullConditionFailCount = 0;
  int AdsFullConditionPauseCount = 0;
  float timeStamp = -1000;

  ~AdsController() override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void InitAds();
  bool CanShowAds(const std::string& adsName);
  void OnWatchAdsCompleted(const std::string& adsName);
  void ResetAdsCount(const std::string& adsName);
  int GetAdsCooldown(const std::string& adsName);
  AdsSetting GetAdsSettingByName(const std::string& name) const;
  bool IsRewardVideoAdsReady() const;
  // With no video ready nothing happens and neither action is ever called.
  void ShowVideoReward(std::function<void()> onUserEarnedReward, std::function<void()> onAdClosed);
  // The same for a panel's two answers, which reach it only while it lives.
  template <class T>
  void ShowVideoRewardTo(T* owner, void (T::*onUserEarnedReward)(), void (T::*onAdClosed)()) {
    engine::Ref<T> self = owner;
    ShowVideoReward(
        [self, onUserEarnedReward] {
          if (self) (self.get()->*onUserEarnedReward)();
        },
        [self, onAdClosed] {
          if (self) (self.get()->*onAdClosed)();
        });
  }
  bool CanShowIntersAds(int chap, int Level, int type);
  // With no interstitial ready the close action runs at once.
  void ShowInterstitial(std::function<void()> onIntersAdsClosed, const std::string& adsName);
  void ResetTimeStamp();

  // Videos counted for the placement in its current period.
  int WatchedCount(const std::string& adsName) const;

 private:
  void LoadData();
  void SaveData();
  void FreshCollection();
  void UpdateAdsCollection();
  bool PlacementAllows(const std::string& adsName);
  // The placement's counts; null when it has none (it is then judged as "default").
  AdsData* FindAdsData(const std::string& adsName);
  const AdsData* FindAdsData(const std::string& adsName) const;
  // Seconds since the placement's last counted video; a stamp in the future
  // (the clock was set back) counts as now.
  static double SinceStamp(AdsData& data);
};
