#include "tutorials/StationTutorials.h"

#include <cmath>

#include "data/LevelDataController.h"
#include "data/DataController.h"
#include "engine/Event.h"
#include "engine/Time.h"
#include "level/IngredientHolder.h"
#include "level/Machine.h"
#include "level/ServePlateController.h"
#include "level/ToppingIngredient.h"
#include "platform/Analytics.h"
#include "platform/Services.h"
#include "stations/ApplePieMachine.h"
#include "stations/CrabMachine.h"
#include "stations/Dispensers.h"
#include "stations/PizzaStations.h"
#include "stations/RefillMachine.h"

TV_REGISTER_BEHAVIOUR(ApplePieTutController);
TV_REGISTER_METHOD(ApplePieTutController, OnClickOrderTut);
TV_REGISTER_METHOD(ApplePieTutController, OnClickHolderTut);
TV_REGISTER_METHOD(ApplePieTutController, OnClickMachineTut);
TV_REGISTER_METHOD(ApplePieTutController, OnClickToppingTut);
TV_REGISTER_METHOD(ApplePieTutController, OnClickIngredientTut);

TV_REGISTER_BEHAVIOUR(FoieGrasMachineTutorialController);
TV_REGISTER_METHOD(FoieGrasMachineTutorialController, OnClickOrderTut);
TV_REGISTER_METHOD(FoieGrasMachineTutorialController, OnClickHolderTut);
TV_REGISTER_METHOD(FoieGrasMachineTutorialController, OnClickMachineTut);
TV_REGISTER_METHOD(FoieGrasMachineTutorialController, OnClickFoodTut);

TV_REGISTER_BEHAVIOUR(KingCrabTutController);
TV_REGISTER_METHOD(KingCrabTutController, OnClickOrderTut);
TV_REGISTER_METHOD(KingCrabTutController, OnClickKingCrabHolderTut);
TV_REGISTER_METHOD(KingCrabTutController, OnClickMachineTut);
TV_REGISTER_METHOD(KingCrabTutController, OnClickGiaViTut);
TV_REGISTER_METHOD(KingCrabTutController, OnClickFoodTut);

TV_REGISTER_BEHAVIOUR(CheeseCakeTutController);
TV_REGISTER_METHOD(CheeseCakeTutController, OnClickOrderTut);
TV_REGISTER_METHOD(CheeseCakeTutController, OnClickHolderTut);
TV_REGISTER_METHOD(CheeseCakeTutController, OnClickFoodTut);

TV_REGISTER_BEHAVIOUR(OrangeMachineTutorial);
TV_REGISTER_METHOD(OrangeMachineTutorial, OnClickOrderTut);
TV_REGISTER_METHOD(OrangeMachineTutorial, OnClickMachineTut);
TV_REGISTER_METHOD(OrangeMachineTutorial, OnClickFoodTut);

TV_REGISTER_BEHAVIOUR(YakitoriTutorialController);
TV_REGISTER_METHOD(YakitoriTutorialController, OnClickOrderTut);
TV_REGISTER_METHOD(YakitoriTutorialController, OnClickHolderTut);
TV_REGISTER_METHOD(YakitoriTutorialController, OnClickFoodTut);

TV_REGISTER_BEHAVIOUR(PizzaMachineTutorialController);
TV_REGISTER_METHOD(PizzaMachineTutorialController, OnClickOrderTut);
TV_REGISTER_METHOD(PizzaMachineTutorialController, OnClickToppingTut);
TV_REGISTER_METHOD(PizzaMachineTutorialController, OnClickHolderTut);
TV_REGISTER_METHOD(PizzaMachineTutorialController, OnClickMachineTut);

TV_REGISTER_BEHAVIOUR(BurgerTutorialController);
TV_REGISTER_METHOD(BurgerTutorialController, OnClickOrderTut);
TV_REGISTER_METHOD(BurgerTutorialController, OnClickBunTut);
TV_REGISTER_METHOD(BurgerTutorialController, OnClickSteakTut);
TV_REGISTER_METHOD(BurgerTutorialController, OnClickSteakMachineTut);
TV_REGISTER_METHOD(BurgerTutorialController, OnClickBurgerTut);

