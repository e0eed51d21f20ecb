// The scripted player at the dispensers, which cook nothing: the bun
// dispensers put a dish's base on their plates, the asparagus tray merges its
// ingredient onto a plate's food.
#include <optional>
#include <string>

#include "app/ScriptedPlayerRules.h"
#include "level/Food.h"
#include "level/ServePlateController.h"
#include "stations/Dispensers.h"

namespace autoplay {

std::optional<Plan> DispenserTap(Look& look) {
  return BaseTap<BunMachine>(
      look, [](BunMachine* d) { return d->isIngredientUnlocked ? d->gameObject() : nullptr; }, "puts out ");
}

// The asparagus tray merges its ingredient onto the first plate whose food takes it.
std::optional<Plan> AsparagusTrayTap(Look& look, ServePlateController* plate, const Need& need) {
  for (AsparagusIngredientPlate* tray : InPlayOfType<AsparagusIngredientPlate>()) {
    if (!tray->isIngredientUnlocked || look.resting(tray->gameObject())) continue;
    const int made = MergeOf(FoodOn(plate), tray->foodId);
    if (made < 0 || !LeadsTo(made, need.dish)) continue;
    ServePlateController* first = nullptr;
    for (const auto& p : tray->plates)
      if (InPlay(p.get()) && FoodOn(p.get()) && MergeOf(FoodOn(p.get()), tray->foodId) >= 0) {
        first = p.get();
        break;
      }
    if (first == plate)
      return Plan{tray->gameObject(), "adds " + std::to_string(tray->foodId) + " for " + std::to_string(need.dish)};
  }
  return std::nullopt;
}

}  // namespace autoplay
