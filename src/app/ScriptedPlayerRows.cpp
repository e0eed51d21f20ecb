// The scripted player at the rows of one kind: the king crab slots with their
// tray and the hau chicken spits with theirs.
#include <algorithm>
#include <string>
#include <vector>

#include "app/ScriptedPlayerRules.h"
#include "level/Food.h"
#include "level/Machine.h"
#include "stations/CrabMachine.h"
#include "stations/HauChickenMachine.h"

namespace autoplay {

// The spits serve their raw food straight to a customer: ready food someone
// waits for is tapped, burned food thrown away, food under way counts. The
// food on a spit is its idCheck, not its foodId, so the spits leave the
// general station rules.
bool ActOnSpits(std::vector<Need>& needs, std::vector<Machine*>& stations, bool mayThrow, const Fingers& hands) {
  std::vector<HauChickenMachineController*> spits;
  std::erase_if(stations, [&](Machine* m) {
    auto* spit = As<HauChickenMachineController>(m);
    if (spit) spits.push_back(spit);
    return spit != nullptr;
  });
  for (HauChickenMachineController* spit : spits) {
    engine::Object* target = spit->gameObject();
    const bool ready = spit->state == MachineStates::Completed && spit->activeFood;
    if (spit->state == MachineStates::Working) Claim(needs, spit->idCheck);
    const Need* need = ready ? Claim(needs, spit->idCheck) : nullptr;
    if (hands.resting(target)) continue;
    if (spit->state == MachineStates::Burned && mayThrow)
      return hands.tap(target, "throws burned food away", true), true;
    if (need && need->dish == spit->idCheck)
      return hands.tap(target, "serves " + std::to_string(spit->idCheck) + " from the spit", false), true;
  }
  return false;
}

// The crab tray and the spits' trays start a row's first usable free slot.
bool StartRowStations(std::vector<Need>& needs, const Fingers& hands) {
  for (const Need& n : needs) {
    if (n.covered) continue;
    const Ingredients* recipe = RecipeOf(n.dish);
    const int base = recipe && !recipe->empty() ? recipe->front() : n.dish;
    for (IngredientKingCrabController* tray : InPlayOfType<IngredientKingCrabController>()) {
      if (tray->id != base || !tray->isIngredientUnlocked || hands.resting(tray->gameObject())) continue;
      const bool free = std::any_of(tray->machines.begin(), tray->machines.end(), [](const auto& slot) {
        return slot && slot->isUnlock && slot->state == MachineStates::Standby;
      });
      if (free) return hands.tap(tray->gameObject(), "starts a crab for " + std::to_string(n.dish), false), true;
    }
    for (IngredientHauChicken* tray : InPlayOfType<IngredientHauChicken>()) {
      if (tray->id != base || !tray->isIngredientUnlocked || hands.resting(tray->gameObject())) continue;
      const bool free = std::any_of(tray->machines.begin(), tray->machines.end(), [](const auto& spit) {
        return spit && spit->isUnlock && spit->idCheck == HauChickenMachineController::kEmpty;
      });
      if (free) return hands.tap(tray->gameObject(), "puts " + std::to_string(base) + " on a spit", false), true;
    }
  }
  return false;
}

}  // namespace autoplay