TV_REGISTER_BEHAVIOUR(AsparagusMachineTutorialController);
TV_REGISTER_METHOD(AsparagusMachineTutorialController, OnClickOrderTut);
TV_REGISTER_METHOD(AsparagusMachineTutorialController, OnclickAsparagusMachine);
TV_REGISTER_METHOD(AsparagusMachineTutorialController, OnClickHolderTut);
TV_REGISTER_METHOD(AsparagusMachineTutorialController, OnClickChickenMachineTut);
TV_REGISTER_METHOD(AsparagusMachineTutorialController, OnClickIngredientTut);
TV_REGISTER_METHOD(AsparagusMachineTutorialController, OnClickAsparagusFood);
TV_REGISTER_METHOD(AsparagusMachineTutorialController, OnClickFoodTut);

namespace {

void Serve(ServePlateController* plate) {
  if (plate) plate->ServeFood();
}

}  // namespace

// ---- apple pie ----

void ApplePieTutController::Start() { StartCoroutine(StartSequence(1, PanelAt(tutorialPanels, 0), true)); }

void ApplePieTutController::OnClickOrderTut() {
  LockBackKey();
  Next(PanelAt(tutorialPanels, 0), StepDelay::Fixed(0.25f), PanelAt(tutorialPanels, 1));
}

void ApplePieTutController::OnClickHolderTut() {
  if (ingredientHolder) ingredientHolder->AddIngredient();
  Next(PanelAt(tutorialPanels, 1), StepDelay::Station(IdOf(machine.get()), 0.1f), PanelAt(tutorialPanels, 2));
}

void ApplePieTutController::OnClickMachineTut() {
  Dismiss(PanelAt(tutorialPanels, 2));
  if (machine) machine->ServeFood();
  StartCoroutine(ingredientTopping ? DelayToppingTut() : DelayFoodTut());
}

void ApplePieTutController::OnClickToppingTut() {
  Dismiss(PanelAt(tutorialPanels, 3));
  if (ingredientTopping) ingredientTopping->AddIngredient();
  StartCoroutine(DelayFoodTut());
}

void ApplePieTutController::OnClickIngredientTut() {
  Serve(servePlate.get());
  End(PanelAt(tutorialPanels, 4));
}

engine::Routine ApplePieTutController::DelayToppingTut() {
  return ShowAfter(StepDelay::Fixed(0.25f), PanelAt(tutorialPanels, 3));
}
engine::Routine ApplePieTutController::DelayFoodTut() {
  return ShowAfter(StepDelay::Fixed(0.1f), PanelAt(tutorialPanels, 4));
}

// ---- foie gras ----

void FoieGrasMachineTutorialController::Start() { StartCoroutine(StartSequence(1, PanelAt(tutorialPanels, 0), false)); }

void FoieGrasMachineTutorialController::OnClickOrderTut() {
  Next(PanelAt(tutorialPanels, 0), StepDelay::Fixed(0.25f), PanelAt(tutorialPanels, 1));
}

void FoieGrasMachineTutorialController::OnClickHolderTut() {
  if (ingredientHolder) ingredientHolder->AddIngredient();
  Next(PanelAt(tutorialPanels, 1), StepDelay::Station(IdOf(machine.get()), 0.1f), PanelAt(tutorialPanels, 2));
}

void FoieGrasMachineTutorialController::OnClickMachineTut() {
  if (machine) machine->ServeFood();
  Next(PanelAt(tutorialPanels, 2), StepDelay::Fixed(0.2f), PanelAt(tutorialPanels, 3));
}

void FoieGrasMachineTutorialController::OnClickFoodTut() {
  Serve(servePlate.get());
  End(PanelAt(tutorialPanels, 3));
}

// ---- king crab ----

void KingCrabTutController::Start() { StartCoroutine(StartSequence(1, PanelAt(tutorialPanels, 0), true)); }

void KingCrabTutController::OnClickOrderTut() {
  Next(PanelAt(tutorialPanels, 0), StepDelay::Fixed(0.25f), PanelAt(tutorialPanels, 1));
}

void KingCrabTutController::OnClickKingCrabHolderTut() {
  if (ingredientHolder) ingredientHolder->AddIngredient();
  Next(PanelAt(tutorialPanels, 1), StepDelay::Station(IdOf(machine.get()), 0.1f), PanelAt(tutorialPanels, 2));
}

