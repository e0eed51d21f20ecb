/*
 * Init fixes the ruby price from the gold held at that moment and stores the callback, which also
 * marks that an offer is pending: paying and hiding both empty it.
 */
#include "menu/UpgradeWithRubyPanel.h"

#include <algorithm>

#include "data/DataController.h"
#include "engine/Event.h"
#include "services/APIController.h"
#include "shop/ShopController.h"

TV_REGISTER_BEHAVIOUR(UpgradeWithRubyPanel);
TV_REGISTER_METHOD(UpgradeWithRubyPanel, OnClickUpgrade);
TV_REGISTER_METHOD(UpgradeWithRubyPanel, OnHide);

// Integer division drops the remainder: a price of 100 with 45 gold in hand leaves 55, and 55 / 20
// asks 2 rubies. A gap under 40 gives 1.
int UpgradeWithRubyPanel::RubiesFor(int price, int gold) { return std::max(1, (price - gold) / GoldPerRuby); }

void UpgradeWithRubyPanel::Init(int price, std::function<void()> callback, const std::string& upgradeDes) {
  DataController* hub = DataController::Instance();
  upgradeDestination = upgradeDes;
  OpenPanel(panel.get(), popUpClip);
  const int gold = hub->Gold();
  if (goldAmount) goldAmount->text = std::to_string(gold) + "/" + std::to_string(price);
  ruby = RubiesFor(price, gold);
  if (rubyAmount) rubyAmount->text = std::to_string(ruby);
  aUpgradeUsingRuby = std::move(callback);
}

void UpgradeWithRubyPanel::OnClickUpgrade() {
  DataController* hub = DataController::Instance();
  if (!aUpgradeUsingRuby || isClosing()) return;
  if (hub->Ruby() < ruby) {
    ShopController::OpenInScene(ShopRubyTab);
    return;
  }
  // A second tap while the popup closes would pay again.
  if (!FirstPress()) return;
  const int paid = ruby;
  hub->SetRuby(hub->Ruby() - paid);
  hub->SetGold(0);
  hub->SaveData(true);
  // Moved out before it runs, so a click during the call finds no offer, and a callback set by a
  // new Init inside it is not wiped afterwards.
  std::function<void()> upgrade = std::move(aUpgradeUsingRuby);
  aUpgradeUsingRuby = nullptr;
  upgrade();
  ClosePanel(panel.get(), HideDelay);
  if (APIController* api = APIController::Instance()) api->LogEventSpentRuby(paid, upgradeDestination);
}

void UpgradeWithRubyPanel::OnHide() {
  aUpgradeUsingRuby = nullptr;
  ClosePanel(panel.get(), HideDelay);
}
