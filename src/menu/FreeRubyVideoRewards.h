// The main menu's free-ruby video button: shown once level 1-3 is won, it
// opens the daily video-reward panel and wears a badge while a video is
// available (the shared cooldown is over and today's ladder is not used up).
#pragma once
#include "engine/Behaviour.h"
#include "engine/Object.h"

class FreeRubyVideoRewards : public engine::Behaviour {
 public:
  engine::Ref<engine::Object> adsRewardPanel;  // template of the daily video-reward panel
  engine::Ref<engine::Object> notification;
  bool isClick = false;
  TV_BEHAVIOUR(FreeRubyVideoRewards, engine::Behaviour, adsRewardPanel, notification, isClick)

  void Start() override;
  // Brings the shared cooldown up to date and shows the badge when no cooldown
  // runs, unless more than five ladder rewards were taken today.
  void RewardCheck();
  void OnClickShowAdsPanel();
};
