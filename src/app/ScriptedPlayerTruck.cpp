// The scripted player and the ice-cream truck: the truck's introduction after
// 1-9 is followed through (the truck, its claim, the upgrade hint), and on
// every visit of the globe the truck is opened once, a ready batch claimed
// and the panel closed again before the player goes on to the restaurant.
#include <algorithm>
#include <string>
#include <vector>

#include "app/ScriptedPlayer.h"
#include "app/ScriptedPlayerRules.h"
#include "data/DataController.h"
#include "engine/ui/Button.h"
#include "features/IceCreamController.h"
#include "menu/MainMenuController.h"
#include "menu/RestaurantCollection.h"

namespace {

// The button of an overlay on screen, by the overlay's name.
engine::Object* OverlayButton(engine::Object* parent, const std::string& name) {
  if (!parent) return nullptr;
  for (const auto& child : parent->children()) {
    if (child->name() != name || !child->activeInHierarchy() || child->destroyed()) continue;
    if (auto* button = child->GetComponentInChildren<engine::Button>()) return button->gameObject();
  }
  return nullptr;
}

}  // namespace

bool ScriptedPlayer::ActOnTruck() {
  auto* menu = engine::Object::FindObjectOfType<MainMenuController>();
  IceCreamController* truck = menu ? menu->iceCreamTruck.get() : nullptr;
  if (!truck) return false;
  auto act = [this](engine::Object* target, const std::string& why) {
    if (!target || Resting(target)) return true;  // it waits for the target to settle
    Tap(target, why);
    return true;
  };
  // The introduction's overlays, one after the other.
  if (engine::Object* b = OverlayButton(menu->zoneCanvas.get(), "TruckTutorial")) return act(b, "meets the truck");
  if (engine::Object* b = OverlayButton(truck->gameObject(), "IceCreamClaimTutorial"))
    return act(b, "claims the first ice creams");
  if (engine::Object* b = OverlayButton(truck->gameObject(), "IceCreamUpgradeTutorial"))
    return act(b, "reads the upgrade hint");
  engine::Object* panel = truck->IceCreamUpgradePanel.get();
  if (panel && panel->activeInHierarchy()) {
    if (truck->isClosing()) return true;
    truckVisited_ = menu->gameObject();
    // The claim tutorial's overlay is on its way: the claim is made through it.
    const std::vector<int>& done = DataController::Instance()->GetTutorialData();
    if (std::find(done.begin(), done.end(), IceCreamController::kClaimTutorial) == done.end()) return true;
    if (truck->BtnClaim && truck->BtnClaim->activeInHierarchy())
      return act(truck->BtnClaim.get(), "claims " + std::to_string(IceCreamController::ICECREAM_AMOUNT_MILESTONE
                                                                       [IceCreamController::Level()]) +
                                            " ice creams");
    return act(ButtonFor({"IceCreamController.OnHide"}), "closes the truck");
  }
  // Once a visit, while the globe shows: the truck of the zone in view.
  if (truckVisited_ == menu->gameObject() || (menu->detailPanel && menu->detailPanel->isOpened)) return false;
  const DataController* hub = DataController::Instance();
  if (!hub || !hub->IsItemUnlocked(IceCreamController::kIceCream)) return false;
  const int chapter = hub->currentChapter > 0 ? hub->currentChapter : 1;
  for (const auto& zone : menu->restaurantCollections) {
    if (!zone || !zone->iceCreamCar || !zone->GetRestaurantById(chapter)) continue;
    engine::Object* car = zone->iceCreamCar->gameObject();
    if (!car->activeInHierarchy()) return false;
    truckVisited_ = menu->gameObject();
    return act(car, "opens the ice-cream truck");
  }
  return false;
}
