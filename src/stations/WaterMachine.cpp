/*
 * Cycles through three states: FillIngredent takes Standby to Working, Update takes Working to
 * Completed once RunWork reports the end, and ServeFood takes Completed back to Standby and
 * refills. FillIngredent and ServeFood test the state first, so a call at the wrong moment returns
 * false and changes nothing.
 */
#include "stations/WaterMachine.h"

#include "engine/Event.h"
#include "engine/Object.h"
#include "level/CustomerFactory.h"
#include "level/FoodFactory.h"
#include "level/TapPulse.h"

TV_REGISTER_BEHAVIOUR(WaterMachine);

void WaterMachine::Start() {
  CreateFrame(Reads::Switch, TapArea::None);
  state = MachineStates::Standby;
  SetSkin(IngredientLevel());
  StartCoroutine(FirstDrink());
}

engine::Routine WaterMachine::FirstDrink() {
  co_await engine::NextFrame();
  FillIngredent();
}

bool WaterMachine::FillIngredent() {
  if (!isPlaying || state != MachineStates::Standby) return false;
  StartCountdown(workDuration);
  ApplyInstantCook({});
  state = MachineStates::Working;
  Play("lv1");
  return true;
}

void WaterMachine::Update() {
  if (!isPlaying) {
    if (animationController) animationController->Pause();
    return;
  }
  if (state == MachineStates::Working) {
    const bool done = RunWork();
    if (!done) return;
    HideClock();
    state = MachineStates::Completed;
    Play("lv4", false);
    levelfx::PlaySfx(completeSfx);
  } else if (state == MachineStates::Completed) {
    // A finished drink is offered again every frame while auto-serve is armed; the effect appears
    // only when ServeFood really served.
    if (Armed(ItemType::AutoServe) && ServeFood()) SpawnEffect(autoServeEffect, gameObject()->position());
  }
}

bool WaterMachine::ServeFood() {
  CustomerFactory* customers = CustomerFactory::Instance();
  FoodFactory* foods = FoodFactory::Instance();
  if (!isPlaying || state != MachineStates::Completed || !customers || !foods || !customers->CheckFood(foodId))
    return false;
  engine::SceneNode at = coffeeSpawnPos ? coffeeSpawnPos : engine::SceneNode(gameObject());
  Food* drink = foods->SpawnFoodById(foodId, at);
  // Standby must be set before the FillIngredent below, which refuses any other state. The refill
  // follows even when no drink could be spawned.
  state = MachineStates::Standby;
  if (drink) {
    customers->ServeFood(drink);
    drink->DisposeFood();
  }
  levelfx::PlaySfx(foodServeSfx);
  FillIngredent();
  return true;
}
