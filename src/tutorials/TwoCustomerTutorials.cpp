#include "tutorials/TwoCustomerTutorials.h"

#include "engine/Event.h"
#include "engine/Time.h"
#include "level/CustomerController.h"
#include "level/IngredientHolder.h"
#include "level/Machine.h"
#include "level/ServePlateController.h"
#include "stations/HauChickenMachine.h"

TV_REGISTER_BEHAVIOUR(MachineTutorialRestaurant10);
TV_REGISTER_METHOD(MachineTutorialRestaurant10, OnClickOrderTut);
TV_REGISTER_METHOD(MachineTutorialRestaurant10, OnClickBunTut);
TV_REGISTER_METHOD(MachineTutorialRestaurant10, OnClickGrillPorkHolderTut);
TV_REGISTER_METHOD(MachineTutorialRestaurant10, OnClickGrillPorkMachineTut);
TV_REGISTER_METHOD(MachineTutorialRestaurant10, OnGrillPorkFoodTut);
TV_REGISTER_METHOD(MachineTutorialRestaurant10, OnClickOrderMatchaTut);
TV_REGISTER_METHOD(MachineTutorialRestaurant10, OnClickMachineTut);
TV_REGISTER_METHOD(MachineTutorialRestaurant10, OnClickMatchaFoodTut);

TV_REGISTER_BEHAVIOUR(BaseMachineTutController);
TV_REGISTER_METHOD(BaseMachineTutController, OnClickOrderTut);
TV_REGISTER_METHOD(BaseMachineTutController, OnClickHolderTut);
TV_REGISTER_METHOD(BaseMachineTutController, OnClickMachineTut);
TV_REGISTER_BEHAVIOUR(HauChickenTutController);
TV_REGISTER_METHOD(HauChickenTutController, OnClickOrderTut_2);
TV_REGISTER_METHOD(HauChickenTutController, OnClickHolderTut_2);
TV_REGISTER_METHOD(HauChickenTutController, OnClickMachineTut_2);

namespace {

void ComeIn(CustomerController* customer) {
  if (customer && customer->gameObject()) customer->gameObject()->SetActive(true);
}

}  // namespace

// ---- kebab, then matcha ----

void MachineTutorialRestaurant10::Start() { StartCoroutine(StartSequence(1, PanelAt(grillPorkTutPanel, 0), false)); }

void MachineTutorialRestaurant10::OnClickOrderTut() {
  Next(PanelAt(grillPorkTutPanel, 0), StepDelay::Fixed(0.25f), PanelAt(grillPorkTutPanel, 1));
}

void MachineTutorialRestaurant10::OnClickBunTut() {
  if (bunMachine) bunMachine->ServeFood();
  Next(PanelAt(grillPorkTutPanel, 1), StepDelay::Fixed(0.25f), PanelAt(grillPorkTutPanel, 2));
}

void MachineTutorialRestaurant10::OnClickGrillPorkHolderTut() {
  if (GrillporkHolder) GrillporkHolder->AddIngredient();
  Next(PanelAt(grillPorkTutPanel, 2), StepDelay::PlainStation(IdOf(grillPorkMachine.get()), 0.1f),
       PanelAt(grillPorkTutPanel, 3));
}

void MachineTutorialRestaurant10::OnClickGrillPorkMachineTut() {
  if (grillPorkMachine) grillPorkMachine->ServeFood();
  Next(PanelAt(grillPorkTutPanel, 3), StepDelay::Fixed(0.25f), PanelAt(grillPorkTutPanel, 4));
}

void MachineTutorialRestaurant10::OnGrillPorkFoodTut() {
  if (kebabServePlate) kebabServePlate->ServeFood();
  ComeIn(customerController.get());
  Next(PanelAt(grillPorkTutPanel, 4), StepDelay::Fixed(5), PanelAt(matchaTutPanel, 0));
}

void MachineTutorialRestaurant10::OnClickOrderMatchaTut() {
  Next(PanelAt(matchaTutPanel, 0), StepDelay::Fixed(0.2f), PanelAt(matchaTutPanel, 1));
}

void MachineTutorialRestaurant10::OnClickMachineTut() {
  if (matchaMachine) matchaMachine->FillIngredent();
  Next(PanelAt(matchaTutPanel, 1), StepDelay::Station(IdOf(matchaMachine.get()), 0.3f), PanelAt(matchaTutPanel, 2));
}

void MachineTutorialRestaurant10::OnClickMatchaFoodTut() {
  if (matchaServePlate) matchaServePlate->ServeFood();
  End(PanelAt(matchaTutPanel, 2));
}

// ---- chicken: the base steps ----

void BaseMachineTutController::Start() { StartCoroutine(StartSequence(1, PanelAt(tutorialPanels, 0), true)); }

void BaseMachineTutController::OnClickOrderTut() {
  LockBackKey();
  Next(PanelAt(tutorialPanels, 0), StepDelay::Fixed(0.25f), PanelAt(tutorialPanels, 1));
}

void BaseMachineTutController::OnClickHolderTut() {
  Dismiss(PanelAt(tutorialPanels, 1));
  if (ingredientHolderChicken) ingredientHolderChicken->AddIngredient();
  StartCoroutine(DelayMachineTut());
}

void BaseMachineTutController::OnClickMachineTut() {
  Dismiss(PanelAt(tutorialPanels, 2));
  if (machineChicken) machineChicken->ServeFood();
  OnFinishTut();
}

engine::Routine BaseMachineTutController::DelayMachineTut() {
  return ShowAfter(StepDelay::Station(IdOf(machineChicken.get()), 0.1f), PanelAt(tutorialPanels, 2));
}

// ---- chicken, then hau ----

void HauChickenTutController::OnFinishTut() {
  engine::Time::SetTimeScale(1);
  ComeIn(customerController.get());
  StartCoroutine(ShowAfter(StepDelay::Fixed(5.5f), PanelAt(tutorialPanels_2, 0)));
}

void HauChickenTutController::OnClickOrderTut_2() {
  LockBackKey();
  Next(PanelAt(tutorialPanels_2, 0), StepDelay::Fixed(0.2f), PanelAt(tutorialPanels_2, 1));
}

void HauChickenTutController::OnClickHolderTut_2() {
  Dismiss(PanelAt(tutorialPanels_2, 1));
  if (ingredientHolderHau) ingredientHolderHau->AddIngredient();
  StartCoroutine(DelayMachineTut());
}

void HauChickenTutController::OnClickMachineTut_2() {
  if (machineHau) machineHau->ServeFood();
  End(PanelAt(tutorialPanels_2, 2));
}

engine::Routine HauChickenTutController::DelayMachineTut() {
  return ShowAfter(StepDelay::Station(IdOf(machineHau.get()), 0.3f), PanelAt(tutorialPanels_2, 2));
}
