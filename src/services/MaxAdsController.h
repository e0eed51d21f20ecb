// The game's one bridge to the advertisement mediation service: starts it,
// keeps one interstitial and one rewarded video loaded (retrying failed loads
// with a growing wait), shows them for the pacing controller, hands the
// service's reward and close events back to the caller's actions and reports
// every paid impression. One instance for the whole run.
#pragma once
#include <functional>
#include <string>

#include "engine/Behaviour.h"
#include "platform/Mediation.h"

class MaxAdsController : public engine::Behaviour {
 public:
  // Empty: the setting "ads_sdk_key" gives it.
  std::string sdkKey;
  std::string InterstitalAdIdAndroid = "tolvenari_inter_android";
  std::string InterstitalAdIdIos = "tolvenari_inter_ios";
  std::string RewardedAdIdAndroid = "tolvenari_rewarded_android";
  std::string RewardedAdUnitIdIos = "tolvenari_rewarded_ios";
  std::string BannerAdIdAndroid = "tolvenari_banner_android";
  std::string BannerAdIdIos = "tolvenari_banner_ios";
  TV_BEHAVIOUR(MaxAdsController, engine::Behaviour, sdkKey, InterstitalAdIdAndroid, InterstitalAdIdIos,
               RewardedAdIdAndroid, RewardedAdUnitIdIos, BannerAdIdAndroid, BannerAdIdIos)

  static MaxAdsController* instance;
  static MaxAdsController* Instance() { return instance; }

  // A reward the service reports after the video's close still reaches the
  // caller: the close waits for it this long in real time.
  static constexpr double kLateRewardGrace = 1.0;

  std::string InterstitalAdUnitId, RewardedAdUnitId, BannerAdUnitId;
  int interstitalRetryAttempy = 0;
  int rewardRetryAttempt = 0;
  std::function<void()> onUserEarnedReward;
  std::function<void()> onAdClosed;
  float timeStamp = 0;

  ~MaxAdsController() override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  bool IsInterstitialAdsReady() const;
  bool IsVideoRewardAdsReady() const;
  void LoadInterstitial();
  void LoadRewardedVideo();
  void ShowInterstitial(std::function<void()> onAdClosed);
  void ShowVideoAds(std::function<void()> onUserEarnedReward, std::function<void()> onAdClosed);

  // The player's consent answer, passed on to the service.
  static void SetConsent(bool granted);

 private:
  engine::Routine StartService();
  engine::Routine RetryLoad(platform::AdFormat format, int attempt);
  engine::Routine CloseInterstitialLater();
  engine::Routine CloseVideoAfterGrace();
  void OnAdEvent(const platform::AdEvent& event);
  void OnInterstitialEvent(const platform::AdEvent& event);
  void OnRewardedEvent(const platform::AdEvent& event);
  void OnRewardReceived();
  void CloseVideo();
  static void ReportImpression(const platform::AdInfo& info);

  int handler_ = 0;
  // The rewarded show in progress: its reward arrived, and its close waits for it.
  bool videoRewarded_ = false;
  bool videoClosePending_ = false;
  engine::Coroutine videoGrace_;
};
