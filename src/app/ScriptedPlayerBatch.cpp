// The scripted player at the batch stations, which fill every empty plate they
// show at the end of a batch, and at the skewer plate, whose skewers wait in
// slots of its own.
#include <algorithm>
#include <optional>
#include <string>

#include "app/ScriptedPlayerRules.h"
#include "level/Food.h"
#include "level/Machine.h"
#include "level/ServePlateController.h"
#include "stations/BatchMachine.h"

namespace autoplay {

bool IsBatchStation(const Machine* station) { return IsA<BatchMachine>(station); }

bool FedByBatchStation(const ServePlateController* plate) {
  for (BatchMachine* m : engine::Object::FindObjectsOfType<BatchMachine>())
    if (FeedsPlate(m, plate)) return true;
  return false;
}

std::optional<Plan> BatchStationTap(Look& look) {
  return BaseTap<BatchMachine>(
      look,
      [](BatchMachine* m) {
        return m->isMachineUnlock && m->state == MachineStates::Standby ? StationTapArea(m) : nullptr;
      },
      "starts a batch of ");
}

// Skewers wait in the skewer plate's own slots and leave it one per tap.
std::optional<Plan> SkewerPlateTap(Look& look) {
  for (YakitoriServePlateController* plate : InPlayOfType<YakitoriServePlateController>()) {
    if (look.resting(plate->gameObject()) || !HasTapArea(plate->gameObject())) continue;
    for (const auto& skewer : plate->YakiFoods)
      for (auto& n : look.needs)
        if (skewer && !n.covered && n.dish == skewer->FoodId()) {
          n.covered = true;
          return Plan{plate->gameObject(), "serves a skewer of " + std::to_string(n.dish)};
        }
  }
  return std::nullopt;
}

}  // namespace autoplay
