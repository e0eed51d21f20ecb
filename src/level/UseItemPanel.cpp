/*
 * Offers an owned continue item and passes the player's one answer on. Init must run first, since
 * it stores the item that a use spends and reopens the panel for an answer. Use and close share
 * isTouch, so whichever comes first wins.
 */
#include "level/UseItemPanel.h"

#include "data/DataController.h"
#include "engine/Event.h"
#include "engine/Time.h"
#include "level/ContinueItems.h"
#include "level/GameController.h"

TV_REGISTER_BEHAVIOUR(UseItemPanel);
TV_REGISTER_METHOD(UseItemPanel, OnClickUseItem);
TV_REGISTER_METHOD(UseItemPanel, OnClickClose);

void UseItemPanel::Init(int item) {
  itemId = item;
  // Stops game time, so the level does not run on behind the offer.
  engine::Time::SetTimeScale(0);
  isTouch = false;
  OpenPanel(gameObject(), popUpClip);
  if (tittle) tittle->text = continueitem::Title(itemId);
  if (reasonText) reasonText->text = continueitem::Reason(itemId);
  continueitem::ShowIcon(itemIcon.get(), itemSprites, itemId);
  if (DataController* hub = DataController::Instance(); hub && itemQuantity)
    itemQuantity->text = std::to_string(hub->GetItemQuantity(itemId));
}

void UseItemPanel::OnClickUseItem() {
  if (isTouch) return;
  // Set before anything else, so a repeated tap cannot use a second item.
  isTouch = true;
  ClosePanel(gameObject(), HideDelay, CloseAction::Destroy);
  continueitem::UseOwned(itemId);
}

void UseItemPanel::OnClickClose() {
  // A use already answered for the level; a close after it must not end it.
  if (isTouch) return;
  isTouch = true;
  ClosePanel(gameObject(), HideDelay, CloseAction::Destroy);
  if (auto* level = engine::Object::FindObjectOfType<GameController>()) level->OnPlayerCancelItemPanel();
}
