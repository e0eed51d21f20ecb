/*
 * Trades rubies or a watched video for energy and reports back to whoever opened the popup. Spawn
 * copies the template, stores the callback and lets Setup choose the buttons. Either purchase
 * passes the closing and first-press checks, changes the shared record and ends in Completed,
 * which runs the callback and closes the popup. The callback's presence also decides where a
 * player short of rubies is sent.
 */
#include "features/EnergyPanelController.h"

#include "data/DataController.h"
#include "engine/Event.h"
#include "engine/Log.h"
#include "engine/ui/RectTransform.h"
#include "level/GameController.h"
#include "platform/Analytics.h"
#include "platform/Services.h"
#include "services/APIController.h"
#include "services/AdsController.h"
#include "shop/ShopController.h"

TV_REGISTER_BEHAVIOUR(EnergyPanelController);
TV_REGISTER_METHOD(EnergyPanelController, OnClickBuyEnergy);
TV_REGISTER_METHOD(EnergyPanelController, OnClickShowVideo);
TV_REGISTER_METHOD(EnergyPanelController, OnHide);

namespace {
// The shop's tab of ruby packs.
constexpr int kRubyTab = 3;
}  // namespace

EnergyPanelController* EnergyPanelController::Spawn(engine::SceneNode parent, std::function<void()> onBuyCallback) {
  platform::Services::Analytics().LogEvent("energy", {{"click", int64_t{1}}});
  // Here gameObject() is the template; everything after this line acts on the copy, so the
  // template keeps no callback and can be spawned again.
  engine::Object* copy = engine::Object::Instantiate(gameObject(), parent.get());
  auto* panel = copy->GetComponent<EnergyPanelController>();
  panel->onBuyCompleted = std::move(onBuyCallback);
  panel->OpenPanel(copy, panel->popUpClip);
  panel->Setup();
  return panel;
}

void EnergyPanelController::Setup() {
  AdsController* ads = AdsController::Instance();
  const bool video = ads && ads->IsRewardVideoAdsReady() && ads->CanShowAds(adsName);
  // Logged when the video is offered on opening, not when it is watched.
  if (video)
    if (APIController* api = APIController::Instance()) api->LogEventShowAds(adsName);
  if (videoRewardBtn) {
    videoRewardBtn->gameObject()->SetActive(video);
    videoRewardBtn->interactable = video;
  }
  if (!refillBtn) return;
  refillBtn->interactable = true;
  // Alone, the refill takes the middle.
  if (!video)
    if (auto* rect = refillBtn->gameObject()->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({0, -215});
}

void EnergyPanelController::OnClickBuyEnergy() {
  DataController* hub = DataController::Instance();
  if (!hub || isClosing()) return;
  // Exactly 40 rubies are enough and leave 0. This test stands before FirstPress so that a tap
  // without the price does not use up the press, and the player can buy after getting more rubies.
  if (hub->Ruby() < RefillPrice) {
    if (onBuyCompleted) {
      ShopController::OpenInScene(kRubyTab);
    } else if (endgameRubyPanelTemplate) {
      engine::Object::Instantiate(endgameRubyPanelTemplate.get(), gameObject()->parent())->SetActive(true);
    } else {
      engine::Log::Warning("EnergyPanelController: no ruby popup to open");
    }
    return;
  }
  // A second tap while the popup closes buys nothing more.
  if (!FirstPress()) return;
  platform::Services::Analytics().LogEvent("energy", {{"fill", int64_t{5}}});
  // Payment and refill are both made before the save below, so that save holds the two together.
  // The energy is set, not added: 3 points become 5, for the same price as a refill from 0.
  hub->SetRuby(hub->Ruby() - RefillPrice);
  if (APIController* api = APIController::Instance()) api->LogEventSpentRuby(RefillPrice, "buy_energy");
  hub->SetEnergy(5);
  hub->SaveData(true);
  Completed();
}

void EnergyPanelController::OnClickShowVideo() {
  // The closing test comes first, so a tap on a closing popup never reaches FirstPress.
  if (isClosing() || !FirstPress()) return;
  if (auto* level = engine::Object::FindObjectOfType<GameController>()) level->isShowAds = true;
  if (videoRewardBtn) videoRewardBtn->interactable = false;
  if (refillBtn) refillBtn->interactable = false;
  AdsController* ads = AdsController::Instance();
  if (!ads) {
    engine::Log::Warning("EnergyPanelController: no advertisements; the video is not shown");
    return;
  }
  ads->ShowVideoRewardTo(this, &EnergyPanelController::OnEarnReward, &EnergyPanelController::OnCloseAds);
}

void EnergyPanelController::OnEarnReward() { DelayRewardPlayer(); }

void EnergyPanelController::DelayRewardPlayer() {
  // Completed starts the close, so a reward reported again while the popup is closing adds no
  // second point.
  if (isClosing()) return;
  if (AdsController* ads = AdsController::Instance()) ads->OnWatchAdsCompleted(adsName);
  // Not saved here: the next save of the record keeps the point.
  if (DataController* hub = DataController::Instance()) hub->IncreaseOneEnergy();
  Completed();
}

void EnergyPanelController::Completed() {
  // Runs after the energy has changed, because the menu's callback flies the difference it finds
  // in the record, and before the close, while this popup still exists.
  if (onBuyCompleted) onBuyCompleted();
  DelayClosePanel();
}

void EnergyPanelController::OnHide() { DelayClosePanel(); }

void EnergyPanelController::DelayClosePanel() {
  // Buying, the video and hiding all end here, so a repeated call must not start a second close.
  // The popup is a spawned copy, hence it is destroyed and not kept for reuse.
  if (isClosing()) return;
  ClosePanel(buyEnergyAnim ? buyEnergyAnim->gameObject() : gameObject(), HideDelay, CloseAction::Destroy);
}
