/*
 * Picks the object the idle hand should point at and shows the hand there. ShowHand keeps the
 * timing and calls CanEnableInstructionHand, which asks Find for a target and places the hand.
 * Find returns at its first match, so the order of its searches is the order of priority. The
 * lists and the time of the last touch belong to the caller.
 */
#include "level/IdleHint.h"

#include <algorithm>

#include "data/DataController.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "level/CustomerFactory.h"
#include "level/Food.h"
#include "level/IngredientHolder.h"
#include "level/InstructionController.h"
#include "level/Machine.h"
#include "level/Product.h"
#include "level/ServePlateController.h"
#include "level/ToppingIngredient.h"

namespace {

Food* FoodOn(const engine::Ref<ServePlateController>& plate) { return plate ? plate->activeFood.get() : nullptr; }

// An empty list reads as 0, so two empty lists compare as the same base.
int FirstIngredient(const std::vector<int>& ids) { return ids.empty() ? 0 : ids.front(); }

}  // namespace

HintTarget IdleHint::Find(const Plates& plates, const Toppings& toppings, const Machines& machines,
                          const Holders& holders) {
  DataController* hub = DataController::Instance();
  CustomerFactory* customers = CustomerFactory::Instance();
  if (!hub || !customers || hub->GetLevelState(1, 2) <= 0) return {};
  const std::vector<engine::Ref<CustomerController>> waiting = customers->activeCustomers;

  for (const auto& plate : plates)
    if (Food* food = FoodOn(plate); food && customers->CheckFood(food->FoodId())) return {plate->gameObject()};

  // Food that is also a tray's raw ingredient is better taken through an
  // order (below): a finished station of it may not be what anyone wants next.
  std::vector<int> holderIds;
  for (const auto& holder : holders)
    if (holder) holderIds.push_back(holder->id);
  const auto isHolderId = [&](int id) { return std::find(holderIds.begin(), holderIds.end(), id) != holderIds.end(); };
  for (const auto& machine : machines)
    if (machine && machine->state == MachineStates::Completed && !isHolderId(machine->foodId) &&
        customers->CheckFood(machine->foodId))
      return {machine->gameObject()};

  // Worked out once for all orders: without a free plate there is nowhere to put a new base, so
  // the station hints below are skipped.
  const bool somePlateEmpty =
      std::any_of(plates.begin(), plates.end(), [](const auto& p) { return p && !p->activeFood; });
  for (const auto& customer : waiting) {
    if (!customer) continue;
    for (const auto& product : customer->activeProducts) {
      if (!product) continue;
      const int base = FirstIngredient(product->foodBase.ingredientIds);
      for (const auto& plate : plates) {
        Food* food = FoodOn(plate);
        // The dish must share the order's base, and a topping fits when the ids add up: a dish
        // 1000 with a tray 20 completes an order for 1020.
        if (!food || FirstIngredient(food->IngredientIds()) != base) continue;
        for (const auto& tray : toppings)
          if (tray && food->FoodId() + tray->foodId == product->FoodId()) return {tray->gameObject()};
      }
      if (!somePlateEmpty) continue;
      const auto stationOf = [&](MachineStates state) -> Machine* {
        for (const auto& m : machines)
          if (m && m->foodId == base && m->state == state) return m.get();
        return nullptr;
      };
      if (Machine* done = stationOf(MachineStates::Completed)) return {done->gameObject()};
      // A waiting station is not pointed at itself; the hand goes to the active tray of the same
      // ingredient. If no such tray is found, the search goes on to burned stations.
      if (stationOf(MachineStates::Standby))
        for (const auto& holder : holders)
          if (holder && holder->id == base && holder->gameObject()->activeInHierarchy()) return {holder->gameObject()};
      if (Machine* burned = stationOf(MachineStates::Burned)) return {burned->gameObject(), "click_2"};
    }
  }
  return {};
}

bool IdleHint::CanEnableInstructionHand(InstructionController* hand, const Plates& plates, const Toppings& toppings,
                                        const Machines& machines, const Holders& holders) {
  const HintTarget target = Find(plates, toppings, machines, holders);
  if (!target.object) return false;
  const engine::Vec3 at = target.object->position();
  if (hand) hand->Init(at.x, at.y, target.animation, nullptr);
  return true;
}

void IdleHint::ShowHand(InstructionController* hand, float& instructionTime, bool isTut, const Plates& plates,
                        const Toppings& toppings, const Machines& machines, const Holders& holders) {
  DataController* hub = DataController::Instance();
  if (!hub || hub->currentChapter > 4) return;
  const double now = engine::Time::time();
  // The hand must be off, or a shown hand would be placed anew each frame. After a touch at 10 s
  // it can appear from 18 s.
  if (!isTut && now - instructionTime >= IdleSeconds && hand && hand->handState == HandState::TurnOff)
    CanEnableInstructionHand(hand, plates, toppings, machines, holders);
  // This comes after the placing, so a touch in the same frame hides a hand that has just
  // appeared. The count restarts in tutorials too.
  if (engine::Input::GetMouseButtonDown(0)) {
    instructionTime = static_cast<float>(now);
    if (hand && hand->handState == HandState::TurnOn) hand->TurnOff();
  }
}
