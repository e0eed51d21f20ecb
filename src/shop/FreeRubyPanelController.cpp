/*
 * Init fixes the amount and opens the panel; a claim asks the ads controller for a video, and the
 * earned callback closes the popup and then pays through the scene's reward popup. The base class
 * runs this whole flow and asks the virtual Gold and Rubies for the amounts, which are 0 unless a
 * subclass overrides them.
 */
#include "shop/FreeRubyPanelController.h"

#include "engine/Event.h"
#include "engine/Random.h"
#include "engine/ui/Button.h"
#include "services/APIController.h"
#include "services/AdsController.h"
#include "ui/RewardPanelController.h"

TV_REGISTER_BEHAVIOUR(VideoRewardPopup);
TV_REGISTER_BEHAVIOUR(FreeCoinPanelController);
TV_REGISTER_BEHAVIOUR(FreeRubyPanelController);
TV_REGISTER_METHOD(FreeCoinPanelController, OnClickClaim);
TV_REGISTER_METHOD(FreeCoinPanelController, OnHide);
TV_REGISTER_METHOD(FreeRubyPanelController, OnClickClaim);
TV_REGISTER_METHOD(FreeRubyPanelController, OnHide);

void VideoRewardPopup::Open() {
  OpenPanel(gameObject(), popUpClip);
  if (APIController* api = APIController::Instance()) api->LogEventShowAds(adsName);
}

void VideoRewardPopup::OnClickClaim() {
  if (AdsController* ads = AdsController::Instance()) {
    // The popup may be gone by the time the reward arrives, so the callback holds a Ref it can
    // test instead of a bare this.
    engine::Ref<VideoRewardPopup> self(this);
    ads->ShowVideoReward(
        [self] {
          if (self) self->OnEarned();
        },
        [] {});
  }
  // Disabled also when no video was shown, until the popup closes.
  if (videoRewardBtn)
    if (auto* button = videoRewardBtn->GetComponent<engine::Button>()) button->interactable = false;
}

void VideoRewardPopup::OnEarned() {
  if (AdsController* ads = AdsController::Instance()) ads->OnWatchAdsCompleted(adsName);
  // Read now and captured by value, because closing destroys the popup and the payout must not
  // reach back into it.
  const int gold = Gold();
  const int rubies = Rubies();
  ClosePanel(gameObject(), CloseSeconds, CloseAction::Destroy, [gold, rubies] {
    if (auto* reward = engine::Object::FindObjectOfType<RewardPanelController>(true))
      reward->Init(gold, rubies, 0, {}, {}, false, "", nullptr);
    else engine::Log::Error("Free currency: no reward popup in this scene; " + std::to_string(gold + rubies) + " not paid");
  });
}

void VideoRewardPopup::OnHide() { ClosePanel(gameObject(), CloseSeconds, CloseAction::Destroy); }

void FreeCoinPanelController::Init(int rewardAmount) {
  rewardGoldAmount = rewardAmount;
  Open();
}

void FreeRubyPanelController::Init() {
  // Drawn once per opening and kept, so the payout uses this same number. The upper end, 6, is not
  // drawn.
  rewardRubyAmount = engine::Random::Range(3, 6);
  Open();
}
