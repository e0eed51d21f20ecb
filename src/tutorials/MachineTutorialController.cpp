#include "tutorials/MachineTutorialController.h"

#include "engine/Event.h"
#include "engine/Log.h"
#include "level/CustomerController.h"
#include "level/IngredientHolder.h"
#include "level/Machine.h"
#include "level/ServePlateController.h"
#include "level/ToppingIngredient.h"

TV_REGISTER_BEHAVIOUR(MachineTutorialController);
TV_REGISTER_METHOD(MachineTutorialController, OnClickOrderTut);
TV_REGISTER_METHOD(MachineTutorialController, OnClickHolderTut);
TV_REGISTER_METHOD(MachineTutorialController, OnClickMachineTut);
TV_REGISTER_METHOD(MachineTutorialController, OnClickIngredientTut);
TV_REGISTER_METHOD(MachineTutorialController, OnClickFoodTut);
TV_REGISTER_BEHAVIOUR(MachineTutorialController16);
TV_REGISTER_BEHAVIOUR(MachineTutorialRestaurant6);
TV_REGISTER_METHOD(MachineTutorialRestaurant6, OnClickOrderTut_2);
TV_REGISTER_METHOD(MachineTutorialRestaurant6, OnClickMachineTut_2);
TV_REGISTER_METHOD(MachineTutorialRestaurant6, OnClickFoodTut_2);

void MachineTutorialController::Start() {
  StartCoroutine(StartSequence(StartDelay(), PanelAt(tutorialPanels, 0), true));
}

bool MachineTutorialController::TakesTopping() const { return static_cast<bool>(ingredientTopping); }

void MachineTutorialController::OnClickOrderTut() {
  LockBackKey();
  Dismiss(PanelAt(tutorialPanels, 0));
  StartCoroutine(DelayHolderTut());
}

void MachineTutorialController::OnClickHolderTut() {
  Dismiss(PanelAt(tutorialPanels, 1));
  if (ingredientHolder) ingredientHolder->AddIngredient();
  StartCoroutine(DelayMachineTut());
}

void MachineTutorialController::OnClickMachineTut() {
  Dismiss(PanelAt(tutorialPanels, 2));
  if (machine) machine->ServeFood();
  StartCoroutine(TakesTopping() ? DelayIngredientTut() : DelayFoodTut());
}

void MachineTutorialController::OnClickIngredientTut() {
  Dismiss(PanelAt(tutorialPanels, 3));
  if (ingredientTopping) ingredientTopping->AddIngredient();
  StartCoroutine(DelayFoodTut());
}

void MachineTutorialController::OnClickFoodTut() {
  if (servePlate) servePlate->ServeFood();
  End(PanelAt(tutorialPanels, ServePanel()));
}

engine::Routine MachineTutorialController::DelayHolderTut() {
  return ShowAfter(StepDelay::Fixed(0.25f), PanelAt(tutorialPanels, 1));
}
engine::Routine MachineTutorialController::DelayMachineTut() {
  return ShowAfter(StepDelay::Station(IdOf(machine.get()), 0.1f), PanelAt(tutorialPanels, 2));
}
engine::Routine MachineTutorialController::DelayIngredientTut() {
  return ShowAfter(StepDelay::Fixed(0.25f), PanelAt(tutorialPanels, 3));
}
engine::Routine MachineTutorialController::DelayFoodTut() {
  return ShowAfter(StepDelay::Fixed(0.1f), PanelAt(tutorialPanels, ServePanel()));
}

void MachineTutorialController16::Start() {
  if (ingredientTopping)
    engine::Log::Warning(
        "MachineTutorialController16: the topping tray set in the scene is not used; this chain "
        "has no topping step");
  MachineTutorialController::Start();
}

void MachineTutorialRestaurant6::OnClickHolderTut() {
  SetTappable(ingredientHolder.get(), false);
  MachineTutorialController::OnClickHolderTut();
}

void MachineTutorialRestaurant6::OnClickFoodTut() {
  if (servePlate) servePlate->ServeFood();
  if (customerController) customerController->gameObject()->SetActive(true);
  Next(PanelAt(tutorialPanels, 4), StepDelay::Fixed(4), PanelAt(tutorialPanels_2, 0));
}

void MachineTutorialRestaurant6::OnClickOrderTut_2() {
  Next(PanelAt(tutorialPanels_2, 0), StepDelay::Fixed(0.2f), PanelAt(tutorialPanels_2, 1));
}

void MachineTutorialRestaurant6::OnClickMachineTut_2() {
  Dismiss(PanelAt(tutorialPanels_2, 1));
  if (mousseMachine) mousseMachine->FillIngredent();
  StartCoroutine(DelayMachineTut());
}

void MachineTutorialRestaurant6::OnClickFoodTut_2() {
  if (mouseServePlate) mouseServePlate->ServeFood();
  SetTappable(mousseMachine.get(), true);
  SetTappable(ingredientHolder.get(), true);
  End(PanelAt(tutorialPanels_2, 2));
}

engine::Routine MachineTutorialRestaurant6::DelayMachineTut() {
  return ShowAfter(StepDelay::Station(IdOf(mousseMachine.get()), 0.3f), PanelAt(tutorialPanels_2, 2));
}
