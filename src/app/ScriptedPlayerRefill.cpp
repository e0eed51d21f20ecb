// The scripted player at the self-refilling stations, which start their next
// batch as soon as a plate is free, the wine station among them.
#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>

#include "app/ScriptedPlayerRules.h"
#include "engine/input/Selectable.h"
#include "level/Food.h"
#include "level/Machine.h"
#include "level/ServePlateController.h"
#include "stations/RefillMachine.h"

namespace autoplay {

bool IsRefillStation(const Machine* station) { return IsA<RefillMachine>(station); }

bool FedByRefillStation(const ServePlateController* plate) {
  for (RefillMachine* m : engine::Object::FindObjectsOfType<RefillMachine>())
    if (FeedsPlate(m, plate)) return true;
  return false;
}

// A self-refilling station's tap serves its first plate that holds anything
// and starts the next batch: worth it when that plate holds the plain drink
// someone waits for (a topped one is served by a tap on its plate).
std::optional<Plan> SelfRefillingTap(Look& look) {
  for (RefillMachine* station : InPlayOfType<RefillMachine>()) {
    engine::Object* target = station->gameObject();
    if (look.resting(target) || !HasTapArea(target) || !HasComponent<engine::TapEvents>(target)) continue;
    const auto first = std::find_if(station->plates.begin(), station->plates.end(),
                                    [](const engine::Ref<ServePlateController>& p) { return p && p->activeFood; });
    if (first == station->plates.end() || FoodOn(first->get()) != station->foodId) continue;
    for (auto& n : look.needs)
      if (!n.covered && n.dish == station->foodId) {
        n.covered = true;
        return Plan{target, "serves " + std::to_string(n.dish) + " from its station"};
      }
  }
  return std::nullopt;
}

// The wine station serves its full glasses itself, also while it works on the next batch.
std::optional<Plan> WineTap(Look& look) {
  for (WineMachine* wine : InPlayOfType<WineMachine>()) {
    const size_t level = std::min(static_cast<size_t>(std::max(wine->machineLevel, 0)), wine->foods.size());
    const bool full = std::any_of(wine->foods.begin(), wine->foods.begin() + static_cast<std::ptrdiff_t>(level),
                                  [](const engine::Ref<Food>& glass) { return glass != nullptr; });
    engine::Object* target = StationTapArea(wine);
    if (!full || !target || look.resting(target)) continue;
    for (auto& n : look.needs)
      if (!n.covered && n.dish == wine->foodId) {
        n.covered = true;
        return Plan{target, "serves " + std::to_string(n.dish) + " from the wine station"};
      }
  }
  return std::nullopt;
}

}  // namespace autoplay
