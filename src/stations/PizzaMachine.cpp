/*
 * Adapts the hold-and-burn cycle to a station that cooks the food named by activeFoodId and serves
 * it straight to a customer instead of a plate.
 */
#include "stations/PizzaMachine.h"

#include <algorithm>
#include <string>

#include "engine/Log.h"
#include "level/CustomerFactory.h"
#include "level/FoodFactory.h"

TV_REGISTER_BEHAVIOUR(PizzaMachine);
TV_REGISTER_METHOD(PizzaMachine, OnSelect);
TV_REGISTER_METHOD(PizzaMachine, OnSelectUp);

bool PizzaMachine::FillIngredent() {
  // Makes the base's check early, so that a refused call can't change the skin of a pizza already
  // on the station.
  if (!isPlaying || state != MachineStates::Standby) return false;
  const auto last = std::find(cookableFoodIds.rbegin(), cookableFoodIds.rend(), activeFoodId);
  if (last == cookableFoodIds.rend()) return false;
  // The skin is the 1-based place of the id's last entry: for the second of three ids, 3 - 1 = 2.
  SetSkin(static_cast<int>(cookableFoodIds.rend() - last));
  return HoldBurnMachine::FillIngredent();
}

bool PizzaMachine::Deliver() {
  CustomerFactory* customers = CustomerFactory::Instance();
  if (!customers || !customers->CheckFood(activeFoodId)) return false;
  FoodFactory* factory = FoodFactory::Instance();
  Food* pizza = factory ? factory->SpawnFoodById(activeFoodId, foodPos ? foodPos.get() : gameObject()) : nullptr;
  if (!pizza) {
    engine::Log::Warning("PizzaMachine " + gameObject()->Path() + ": no food " + std::to_string(activeFoodId) +
                         " to serve; the pizza stays on the station");
    return false;
  }
  // This object exists only for the handover: hidden at once, and disposed of only after ServeFood
  // has used it.
  pizza->gameObject()->SetActive(false);
  customers->ServeFood(pizza);
  pizza->DisposeFood();
  return true;
}

void PizzaMachine::OnCompleted() {
  // Tried once, as cooking ends; if no customer wants the pizza, it stays on hold for a tap.
  if (Armed(ItemType::AutoServe) && ServeFood()) SpawnEffect(autoServeEffect, gameObject()->position());
}
