// The scripted player at the hold-and-burn family's merging stations: a
// holder's station that cooks its ingredient and merges it onto the food of a
// plate.
#include <algorithm>
#include <map>
#include <optional>
#include <string>

#include "app/ScriptedPlayerRules.h"
#include "level/IngredientHolder.h"
#include "level/Machine.h"
#include "level/ServePlateController.h"
#include "stations/HoldBurnMachine.h"

namespace autoplay {

bool IsMergingStation(const Machine* station) { return IsA<MergingMachine>(station); }

// A holder's station that merges its ingredient onto the food of a plate:
// started while a plate's food waits for that ingredient, and tapped once
// done onto the first plate that takes it.
std::optional<Plan> MergingStationTap(Look& look) {
  const auto stations = InPlayOfType<MergingMachine>();
  for (MergingMachine* m : stations) {
    if (m->state != MachineStates::Completed) continue;
    engine::Object* target = StationTapArea(m);
    if (!target || look.resting(target)) continue;
    for (const auto& plate : m->plates) {
      if (!InPlay(plate.get()) || !FoodOn(plate.get())) continue;
      const int made = MergeOf(FoodOn(plate.get()), m->foodId);
      if (made < 0) continue;
      if (std::any_of(look.needs.begin(), look.needs.end(), [&](const Need& n) { return LeadsTo(made, n.dish); }))
        return Plan{target, "puts " + std::to_string(m->foodId) + " onto " + std::to_string(FoodOn(plate.get()))};
      break;  // the station merges onto this plate first
    }
  }
  // Plates whose food waits for a merged ingredient, against the stations already making it.
  std::map<int, int> waiting, underway;
  for (ServePlateController* plate : look.plates) {
    if (!FoodOn(plate)) continue;
    for (const Need& n : look.needs) {
      if (n.dish == FoodOn(plate) || !LeadsTo(FoodOn(plate), n.dish)) continue;
      for (MergingMachine* m : stations) {
        const int made = MergeOf(FoodOn(plate), m->foodId);
        if (made >= 0 && LeadsTo(made, n.dish) && FeedsPlate(m, plate)) {
          ++waiting[m->foodId];
          break;
        }
      }
      break;
    }
  }
  for (MergingMachine* m : stations)
    if (m->state == MachineStates::Working || m->state == MachineStates::Completed) ++underway[m->foodId];
  for (IngredientHolder* h : InPlayOfType<IngredientHolder>()) {
    if (!h->isIngredientUnlocked || look.resting(h->gameObject()) || waiting[h->id] <= underway[h->id]) continue;
    const bool free = std::any_of(h->machines.begin(), h->machines.end(), [](const engine::Ref<Machine>& m) {
      return InPlay(m.get()) && IsA<MergingMachine>(m.get()) && m->state == MachineStates::Standby;
    });
    if (free) return Plan{h->gameObject(), "starts " + std::to_string(h->id) + " for a waiting plate"};
  }
  return std::nullopt;
}

}  // namespace autoplay
