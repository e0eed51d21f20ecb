// The main menu's free-ruby video button. Only what the daily video-reward
// panel needs of it is here so far: the badge that says a video is available.
#pragma once
#include "engine/Behaviour.h"
#include "engine/Object.h"

class FreeRubyVideoRewards : public engine::Behaviour {
 public:
  engine::Ref<engine::Object> notification;
  TV_BEHAVIOUR(FreeRubyVideoRewards, engine::Behaviour, notification)

  void Start() override;
  // Brings the shared cooldown up to date and shows the badge when no cooldown
  // runs, unless more than five ladder rewards were taken today.
  void RewardCheck();
};
