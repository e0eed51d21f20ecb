/*
 * Runs the win panel from its timed opening to the return to the main menu. Init resets the state
 * of the win and starts Opening, which reveals the frame, the gold and the buttons in turn. A
 * watched video leads through OnEarnReward to Doubling, which hides the buttons and brings back
 * only the continue button. The data hub's isWatch flag links the two ways out: Init clears it,
 * the reward sets it, and OnClickContinue then skips the interstitial.
 */
#include "level/WinPanelController.h"

#include "app/SceneController.h"
#include "data/DataController.h"
#include "data/LevelDataController.h"
#include "engine/Event.h"
#include "engine/ui/RectTransform.h"
#include "level/GameController.h"
#include "level/PlayedLevel.h"
#include "services/APIController.h"
#include "services/AdsController.h"

TV_REGISTER_BEHAVIOUR(WinPanelController);
TV_REGISTER_METHOD(WinPanelController, OnClickContinue);
TV_REGISTER_METHOD(WinPanelController, OnClickShowRewardedVideo);

namespace {

template <class T>
void Show(const engine::Ref<T>& c, bool shown) {
  if (c) c->gameObject()->SetActive(shown);
}
void Show(const engine::Ref<engine::Object>& o, bool shown) {
  if (o) o->SetActive(shown);
}

template <class T>
void Place(const engine::Ref<T>& c, engine::Vec2 at) {
  // A missing reference or an object without a RectTransform is left where it is.
  if (!c) return;
  if (auto* rect = c->gameObject()->template GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(at);
}

void LoadMainMenu() {
  if (SceneController* scenes = SceneController::Instance()) scenes->LoadScene("MainMenu", true);
}

}  // namespace

void WinPanelController::Init(int goldCollected, int /*xpReward*/) {
  gameController = engine::Object::FindObjectOfType<GameController>();
  OpenPanel(gameObject());
  doubled_ = false;
  if (goldText) {
    goldText->text = std::to_string(goldCollected);
    // Hidden until Opening reveals it, though the amount is already filled in.
    goldText->gameObject()->SetActive(false);
  }
  if (x2CoinText) x2CoinText->text = "+" + std::to_string(goldCollected);
  if (confettiBlast) confettiBlast->Play();
  if (confettiDrop) confettiDrop->Play();
  StartCoroutine(Opening());
  // Clears the flag of an earlier video, which would otherwise spare this win its interstitial.
  if (DataController* hub = DataController::Instance()) hub->isWatch = false;
}

engine::Routine WinPanelController::Opening() {
  Show(endPanelFrame, false);
  Show(videoRewardBtn, false);
  Show(continueBtn, false);
  if (skeletonAnimation) skeletonState = &skeletonAnimation->state();
  const PlayedLevel level = PlayedLevel::Current();
  LevelDataController* levels = LevelDataController::Instance();
  // The key card shows when this win reaches the state that the key asks for: with a key of 3, a
  // level at state 2 gives two cards and one at state 1 gives one.
  keyCard_ = levels && levels->currentLevel && levels->currentLevel->key == level.state + 1;
  if (skeletonState) skeletonState->SetAnimation(0, keyCard_ ? "start_2card" : "start_1card", false);
  // The gold text is moved and tilted to match the chosen card layout.
  Place(goldText, keyCard_ ? engine::Vec2{47.6f, -33.3f} : engine::Vec2{-12.6f, -34.8f});
  if (goldText) goldText->gameObject()->SetLocalEulerAngles({0, 0, keyCard_ ? -10.513f : 0.f});

  // Counted from the start, the frame shows at 0.05 s, the gold at 0.4 s and the buttons at 0.65
  // s; the idle loop takes over at 2.15 s.
  co_await engine::WaitForSeconds(0.05);
  Show(endPanelFrame, true);
  co_await engine::WaitForSeconds(0.35);
  Show(goldText, true);
  co_await engine::WaitForSeconds(0.15);
  co_await engine::WaitForSeconds(0.1);

  AdsController* ads = AdsController::Instance();
  DataController* hub = DataController::Instance();
  // Holds the offer back from new players: level 3 of chapter 1 must be won, or the current level
  // must already stand at state 2 or more.
  const bool wonBefore = hub && (hub->GetLevelState(1, 3) >= 1 || level.state >= 2);
  const bool offer = ads && ads->IsRewardVideoAdsReady() && ads->CanShowAds(adsName) && wonBefore;
  if (offer) {
    Show(videoRewardBtn, true);
    if (APIController* api = APIController::Instance()) api->LogEventShowAds(adsName);
  } else {
    // With no video button beside it, the continue button takes the place at {0, 9}.
    Place(continueBtn, {0, 9});
  }
  Show(continueBtn, true);
  if (anim) anim->Play("Appear");

  co_await engine::WaitForSeconds(1.5);
  if (skeletonState) skeletonState->SetAnimation(0, keyCard_ ? "idle_2card" : "idle_1card", true);
}

void WinPanelController::OnClickShowRewardedVideo() {
  AdsController* ads = AdsController::Instance();
  if (!ads) return;
  ads->ShowVideoRewardTo(this, &WinPanelController::OnEarnReward, &WinPanelController::OnCloseAds);
  ads->ResetTimeStamp();
  // Keeps a second press from asking for another video while the first is on its way.
  if (videoRewardBtn) videoRewardBtn->interactable = false;
  if (gameController) gameController->isShowAds = true;
}

void WinPanelController::OnCloseAds() {
  if (AdsController* ads = AdsController::Instance()) ads->ResetTimeStamp();
}

void WinPanelController::OnEarnReward() {
  // Set before the repeat check, so each reward callback marks the video as watched.
  if (DataController* hub = DataController::Instance()) hub->isWatch = true;
  // The gold doubles once, however often the video service calls back.
  if (doubled_) return;
  doubled_ = true;
  StartCoroutine(Doubling());
}

engine::Routine WinPanelController::Doubling() {
  if (AdsController* ads = AdsController::Instance()) ads->OnWatchAdsCompleted(adsName);
  Show(videoRewardBtn, false);
  Show(continueBtn, false);
  Place(continueBtn, {0, 9});
  co_await engine::WaitForSeconds(0.1);
  LevelDataController* levels = LevelDataController::Instance();
  // The return value is used as the amount before doubling: 150 gives a text of 300 and a floating
  // "+150". Without level data both show 0.
  const int before = levels ? levels->DoubleCollectedGold() : 0;
  if (goldText) {
    goldText->text = std::to_string(before * 2);
    if (goldTextTemplate)
      goldTextTemplate->Spawn(goldText->gameObject()->position(), goldText->gameObject(), "+" + std::to_string(before));
  }
  Show(continueBtn, true);
  if (anim) anim->Play("Appear");
}

void WinPanelController::OnClickContinue() {
  // OnHide comes here too, so the button and the back action share one press and the menu loads
  // once.
  if (!FirstPress()) return;
  AdsController* ads = AdsController::Instance();
  DataController* hub = DataController::Instance();
  const PlayedLevel level = PlayedLevel::Current();
  // Straight to the menu when there is no ads service, the pacing refuses, or a video was just
  // watched.
  if (!ads || !ads->CanShowIntersAds(level.chapter, level.id, 1) || (hub && hub->isWatch)) {
    LoadMainMenu();
    return;
  }
  if (gameController) gameController->isShowAds = true;
  // The menu load is handed over as a callback, so it waits for the ads service to call it.
  ads->ShowInterstitial(LoadMainMenu, "Win");
}

void WinPanelController::DelayLoadMainmenu() { StartCoroutine(LoadMainMenuLater()); }

engine::Routine WinPanelController::LoadMainMenuLater() {
  co_await engine::WaitForSeconds(0.4);
  LoadMainMenu();
}
