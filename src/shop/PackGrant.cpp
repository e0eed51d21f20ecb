/*
 * Adds a pack's contents to the player's record in DataController, with the row switching the
 * optional steps on or off. Currencies and energy are touched only for amounts above zero. The
 * fly-ins and the energy effect need their controllers in the scene, but the contents are given
 * without them.
 */
#include "shop/PackGrant.h"

#include "data/DataController.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Prefs.h"
#include "features/EnergyController.h"
#include "menu/MainMenuController.h"
#include "services/APIController.h"

void GrantPack(const GrantRow& row, const PackContents& contents) {
  DataController* hub = DataController::Instance();
  if (!hub) {
    engine::Log::Error("Pack grant: no data hub; nothing granted");
    return;
  }
  MainMenuController* menu = engine::Object::FindObjectOfType<MainMenuController>();
  if (row.markBought && !contents.boughtMark.empty()) engine::Prefs::SetInt(contents.boughtMark, 1);
  if (contents.rubyAmount > 0) {
    // The record changes before the fly-in starts: 40 rubies and a pack of 100 are 140 even when
    // no menu exists.
    hub->SetRuby(hub->Ruby() + contents.rubyAmount);
    if (row.gemsFrom && menu) menu->IncreaseGem(*row.gemsFrom, contents.rubyAmount);
  }
  if (contents.goldAmount > 0) {
    hub->SetGold(hub->Gold() + contents.goldAmount);
    if (row.coinsFrom && menu) menu->IncreaseCoin(*row.coinsFrom, contents.goldAmount);
  }
  if (contents.unlimitedEnergyTime > 0) {
    hub->AddUnlimitedEnergy(contents.unlimitedEnergyTime);
    if (row.energyEffect)
      if (auto* energy = engine::Object::FindObjectOfType<EnergyController>()) energy->PlayUnlimitedEnergyEffect(nullptr);
  }
  // Three ids with two amounts give two items and a warning; surplus amounts are ignored without
  // one.
  const size_t pairs = std::min(contents.itemIds.size(), contents.itemAmounts.size());
  if (pairs < contents.itemIds.size())
    engine::Log::Warning("Pack grant: " + std::to_string(contents.itemIds.size() - pairs) +
                         " item id(s) without an amount skipped");
  for (size_t k = 0; k < pairs; ++k) hub->AddItem(contents.itemIds[k], contents.itemAmounts[k]);
  if (contents.removeAds) hub->SetRemoveAds(1);
  if (APIController* api = APIController::Instance()) {
    if (row.earnRuby) api->LogEventEarnRuby(contents.rubyAmount, "buy_IAP");
    if (row.earnGold) api->LogEventEarnGold(contents.goldAmount, "buy_IAP");
  }
  if (row.dailyTotal) hub->AddIapDaily(*row.dailyTotal);
  // Saving comes last so that it covers every change above; a caller granting several packs turns
  // it off and saves once itself.
  if (row.save) hub->SaveData(true);
}