void KingCrabTutController::OnClickMachineTut() {
  if (machine) machine->ServeFood();
  Next(PanelAt(tutorialPanels, 2), StepDelay::Fixed(0.25f), PanelAt(tutorialPanels, 3));
}

void KingCrabTutController::OnClickGiaViTut() {
  if (ingredientTopping) ingredientTopping->AddIngredient();
  Next(PanelAt(tutorialPanels, 3), StepDelay::Fixed(0.1f), PanelAt(tutorialPanels, 4));
}

void KingCrabTutController::OnClickFoodTut() {
  Serve(servePlate.get());
  End(PanelAt(tutorialPanels, 4));
}

// ---- cheese ----

void CheeseCakeTutController::Start() { StartCoroutine(StartSequence(1, PanelAt(tutorialPanels, 0), true)); }

void CheeseCakeTutController::OnClickOrderTut() {
  LockBackKey();
  Next(PanelAt(tutorialPanels, 0), StepDelay::Fixed(0.25f), PanelAt(tutorialPanels, 1));
}

void CheeseCakeTutController::OnClickHolderTut() {
  if (ingredientHolder) ingredientHolder->AddIngredient();
  // The station plates its food 0.1 s after it is done.
  Next(PanelAt(tutorialPanels, 1), StepDelay::Station(IdOf(machine.get()), 0.1f), StepDelay::Fixed(0.3f),
       PanelAt(tutorialPanels, 2));
}

void CheeseCakeTutController::OnClickFoodTut() {
  Serve(servePlate.get());
  End(PanelAt(tutorialPanels, 2));
}

// ---- a tapped self-plating station ----

void OrangeMachineTutorial::Start() { StartCoroutine(StartSequence(1, orderTutPanel, false)); }

void OrangeMachineTutorial::OnClickOrderTut() { Next(orderTutPanel, StepDelay::Fixed(0.1f), MachineTutPanel); }

void OrangeMachineTutorial::OnClickMachineTut() {
  if (Machine) Machine->FillIngredent();
  Next(MachineTutPanel, StepDelay::Station(IdOf(Machine.get()), 0.25f), FoodTutPanel);
}

void OrangeMachineTutorial::OnClickFoodTut() {
  Serve(servePlate.get());
  End(FoodTutPanel);
}

// ---- yakitori ----

void YakitoriTutorialController::Start() { StartCoroutine(StartSequence(1, orderTutPanel, false)); }

void YakitoriTutorialController::OnClickOrderTut() {
  Next(orderTutPanel, StepDelay::Fixed(0.1f), IngredientHolderTutPanel);
}

void YakitoriTutorialController::OnClickHolderTut() {
  if (ingredientHolder) ingredientHolder->AddIngredient();
  Next(IngredientHolderTutPanel, StepDelay::Station(machineId, 0.25f), FoodTutPanel);
}

void YakitoriTutorialController::OnClickFoodTut() {
  Serve(servePlate.get());
  End(FoodTutPanel);
}

// ---- pizza ----

void PizzaMachineTutorialController::Start() { StartCoroutine(StartSequence(1, PanelAt(tutorialPanels, 0), true)); }

void PizzaMachineTutorialController::OnClickOrderTut() {
  Next(PanelAt(tutorialPanels, 0), StepDelay::Fixed(0.25f), PanelAt(tutorialPanels, 1));
}

void PizzaMachineTutorialController::OnClickToppingTut() {
  Dismiss(PanelAt(tutorialPanels, 1));
  if (ingredientTopping) ingredientTopping->AddIngredient();
  StartCoroutine(DelayPizzaHolderTut());
}

void PizzaMachineTutorialController::OnClickHolderTut() {
  if (pizzaPlate) pizzaPlate->PizzaTut();
  Next(PanelAt(tutorialPanels, 2), StepDelay::Station(kOvenId, 0.1f), StepDelay::Fixed(0.1f),
       PanelAt(tutorialPanels, 3));
}

void PizzaMachineTutorialController::OnClickMachineTut() {
  if (pizzaMachine) pizzaMachine->ServeFood();
  End(PanelAt(tutorialPanels, 3));
}

