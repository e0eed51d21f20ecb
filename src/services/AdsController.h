// Rewarded videos for the panels that offer them, and the video gate. The
// video itself is a stand-in until the advertisement mediation joins the
// game: the run says whether one is ready and whether the player watches it
// to the end, and it plays out at once, in the order the mediation reports
// (reward, then close). One instance for the whole run; a later copy
// destroys its own object.
#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/Behaviour.h"
#include "services/AdsSettings.h"

class AdsController : public engine::Behaviour {
 public:
  // The stand-in video: loaded or not, and watched to its end or closed early.
  bool videoLoaded = true;
  bool videoWatched = true;
  TV_BEHAVIOUR(AdsController, engine::Behaviour, videoLoaded, videoWatched)

  static AdsController* instance;
  static AdsController* Instance() { return instance; }

  ~AdsController() override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // The current payer class's placements and interstitial conditions; empty
  // and all zero until InitAds has run.
  std::vector<AdsSetting> adsSettings;
  ::AdsFullCondition AdsFullCondition;
  // Takes the placements and conditions of the player's class. Matching the
  // stored counts to them belongs to the advertisement pacing, not built yet.
  void InitAds();

  // Videos are offered once level 3 of the first restaurant has been won.
  bool IsRewardVideoAdsReady() const;
  // With no video loaded nothing happens and neither action is called. The
  // music pauses while the video shows.
  void ShowVideoReward(std::function<void()> onUserEarnedReward, std::function<void()> onAdClosed);
  // A rewarded video of the placement was granted.
  void OnWatchAdsCompleted(const std::string& adsName);
  int WatchedCount(const std::string& adsName) const;

  // The player's answer to the consent popup, for the advertisement network:
  // refused stays refused. Unknown (none) until the title screen passes it on.
  void SetConsent(bool granted) { consent_ = granted; }
  std::optional<bool> consent() const { return consent_; }

 private:
  std::optional<bool> consent_;
  std::map<std::string, int> adsCount_;
};
