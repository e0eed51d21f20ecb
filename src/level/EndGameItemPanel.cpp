/*
 * Chooses one continue panel for an item and opens it as a copy beside this object, under the same
 * parent.
 */
#include "level/EndGameItemPanel.h"

#include "data/DataController.h"
#include "engine/Log.h"
#include "level/GameController.h"
#include "services/AdsController.h"

TV_REGISTER_BEHAVIOUR(EndGameItemPanel);

void EndGameItemPanel::Start() {
  AdsController* ads = AdsController::Instance();
  canShowAdsName = ads && ads->CanShowAds(adsName);
}

template <class Panel>
void EndGameItemPanel::Open(const engine::Ref<Panel>& panelTemplate, int itemId) {
  if (!panelTemplate) {
    // Without its panel the offer is declined, so the level still ends.
    engine::Log::Warning(std::string("EndGameItemPanel: no ") + Panel::TvTypeName + " template; the offer is declined");
    // GameLoop is waiting for an answer, and without this call it would wait on.
    if (auto* level = engine::Object::FindObjectOfType<GameController>()) level->OnPlayerCancelItemPanel();
    return;
  }
  engine::Object* copy = engine::Object::Instantiate(panelTemplate->gameObject(), gameObject()->parent());
  copy->GetComponent<Panel>()->Init(itemId);
}

void EndGameItemPanel::Init(int itemId) {
  DataController* hub = DataController::Instance();
  if (!hub) return;
  // The free offer comes first. Owned stock is used directly only when no video can be shown;
  // otherwise the buy-or-watch panel opens, even for a player with stock.
  if (!hub->HasClaimFree(itemId)) Open(freeItemTemplate, itemId);
  else if (hub->GetItemQuantity(itemId) > 0 && !canShowAdsName) UseItem(itemId);
  else Open(buyOrWatchPanelTemplate, itemId);
}

void EndGameItemPanel::UseItem(int itemId) { Open(useItemPanelTemplate, itemId); }
