// The scripted player at the vessels: a pot or a shaker pours onto its plates
// by itself, and the shaker's glasses are served on their own.
#include <optional>
#include <string>

#include "app/ScriptedPlayerRules.h"
#include "level/Food.h"
#include "level/Machine.h"
#include "stations/DispenserPlate.h"
#include "stations/VesselMachine.h"

namespace autoplay {

// A vessel puts its drinks on its plates by itself; a tap on it would only drop the pour.
bool IsVesselStation(const Machine* station) { return IsA<VesselMachine>(station); }

// The shaker's glasses are plates of their own, served by a tap on the glass
// (a tap on the shaker would start its pour over); the tea pot's cups are
// ordinary plates.
std::optional<Plan> VesselGlassTap(Look& look) {
  for (CocktailPlateController* glass : InPlayOfType<CocktailPlateController>()) {
    const Food* inGlass = glass->activeFood.get();
    if (!inGlass || look.resting(glass->gameObject()) || !HasTapArea(glass->gameObject())) continue;
    const int drink = inGlass->FoodId();
    for (auto& n : look.needs)
      if (!n.covered && n.dish == drink) {
        n.covered = true;
        return Plan{glass->gameObject(), "serves " + std::to_string(drink) + " from its glass"};
      }
  }
  return std::nullopt;
}

}  // namespace autoplay