engine::Routine PizzaMachineTutorialController::DelayPizzaHolderTut() {
  if (pizzaHolder) pizzaHolder->PizzaHolderTut();
  return ShowAfter(StepDelay::Fixed(0.25f), PanelAt(tutorialPanels, 2));
}

// ---- burger ----

void BurgerTutorialController::Start() { StartCoroutine(StartSequence(1, orderTut, false)); }

void BurgerTutorialController::OnClickOrderTut() { Next(orderTut, StepDelay::Fixed(0.25f), bunTut); }

void BurgerTutorialController::OnClickBunTut() {
  if (bunMachine) bunMachine->ServeFood();
  Next(bunTut, StepDelay::Fixed(0.25f), steakTut);
}

void BurgerTutorialController::OnClickSteakTut() {
  if (steakHolder) steakHolder->AddIngredient();
  Next(steakTut, StepDelay::PlainStation(IdOf(steakMachine.get()), 0.1f), steakmachineTut);
}

void BurgerTutorialController::OnClickSteakMachineTut() {
  if (steakMachine) steakMachine->ServeFood();
  Next(steakmachineTut, StepDelay::Fixed(0.25f), burgerTut);
}

void BurgerTutorialController::OnClickBurgerTut() {
  Serve(servePlate.get());
  platform::Services::Analytics().LogEvent("tut_food_first_time", {{"2106", int64_t{1}}});
  End(burgerTut);
}

// ---- asparagus ----

void AsparagusMachineTutorialController::Start() {
  StartCoroutine(StartSequence(1, PanelAt(tutorialPanels, 0), false));
}

void AsparagusMachineTutorialController::OnClickOrderTut() {
  Next(PanelAt(tutorialPanels, 0), StepDelay::Fixed(0.1f), PanelAt(tutorialPanels, 1));
}

void AsparagusMachineTutorialController::OnclickAsparagusMachine() {
  startTime = static_cast<float>(engine::Time::time());
  if (asparagusMachine) asparagusMachine->FillIngredent();
  Next(PanelAt(tutorialPanels, 1), StepDelay::Fixed(0.25f), PanelAt(tutorialPanels, 2));
}

void AsparagusMachineTutorialController::OnClickHolderTut() {
  if (ingredientHolder) ingredientHolder->AddIngredient();
  Next(PanelAt(tutorialPanels, 2), StepDelay::Station(IdOf(machine.get()), 0.5f), PanelAt(tutorialPanels, 3));
}

void AsparagusMachineTutorialController::OnClickChickenMachineTut() {
  if (machine) machine->ServeFood();
  Next(PanelAt(tutorialPanels, 3), StepDelay::Fixed(0.25f), PanelAt(tutorialPanels, 4));
}

void AsparagusMachineTutorialController::OnClickIngredientTut() {
  Dismiss(PanelAt(tutorialPanels, 4));
  if (ingredientTopping) ingredientTopping->AddIngredient();
  StartCoroutine(DelayAsparagusTut());
}

void AsparagusMachineTutorialController::OnClickAsparagusFood() {
  Serve(asparagusServePlate.get());
  Next(PanelAt(tutorialPanels, 5), StepDelay::Fixed(0.1f), PanelAt(tutorialPanels, 6));
}

void AsparagusMachineTutorialController::OnClickFoodTut() {
  Serve(FoodservePlate.get());
  End(PanelAt(tutorialPanels, 6));
}

engine::Routine AsparagusMachineTutorialController::DelayAsparagusTut() {
  // Game time stands still under the panels, so this is what is left of the
  // steamer's time, or how long it has been done.
  const DataController* hub = DataController::Instance();
  const float work = hub ? hub->GetMachineWorkTime(IdOf(asparagusMachine.get()), false) : 0;
  const float d = std::fabs(static_cast<float>(engine::Time::time()) - (startTime + work));
  co_await engine::WaitForSeconds(0.1);
  const LevelDataController* level = LevelDataController::Instance();
  if (level && level->CheckItemActive(kInstantCook)) co_await engine::WaitForSeconds(0.1);
  else co_await engine::WaitForSeconds(d + 0.2);
  Show(PanelAt(tutorialPanels, 5));
}
