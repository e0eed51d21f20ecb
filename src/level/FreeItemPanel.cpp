/*
 * Stops game time while the free offer is open, then stores the claimed items and moves on to
 * using one.
 */
#include "level/FreeItemPanel.h"

#include "data/DataController.h"
#include "engine/Event.h"
#include "engine/Time.h"
#include "level/ContinueItems.h"
#include "level/EndGameItemPanel.h"

TV_REGISTER_BEHAVIOUR(FreeItemPanel);
TV_REGISTER_METHOD(FreeItemPanel, OnClickClaimFreeItem);

void FreeItemPanel::Init(int item) {
  itemId = item;
  engine::Time::SetTimeScale(0);
  isTouch = false;
  OpenPanel(gameObject(), popUpClip);
  if (description) description->text = continueitem::Title(itemId);
  continueitem::ShowIcon(itemIcon.get(), itemSprites, itemId);
}

void FreeItemPanel::OnClickClaimFreeItem() {
  // The button and the back key both end up here; the flag keeps the items from being added twice.
  if (isTouch) return;
  isTouch = true;
  if (DataController* hub = DataController::Instance()) {
    hub->AddItem(itemId, FreeAmount);
    hub->ClaimFree(itemId);
    hub->SaveData(true);
  }
  // The id is copied into the callback, which therefore needs nothing from the panel being
  // destroyed.
  ClosePanel(gameObject(), HideDelay, CloseAction::Destroy, [item = itemId] {
    if (auto* dispatcher = engine::Object::FindObjectOfType<EndGameItemPanel>()) dispatcher->UseItem(item);
  });
}
