/*
 * Sells one item for rubies in a panel copied from a template. Spawn stores the close callback and
 * calls Init, which opens the panel and fills in its texts and icon, while a listener added in
 * Start keeps the shown balance current. Buy charges the balance, adds the item, saves and hides
 * the panel, or opens the ruby shop when the balance is short. OnHide passes on the close callback
 * whether or not anything was bought.
 */
#include "level/GamePlayBuyItemPanelController.h"

#include <algorithm>

#include "data/DataController.h"
#include "data/ItemType.h"
#include "engine/Event.h"
#include "engine/Log.h"
#include "services/APIController.h"

TV_REGISTER_BEHAVIOUR(GamePlayBuyItemPanelController);
TV_REGISTER_METHOD(GamePlayBuyItemPanelController, OnClickBuy);
TV_REGISTER_METHOD(GamePlayBuyItemPanelController, OnClickBuyAndUse);
TV_REGISTER_METHOD(GamePlayBuyItemPanelController, OnClickBuyRuby);
TV_REGISTER_METHOD(GamePlayBuyItemPanelController, OnHide);

namespace {
// Positions here match itemSprites: id 101000 is at index 3, so it shows itemSprites[3].
// Reordering one means reordering the other.
constexpr int kIconOrder[] = {100000, 110000, 120000, 101000, 130000};
}

// Called on the template, whose object is cloned; the callback and item go to the copy, not to
// this panel.
GamePlayBuyItemPanelController* GamePlayBuyItemPanelController::Spawn(int item, engine::SceneNode parent,
                                                                      std::function<void()> callBack) {
  engine::Object* copy = engine::Object::Instantiate(gameObject(), parent.get());
  auto* panel = copy->GetComponent<GamePlayBuyItemPanelController>();
  panel->closeCallBack = std::move(callBack);
  panel->Init(item);
  return panel;
}

void GamePlayBuyItemPanelController::Init(int item) {
  itemId = item;
  OpenPanel(gameObject(), popUpClip);
  DataController* hub = DataController::Instance();
  if (!hub) return;
  ShowRuby();
  if (tittle) tittle->text = hub->GetItemName(itemId);
  if (costText) costText->text = std::to_string(hub->GetItemCost(itemId));
  const auto* at = std::find(std::begin(kIconOrder), std::end(kIconOrder), itemId);
  const size_t index = static_cast<size_t>(at - std::begin(kIconOrder));
  // An id outside kIconOrder, or a sprite list too short for it, leaves the icon as the template
  // has it.
  if (itemIcon && at != std::end(kIconOrder) && index < itemSprites.size()) itemIcon->sprite = itemSprites[index];
}

void GamePlayBuyItemPanelController::Start() {
  // The Ref lets the listener skip a panel that is gone.
  if (DataController* hub = DataController::Instance())
    rubyListener_ = hub->onDataChange.Add([self = engine::Ref<GamePlayBuyItemPanelController>(this)] {
      if (self) self->ShowRuby();
    });
}

void GamePlayBuyItemPanelController::OnDestroy() {
  if (DataController* hub = DataController::Instance(); hub && rubyListener_) hub->onDataChange.Remove(rubyListener_);
  UIView::OnDestroy();
}

void GamePlayBuyItemPanelController::ShowRuby() {
  if (DataController* hub = DataController::Instance(); hub && rubyText) rubyText->text = std::to_string(hub->Ruby());
}

void GamePlayBuyItemPanelController::OnClickBuy() { Buy(); }
void GamePlayBuyItemPanelController::OnClickBuyAndUse() { Buy(); }

void GamePlayBuyItemPanelController::Buy() {
  DataController* hub = DataController::Instance();
  if (!hub) return;
  const int cost = hub->GetItemCost(itemId);
  // Subtracting a negative price would raise the balance, so it stops here.
  if (cost < 0) {
    engine::Log::Warning("GamePlayBuyItemPanelController: item " + std::to_string(itemId) +
                         " has no price; it is not sold");
    return;
  }
  // An exact balance is enough: 50 rubies buy a 50-ruby item and leave 0.
  if (hub->Ruby() < cost) {
    OnClickBuyRuby();
    return;
  }
  if (!FirstPress()) return;
  hub->SetRuby(hub->Ruby() - cost);
  hub->AddItem(itemId, BuyAmount);
  hub->SaveData(true);
  if (APIController* api = APIController::Instance()) api->LogEventSpentRuby(cost, "buy_item");
  OnHide();
}

void GamePlayBuyItemPanelController::OnClickBuyRuby() {
  if (!endgameRubyPanelTemplate) {
    engine::Log::Warning("GamePlayBuyItemPanelController: no ruby shop to open");
    return;
  }
  engine::Object::Instantiate(endgameRubyPanelTemplate->gameObject(), gameObject()->parent())->SetActive(true);
}

void GamePlayBuyItemPanelController::OnHide() {
  ClosePanel(gameObject(), HideDelay, CloseAction::Destroy, [this] {
    if (closeCallBack) closeCallBack();
  });
}
