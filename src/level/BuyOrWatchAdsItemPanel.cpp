/*
 * Offers one item during a level, to be bought with rubies, used from the stock or earned by a
 * video. Init must come before Start, because Start reads the item id to look up the owned
 * quantity and pick the button. FirstPress guards the paths that finish the offer, so only one of
 * them goes through. Each of those closes and destroys the panel, then either puts the item to use
 * or tells the GameController that the player declined.
 */
#include "level/BuyOrWatchAdsItemPanel.h"

#include "data/DataController.h"
#include "engine/Event.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "level/ContinueItems.h"
#include "level/EndGameItemPanel.h"
#include "level/GameController.h"
#include "services/APIController.h"
#include "services/AdsController.h"

TV_REGISTER_BEHAVIOUR(BuyOrWatchAdsItemPanel);
TV_REGISTER_METHOD(BuyOrWatchAdsItemPanel, OnClickBuyAndUseItem);
TV_REGISTER_METHOD(BuyOrWatchAdsItemPanel, UseItem);
TV_REGISTER_METHOD(BuyOrWatchAdsItemPanel, OnClickWatchAds);
TV_REGISTER_METHOD(BuyOrWatchAdsItemPanel, OnClickBuyRuby);
TV_REGISTER_METHOD(BuyOrWatchAdsItemPanel, OnClickClose);

namespace {
void MarkWatched() {
  if (auto* dispatcher = engine::Object::FindObjectOfType<EndGameItemPanel>()) dispatcher->hasWatchAds = true;
}
void CountView(const std::string& adsName) {
  if (AdsController* ads = AdsController::Instance()) ads->OnWatchAdsCompleted(adsName);
}
}  // namespace

void BuyOrWatchAdsItemPanel::Init(int item) {
  itemId = item;
  // Scaled game time stops here, so the level does not run on behind the offer.
  engine::Time::SetTimeScale(0);
  OpenPanel(gameObject(), popUpClip);
  ShowRuby();
  if (descriptionText) descriptionText->text = continueitem::Title(itemId);
  if (descriptionAdsText) descriptionAdsText->text = continueitem::Title(itemId, true);
  if (reasonText) reasonText->text = continueitem::Reason(itemId);
  continueitem::ShowIcon(itemIcon.get(), itemSprites, itemId);
  continueitem::ShowIcon(itemIconAds.get(), itemAdsSprites, itemId);
}

void BuyOrWatchAdsItemPanel::Start() {
  isWatchedAds = false;
  DataController* hub = DataController::Instance();
  // Keeps the ruby label current while the panel is open, for instance after a purchase in the
  // ruby shop. The callback holds a Ref and tests it, so a late call does nothing.
  if (hub)
    rubyListener_ = hub->onDataChange.Add([self = engine::Ref<BuyOrWatchAdsItemPanel>(this)] {
      if (self) self->ShowRuby();
    });
  AdsController* ads = AdsController::Instance();
  // The video must be both loaded and allowed for this placement. Otherwise the button stays in
  // view but cannot be pressed, and no offer is logged.
  const bool video = ads && ads->IsRewardVideoAdsReady() && ads->CanShowAds(adsName);
  if (videoRewardBtn) videoRewardBtn->interactable = video;
  if (video)
    if (APIController* api = APIController::Instance()) api->LogEventShowAds(adsName);
  const int owned = hub ? hub->GetItemQuantity(itemId) : 0;
  if (itemQuantityText) itemQuantityText->text = std::to_string(owned);
  // Exactly one of the two buttons is shown: buy with nothing in stock, use with at least one.
  if (buyItemBtn) buyItemBtn->gameObject()->SetActive(owned <= 0);
  if (useItemBtn) useItemBtn->gameObject()->SetActive(owned > 0);
}

void BuyOrWatchAdsItemPanel::OnDestroy() {
  // The hub is a separate object, so the listener has to be removed when the panel goes.
  if (DataController* hub = DataController::Instance(); hub && rubyListener_) hub->onDataChange.Remove(rubyListener_);
  UIView::OnDestroy();
}

