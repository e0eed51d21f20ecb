// The daily video-reward panel: a ladder of five rewards per page, one for
// each rewarded video watched, with the shared video cooldown between videos;
// five videos move to the next page, a new local day starts again at page 0.
// Created under the main menu's canvas and destroyed when it closes; the back
// key does not close it.
#pragma once
#include <string>
#include <vector>

#include "data/ConfigRecords.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "services/AdsRewardBtnController.h"
#include "data/AdsSettings.h"
#include "ui/UIView.h"

class AdsRewardController : public UIView {
 public:
  std::string adsName = "ads_reward_daily";
  std::string popUpClip, popCloseClip;
  engine::Ref<engine::Object> animator;  // the object whose animator has "Appear" and "Disappear"
  std::vector<engine::Ref<AdsRewardBtnController>> AdsRewardPanel;
  engine::Ref<engine::Image> progress;
  engine::Ref<engine::Button> watchBtn;
  engine::Ref<engine::Text> rewardTimeText;
  engine::Ref<engine::Object> timeLeftGo;
  TV_BEHAVIOUR(AdsRewardController, UIView, adsName, popUpClip, popCloseClip, animator, AdsRewardPanel, progress,
               watchBtn, rewardTimeText, timeLeftGo)

  static constexpr int kCellsPerPage = 5;
  static constexpr int kPages = 4;
  static constexpr float kProgressPerReward = 216;
  static constexpr float kProgressHeight = 25;
  static constexpr float kDestroyDelay = 0.3f;
  static constexpr float kGrantDelay = 0.2f;

  AdsSetting adsSetting;
  std::vector<BraskoReward> braskoRewards;
  int adsRewardProgress = 0;
  int receivedAdsProgress = 0;
  bool isWatchedAds = false;

  void Start() override;
  void OnDestroy() override;

  void OnClickClaim();
  void OnEarnReward();
  void OnCloseAds();
  void OnClose();
  void SetupData();

 private:
  engine::Routine Countdown();
  engine::Routine RewardSequence();
  void Grant();
  void StartCountdown();

  engine::Coroutine countdown_;
  // The reward of a watched video that the sequence has not handed out yet;
  // a panel destroyed before then still hands it out.
  bool grantPending_ = false;
};
