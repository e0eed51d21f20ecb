/*
 * Decides whether a tap on Play should turn into a suggestion, and opens the booster popup.
 * CanShowHelper applies the time limit and then looks for an affordable upgrade or a recommended
 * booster in stock. OpenHelperPanel is meant to follow a positive answer, because calling it
 * restarts the time limit.
 */
#include "menu/LevelSelectHelper.h"

#include "data/DataController.h"
#include "data/LevelDataController.h"
#include "engine/Prefs.h"

TV_REGISTER_BEHAVIOUR(LevelSelectHelper);

namespace {

// Upgrades are suggested only to a player who has won level 1-7.
constexpr int kFirstChapter = 1;
constexpr int kUpgradesFromLevel = 7;

template <class Definitions, class Cost, class Unlocked>
bool AnyAffordable(const Definitions& definitions, Cost cost, Unlocked unlocked) {
  DataController* hub = DataController::Instance();
  if (hub->GetLevelState(kFirstChapter, kUpgradesFromLevel) < 1) return false;
  // Rubies count as 20 gold each, so 300 gold and 10 rubies make a budget of 500. The comparison
  // below is strict: a cost of 499 qualifies, a cost of 500 does not.
  const int budget = hub->Gold() + LevelSelectHelper::GoldPerRuby * hub->Ruby();
  for (const auto& d : definitions)
    if (cost(d.id) < budget && unlocked(d.id) && d.level < LevelSelectHelper::MaxDefinitionLevel) return true;
  return false;
}

}  // namespace

bool LevelSelectHelper::CanShowHelper() const {
  const double stamp = engine::Prefs::GetFloat(HELPER_TIMESTAMP, 0);
  // With no stamp stored yet the preference reads as 0, which counts as a suggestion made long
  // ago.
  if (DataController::NowStamp() - stamp < HelperInterval) return false;
  return CanUpgradeMachine() || CanUpgradeIngredients() || ShouldUseBoost();
}

bool LevelSelectHelper::OpenHelperPanel() {
  // Stamped before the test below, so a call that opens nothing uses up the interval too.
  // Otherwise an affordable upgrade without a booster would bring the caller back here on every
  // tap.
  engine::Prefs::SetFloat(HELPER_TIMESTAMP, static_cast<float>(DataController::NowStamp()));
  if (!ShouldUseBoost() || !itemHelperTemplate) return false;
  engine::Object* popup = engine::Object::Instantiate(itemHelperTemplate->gameObject(), cameraCanvas.get());
  popup->SetActive(true);
  return true;
}

bool LevelSelectHelper::CanUpgradeMachine() const {
  DataController* hub = DataController::Instance();
  const RestaurantData* restaurant = hub->GetRestaurantById(hub->currentChapter);
  if (!restaurant) return false;
  return AnyAffordable(
      restaurant->machines, [hub](int id) { return hub->GetMachineUpgradeCost(id); },
      [hub](int id) { return hub->IsMachineUnlocked(id, -1); });
}

bool LevelSelectHelper::CanUpgradeIngredients() const {
  DataController* hub = DataController::Instance();
  const RestaurantData* restaurant = hub->GetRestaurantById(hub->currentChapter);
  if (!restaurant) return false;
  return AnyAffordable(
      restaurant->ingredients, [hub](int id) { return hub->GetIngredientUpgradeCost(id); },
      [hub](int id) { return hub->IsIngredientUnlocked(id, -1); });
}

bool LevelSelectHelper::ShouldUseBoost() const {
  const int recommended = LevelDataController::Instance()->GetRecommendItemId();
  // An id of 0 or less means there is nothing to recommend, so the stock is not asked for it.
  return recommended > 0 && DataController::Instance()->GetItemQuantity(recommended) >= 1;
}
