#include "tutorials/FirstPlayTutorials.h"

#include "engine/Event.h"
#include "engine/Prefs.h"
#include "level/IngredientHolder.h"
#include "level/Machine.h"
#include "level/ServePlateController.h"
#include "level/ToppingIngredient.h"
#include "platform/Analytics.h"
#include "platform/Services.h"
#include "stations/MultiWaterMachine.h"

TV_REGISTER_BEHAVIOUR(FirstPlayTutorial);
TV_REGISTER_METHOD(FirstPlayTutorial, OnClickCharacterPanel);
TV_REGISTER_METHOD(FirstPlayTutorial, OnClickOrderTut);
TV_REGISTER_METHOD(FirstPlayTutorial, OnClickBreadTut);
TV_REGISTER_METHOD(FirstPlayTutorial, OnClickBreadMachineTut);
TV_REGISTER_METHOD(FirstPlayTutorial, OnClickJamTut);
TV_REGISTER_METHOD(FirstPlayTutorial, OnClickSandwichJameTut);
TV_REGISTER_BEHAVIOUR(ComboTutorialController);
TV_REGISTER_METHOD(ComboTutorialController, OnClickCharacterTut);
TV_REGISTER_METHOD(ComboTutorialController, OnClickCoffeCup);
TV_REGISTER_METHOD(ComboTutorialController, OnClickBread);
TV_REGISTER_METHOD(ComboTutorialController, OnClickBreadJam);
TV_REGISTER_METHOD(ComboTutorialController, OnClickComboTut);

namespace {

// Set once per installation: the first level's user properties.
constexpr const char* kUserPropertyLevel = "user_property_level";

platform::IAnalytics& Analytics() { return platform::Services::Analytics(); }

}  // namespace

void FirstPlayTutorial::Start() {
  RequireSet(breadMachine.get() != nullptr, "breadMachine");
  StartCoroutine(Begin());
}

engine::Routine FirstPlayTutorial::Begin() {
  co_await StartSequence(kStartDelay, characterTut, false);
  Analytics().LogEvent(std::string(platform::AnalyticsNames::EventTutorialBegin), {});
  if (engine::Prefs::GetInt(kUserPropertyLevel, 0) == 0) {
    Analytics().SetUserProperty("Level", "1_1_0");
    Analytics().SetUserProperty("Chapter", "0");
    engine::Prefs::SetInt(kUserPropertyLevel, 1);
  }
}

void FirstPlayTutorial::OnClickCharacterPanel() {
  Dismiss(characterTut);
  StartCoroutine(DelayOrderTut());
}

engine::Routine FirstPlayTutorial::DelayOrderTut() { co_await ShowAfter(StepDelay::Fixed(kOrderDelay), orderTut); }

void FirstPlayTutorial::OnClickOrderTut() {
  Dismiss(orderTut);
  StartCoroutine(DelayBreadTut());
}

engine::Routine FirstPlayTutorial::DelayBreadTut() { co_await ShowAfter(StepDelay::Fixed(kStepDelay), breadTut); }

void FirstPlayTutorial::OnClickBreadTut() {
  Dismiss(breadTut);
  if (breadHolder) breadHolder->AddIngredient();
  StartCoroutine(DelayBreadMachineTut());
}

engine::Routine FirstPlayTutorial::DelayBreadMachineTut() {
  // The toaster's own work time, so that its panel comes with the bread done.
  co_await ShowAfter(StepDelay::PlainStation(IdOf(breadMachine.get()), 0), breadMachineTut);
}

void FirstPlayTutorial::OnClickBreadMachineTut() {
  Dismiss(breadMachineTut);
  if (breadMachine) breadMachine->ServeFood();
  StartCoroutine(DelayJamTut());
}

engine::Routine FirstPlayTutorial::DelayJamTut() { co_await ShowAfter(StepDelay::Fixed(kStepDelay), jamTut); }

void FirstPlayTutorial::OnClickJamTut() {
  Dismiss(jamTut);
  if (jamTopping) jamTopping->AddIngredient();
  StartCoroutine(DelaySandwichJamTut());
}

engine::Routine FirstPlayTutorial::DelaySandwichJamTut() {
  co_await ShowAfter(StepDelay::Fixed(kStepDelay), sandwichJamTut);
}

void FirstPlayTutorial::OnClickSandwichJameTut() {
  Dismiss(sandwichJamTut);
  if (servePlate) servePlate->ServeFood();
  Analytics().LogEvent("tut_level_1", {{"first_food", int64_t{1}}});
  End(sandwichJamTut);
}

void ComboTutorialController::Start() { StartCoroutine(StartSequence(kStartDelay, characterTutorial, false)); }

void ComboTutorialController::OnClickCharacterTut() {
  Dismiss(characterTutorial);
  StartCoroutine(DelayActiveCoffee());
}

engine::Routine ComboTutorialController::DelayActiveCoffee() {
  co_await ShowAfter(StepDelay::Fixed(kDrinkDelay), coffeTutorial);
}

void ComboTutorialController::OnClickCoffeCup() {
  Dismiss(coffeTutorial);
  if (auto* drinks = engine::Object::FindObjectOfType<MultiWaterMachine>()) drinks->ServeFood();
  StartCoroutine(DelayActiveBreadTut());
}

engine::Routine ComboTutorialController::DelayActiveBreadTut() {
  co_await ShowAfter(StepDelay::Fixed(kPlateDelay), breadTutorial);
}

void ComboTutorialController::OnClickBread() {
  Dismiss(breadTutorial);
  if (breadPlate) breadPlate->ServeFood();
  StartCoroutine(DelayActiveBreadJam());
}

engine::Routine ComboTutorialController::DelayActiveBreadJam() {
  co_await ShowAfter(StepDelay::Fixed(kPlateDelay), jamTutorial);
}

void ComboTutorialController::OnClickBreadJam() {
  Dismiss(jamTutorial);
  if (jamPlate) jamPlate->ServeFood();
  StartCoroutine(DelayActiveComboTut());
}

engine::Routine ComboTutorialController::DelayActiveComboTut() {
  co_await ShowAfter(StepDelay::Fixed(kComboDelay), comboTutorial);
}

void ComboTutorialController::OnClickComboTut() {
  Analytics().LogEvent("tut_first_combo", {});
  End(comboTutorial);
}