void BuyOrWatchAdsItemPanel::ShowRuby() {
  if (DataController* hub = DataController::Instance(); hub && rubyText) rubyText->text = std::to_string(hub->Ruby());
}

void BuyOrWatchAdsItemPanel::OnClickBuyAndUseItem() {
  DataController* hub = DataController::Instance();
  if (!hub) return;
  // Checked before FirstPress, so a player short of rubies can visit the shop and press buy again.
  // Having exactly the price is enough.
  if (hub->Ruby() < RubyPrice) {
    OnClickBuyRuby();
    return;
  }
  // A quick second press must not charge the price twice.
  if (!FirstPress()) return;
  if (APIController* api = APIController::Instance()) api->LogEventSpentRuby(RubyPrice, "buy_item");
  hub->SetRuby(hub->Ruby() - RubyPrice);
  // The bought item goes into the stock first, because UseOwned works on an owned item. Buying and
  // using thus share one path.
  hub->GetGameData().AddItem(itemId, 1);
  UseOwned();
}

void BuyOrWatchAdsItemPanel::UseItem() {
  if (!FirstPress()) return;
  UseOwned();
}

// Callers must have passed FirstPress already; there is no guard in here.
void BuyOrWatchAdsItemPanel::UseOwned() {
  // Using an item counts as a watched video of the placement, as the video path does.
  MarkWatched();
  CountView(adsName);
  ClosePanel(gameObject(), HideDelay, CloseAction::Destroy);
  continueitem::UseOwned(itemId);
}

void BuyOrWatchAdsItemPanel::OnClickWatchAds() {
  if (auto* level = engine::Object::FindObjectOfType<GameController>()) level->isShowAds = true;
  AdsController* ads = AdsController::Instance();
  if (!ads) {
    engine::Log::Warning("BuyOrWatchAdsItemPanel: no advertisements; the video is not shown");
    return;
  }
  // The outcome arrives in two callbacks: OnEarnReward records the reward and OnCloseAds acts on
  // it.
  ads->ShowVideoRewardTo(this, &BuyOrWatchAdsItemPanel::OnEarnReward, &BuyOrWatchAdsItemPanel::OnCloseAds);
}

// Only noted here; the item is given when the video closes.
void BuyOrWatchAdsItemPanel::OnEarnReward() { isWatchedAds = true; }

void BuyOrWatchAdsItemPanel::OnCloseAds() {
  // Closing the video without a reward changes nothing and does not use up FirstPress, so the
  // player can still choose any option.
  if (!isWatchedAds) return;
  isWatchedAds = false;
  if (!FirstPress()) return;
  MarkWatched();
  CountView(adsName);
  ClosePanel(gameObject(), HideDelay, CloseAction::Destroy);
  // Applied directly instead of through UseOwned, since this item was earned by the video and
  // never entered the stock.
  continueitem::Apply(itemId, true);
  continueitem::ReportUse(itemId);
}

void BuyOrWatchAdsItemPanel::OnClickBuyRuby() {
  if (!endgameRubyPanelTemplate) {
    engine::Log::Warning("BuyOrWatchAdsItemPanel: no ruby shop to open");
    return;
  }
  // The shop opens as a sibling and this panel stays open, so the player returns to the same
  // offer.
  engine::Object::Instantiate(endgameRubyPanelTemplate->gameObject(), gameObject()->parent())->SetActive(true);
}

void BuyOrWatchAdsItemPanel::OnClickClose() {
  // Shares its guard with buying and using, so a close pressed right after either does not also
  // report a cancel.
  if (!FirstPress()) return;
  ClosePanel(gameObject(), HideDelay, CloseAction::Destroy);
  if (auto* level = engine::Object::FindObjectOfType<GameController>()) level->OnPlayerCancelItemPanel();
}
