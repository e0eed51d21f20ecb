// The scripted player and the shop: it never buys anything. The store's own
// confirmation is cancelled; a shop (the menu's or a level's), the free-ruby
// popup the menu's shop offers on closing, or a level's ruby shop on top of
// the panel stack is closed, so that play goes on.
#include "app/ScriptedPlayer.h"
#include "app/ScriptedPlayerRules.h"

#include "engine/Object.h"
#include "level/GamePlayBuyRuby.h"
#include "services/StoreOverlay.h"
#include "shop/FreeRubyPanelController.h"
#include "shop/ShopController.h"
#include "ui/UIController.h"

namespace {

// The close button's method of a shop panel or ruby offer, or null for other panels.
const char* CloseOf(const UIView* panel) {
  if (dynamic_cast<const ShopController*>(panel)) return "ShopController.OnHide";
  if (dynamic_cast<const ShopInGameController*>(panel)) return "ShopInGameController.OnHide";
  if (dynamic_cast<const FreeRubyPanelController*>(panel)) return "FreeRubyPanelController.OnHide";
  if (dynamic_cast<const GamePlayBuyRuby*>(panel)) return "GamePlayBuyRuby.OnHide";
  return autoplay::OfferCloseOf(panel);
}

}  // namespace

bool ScriptedPlayer::ActOnShop() {
  for (StoreOverlay* store : engine::Object::FindObjectsOfType<StoreOverlay>())
    if (engine::Object* cancel = store->CancelButton(); cancel && !Resting(cancel)) {
      Tap(cancel, "cancels the purchase");
      return true;
    }
  const UIController* ui = UIController::Instance();
  const char* method = CloseOf(ui ? ui->GetCurrentUi() : nullptr);
  if (!method) return false;
  engine::Object* close = ButtonFor({method});
  if (!close || Resting(close)) return false;
  Tap(close, "closes the shop");
  return true;
}
