// The shop's free-ruby video button: 2 to 4 rubies for a video, then the
// shared video cooldown, counted down once a second of real time on its label.
#pragma once
#include <string>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/ui/Graphic.h"
#include "data/AdsSettings.h"

class ShopVideoController : public engine::Behaviour {
 public:
  std::string adsName = "menuRewardRuby";
  engine::Ref<engine::Text> statusText;
  engine::Ref<engine::Object> watchBtn;
  TV_BEHAVIOUR(ShopVideoController, engine::Behaviour, adsName, statusText, watchBtn)

  int rewardRubyAmount = 0;
  AdsSetting adsSetting;
  int duration = 0;  // seconds of cooldown left, as shown

  void Start() override;
  void OnClickClaim();
  // The shared cooldown starts again from now with this placement's cooldown,
  // and the record is saved with a cloud post.
  void ResetTime();

 private:
  engine::Routine Countdown();
  engine::Routine Reward();
  void SetInteractable(bool on);
  void ShowWatch();
  engine::Coroutine countdown_;
};
