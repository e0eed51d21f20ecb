/*
 * Offers a rewarded video and keeps its button in step with a cooldown that it shares with other
 * places. Start reads the cooldown and begins the countdown loop, which locks or frees the button
 * and writes the label. A finished video restarts the cooldown and the loop first, then a second
 * coroutine picks the rubies and opens the reward panel. The field duration links the two paths:
 * the loop refreshes it and OnClickClaim tests it.
 */
#include "shop/ShopVideoController.h"

#include <cstdio>

#include "data/DataController.h"
#include "engine/Event.h"
#include "engine/Random.h"
#include "engine/ui/Button.h"
#include "services/APIController.h"
#include "services/AdsController.h"
#include "services/VideoRewardCooldown.h"
#include "shop/ShopController.h"
#include "platform/Localization.h"
#include "ui/RewardPanelController.h"

TV_REGISTER_BEHAVIOUR(ShopVideoController);
TV_REGISTER_METHOD(ShopVideoController, OnClickClaim);

void ShopVideoController::Start() {
  AdsController* ads = AdsController::Instance();
  adsSetting = ads ? ads->GetAdsSettingByName(adsName) : AdsSetting{};
  duration = UpdateVideoRewardCooldown();
  const bool canWatch = ads && ads->IsRewardVideoAdsReady() && ads->CanShowAds(adsName);
  SetInteractable(canWatch);
  if (duration <= 0) {
    // With no cooldown left and no video to watch, the loop is not started, so the button stays
    // disabled as set above.
    if (!canWatch) return;
    if (APIController* api = APIController::Instance()) api->LogEventShowAds(adsName);
    ShowWatch();
  }
  // The old loop is stopped first, so that two loops do not write the same label and button.
  StopCoroutine(countdown_);
  countdown_ = StartCoroutine(Countdown());
}

void ShopVideoController::SetInteractable(bool on) {
  if (watchBtn)
    if (auto* button = watchBtn->GetComponent<engine::Button>()) button->interactable = on;
}

void ShopVideoController::ShowWatch() {
  if (statusText) statusText->text = Localization::GetTranslation("shop_watch_video", "Watch");
}

engine::Routine ShopVideoController::Countdown() {
  while (true) {
    if (duration <= 0) {
      SetInteractable(true);
      ShowWatch();
    } else {
      // The shared cooldown counts by the clock, so that this button and the
      // daily panel, open together, never take a second off twice.
      duration = UpdateVideoRewardCooldown();
      SetInteractable(false);
      const int hours = duration / 3600;
      char text[32];
      // For 3725 seconds: hours is 1, the minutes are 62 - 60 = 2 and the seconds 5, so the label
      // reads 01:02:05.
      std::snprintf(text, sizeof text, "%02d:%02d:%02d", hours, duration / 60 - hours * 60, duration % 60);
      if (statusText) statusText->text = text;
    }
    co_await engine::WaitForSecondsRealtime(1);
  }
}

void ShopVideoController::OnClickClaim() {
  if (duration > 0) return;
  AdsController* ads = AdsController::Instance();
  if (!ads) return;
  // The video outlasts this call and the button may be gone when it ends, so the callback holds a
  // Ref and tests it before use.
  engine::Ref<ShopVideoController> self(this);
  ads->ShowVideoReward(
      [self] {
        if (!self) return;
        self->ResetTime();
        self->StartCoroutine(self->Reward());
      },
      [] {});
}

engine::Routine ShopVideoController::Reward() {
  rewardRubyAmount = engine::Random::Range(2, 5);
  if (AdsController* ads = AdsController::Instance()) ads->OnWatchAdsCompleted(adsName);
  co_await engine::NextFrame();
  if (auto* reward = engine::Object::FindObjectOfType<RewardPanelController>(true))
    reward->Init(0, rewardRubyAmount, 0, {}, {}, true, "x2Ruby", nullptr);
  if (ShopController* shop = ShopController::InScene()) {
    shop->tempPanelIndex = 1;
    shop->OnHide();
  }
}

void ShopVideoController::ResetTime() {
  const AdsController* ads = AdsController::Instance();
  adsSetting = ads ? ads->GetAdsSettingByName(adsName) : AdsSetting{};
  RestartVideoRewardCooldown(adsSetting.adsCooldown);
  // Set at once, so that OnClickClaim refuses another tap without waiting for the loop's next
  // pass.
  duration = adsSetting.adsCooldown;
  if (DataController* hub = DataController::Instance()) hub->SaveData(true);
  StopCoroutine(countdown_);
  countdown_ = StartCoroutine(Countdown());
}
