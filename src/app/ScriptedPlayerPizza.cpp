// The scripted player in the pizzeria: its chain of pizza plates, topping
// trays and oven slots, which the general rules of the kitchen leave alone.
#include "app/ScriptedPlayer.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/ScriptedPlayerRules.h"
#include "level/Food.h"
#include "stations/PizzaStations.h"

using autoplay::Ingredients;
using autoplay::InPlay;
using autoplay::InPlayOfType;
using autoplay::LeadsTo;
using autoplay::MergeOf;
using autoplay::Need;
using autoplay::RecipeOf;
using autoplay::WaitingNeeds;

namespace {

// The oven is the pizzeria's bottleneck: a pizza under way is made for the
// order it can still become with the most toppings; among equals, the one
// it already is, then the most impatient customer's.
Need* ClaimRichest(std::vector<Need>& needs, int foodId) {
  Need* best = nullptr;
  size_t most = 0;
  for (auto& n : needs) {
    if (n.covered || !LeadsTo(foodId, n.dish)) continue;
    const Ingredients* recipe = RecipeOf(n.dish);
    const size_t size = recipe ? recipe->size() : 1;
    if (!best || size > most || (size == most && n.dish == foodId && best->dish != foodId)) best = &n, most = size;
  }
  if (best) best->covered = true;
  return best;
}

}  // namespace

bool ScriptedPlayer::InPizzaChain(const Machine* m) {
  return autoplay::IsA<PizzaPlateController>(m) || autoplay::IsA<PizzaMachineController>(m);
}

bool ScriptedPlayer::ActOnPizzas(bool mayThrow) {
  const auto slots = InPlayOfType<PizzaMachineController>();
  const auto plates = InPlayOfType<PizzaPlateController>();
  if (slots.empty() && plates.empty()) return false;
  std::vector<Need> needs = WaitingNeeds();

  // Baked pizzas first: they burn.
  bool slotReady = false;
  for (PizzaMachineController* slot : slots) {
    slotReady = slotReady || slot->IsMachineReady();
    if (!slot->activeFood) continue;
    const int pizza = slot->idFoodActive;
    const bool wanted =
        std::any_of(needs.begin(), needs.end(), [&](const Need& n) { return !n.covered && n.dish == pizza; });
    if (slot->state == MachineStates::Working || (slot->state == MachineStates::Completed && wanted)) {
      for (auto& n : needs)
        if (!n.covered && n.dish == pizza) {
          n.covered = true;
          break;
        }
    }
    if (Resting(slot->gameObject()) || !slot->isPlaying) continue;
    if (slot->state == MachineStates::Completed && wanted)
      return Tap(slot->gameObject(), "serves pizza " + std::to_string(pizza)), true;
    if (mayThrow && (slot->state == MachineStates::Burned || (slot->state == MachineStates::Completed && !wanted)))
      return Tap(slot->gameObject(), "throws pizza " + std::to_string(pizza) + " away", true), true;
  }

  // Pizzas on the plates: into the oven when finished, else topped toward an order.
  struct PlatePlan {
    PizzaPlateController* plate;
    const Need* need;
  };
  std::vector<PlatePlan> onPlates;
  bool freePlate = false;
  for (PizzaPlateController* p : plates) {
    const Food* food = p->activeFood.get();
    if (!food) {
      freePlate = true;
      continue;
    }
    onPlates.push_back({p, ClaimRichest(needs, food->FoodId())});
  }
  for (const auto& [plate, need] : onPlates)
    if (need && need->dish == plate->idFood && slotReady && !Resting(plate->gameObject()))
      return Tap(plate->gameObject(), "bakes " + std::to_string(plate->idFood)), true;
  for (const auto& [plate, need] : onPlates) {
    if (!need || need->dish == plate->idFood) continue;
    const int food = plate->activeFood->FoodId();
    for (ToppingIngredientPizza* t : InPlayOfType<ToppingIngredientPizza>()) {
      if (!t->isIngredientUnlocked || Resting(t->gameObject())) continue;
      const int made = MergeOf(food, t->foodId);
      if (made < 0 || !LeadsTo(made, need->dish)) continue;
      // The tray tops the first shown plate that takes it, which must be this one.
      PizzaPlateController* first = nullptr;
      for (const auto& p : t->plates) {
        if (!InPlay(p.get())) continue;
        if (const Food* on = p->activeFood.get(); on && MergeOf(on->FoodId(), t->foodId) >= 0) {
          first = p.get();
          break;
        }
      }
      if (first != plate) continue;
      return Tap(t->gameObject(), "tops " + std::to_string(food) + " for " + std::to_string(need->dish)), true;
    }
  }
  // Every plate holding a pizza nobody waits for: one of them makes room through the oven.
  const bool waiting = std::any_of(needs.begin(), needs.end(), [](const Need& n) { return !n.covered; });
  if (!freePlate && waiting && slotReady && mayThrow)
    for (const auto& [plate, need] : onPlates)
      if (!need && !Resting(plate->gameObject()))
        return Tap(plate->gameObject(), "makes room: " + std::to_string(plate->idFood) + " into the oven"), true;
  return false;
}
