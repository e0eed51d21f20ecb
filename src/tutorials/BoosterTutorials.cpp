#include "tutorials/BoosterTutorials.h"

#include "engine/Event.h"
#include "engine/Time.h"
#include "level/CustomerController.h"
#include "level/IceCreamItem.h"
#include "level/PuddingItemController.h"
#include "level/ServePlateController.h"
#include "platform/Analytics.h"
#include "platform/Services.h"
#include "stations/BatchMachine.h"

TV_REGISTER_BEHAVIOUR(IceCreamTutorialController);
TV_REGISTER_METHOD(IceCreamTutorialController, OnClickOrderTut);
TV_REGISTER_METHOD(IceCreamTutorialController, OnClickIceCreamMachineTut);
TV_REGISTER_METHOD(IceCreamTutorialController, OnClickIceCreamTut);
TV_REGISTER_BEHAVIOUR(IceCreamSelectTutorial);
TV_REGISTER_METHOD(IceCreamSelectTutorial, OnClickCharacterTut);
TV_REGISTER_METHOD(IceCreamSelectTutorial, OnClickUseIceCream);
TV_REGISTER_METHOD(IceCreamSelectTutorial, OnClickAutoTut);
TV_REGISTER_BEHAVIOUR(PuddingTutorialController);
TV_REGISTER_METHOD(PuddingTutorialController, OnClickUsePudding);
TV_REGISTER_BEHAVIOUR(IceCreamItemTutController);

namespace {

void Release(const engine::Ref<IceCreamItem>& button) {
  if (button) button->isTut = false;
}

}  // namespace

void IceCreamTutorialController::Start() { StartCoroutine(StartSequence(kStartDelay, orderTut, false)); }

void IceCreamTutorialController::OnClickOrderTut() {
  Dismiss(orderTut);
  StartCoroutine(DelayIceCreamMachineTut());
}

engine::Routine IceCreamTutorialController::DelayIceCreamMachineTut() {
  co_await ShowAfter(StepDelay::Fixed(kStationDelay), iceCreamMachineTut);
}

void IceCreamTutorialController::OnClickIceCreamMachineTut() {
  Dismiss(iceCreamMachineTut);
  if (iceCreamMachine) iceCreamMachine->FillIngredent();
  StartCoroutine(DelayIceCreamTut());
}

engine::Routine IceCreamTutorialController::DelayIceCreamTut() {
  co_await ShowAfter(StepDelay::Station(IdOf(iceCreamMachine.get()), kServeMargin), iceCreamTut);
}

void IceCreamTutorialController::OnClickIceCreamTut() {
  // Served while the level still stands, then the loop.
  if (servePlate) servePlate->ServeFood();
  engine::Time::SetTimeScale(1);
  platform::Services::Analytics().LogEvent("tut_food_first_time", {{"3112", int64_t{1}}});
  End(iceCreamTut);
}

void IceCreamSelectTutorial::Start() { StartCoroutine(StartSequence(kStartDelay, characterTutPanel, false)); }

void IceCreamSelectTutorial::OnClickCharacterTut() {
  Dismiss(characterTutPanel);
  StartCoroutine(DelayEnableIceCreamTut());
}

engine::Routine IceCreamSelectTutorial::DelayEnableIceCreamTut() {
  co_await ShowAfter(StepDelay::Fixed(kUseDelay), iceCreamTutPanel);
}

void IceCreamSelectTutorial::OnClickUseIceCream() {
  Dismiss(iceCreamTutPanel);
  Release(iceCreamItem);
  // Without an ice cream in stock this does nothing, and the chain goes on.
  if (iceCreamItem) iceCreamItem->CanUseIceCreamToCustomer(customer.get());
  StartCoroutine(DelayEnableAutoTut());
}

engine::Routine IceCreamSelectTutorial::DelayEnableAutoTut() {
  co_await ShowAfter(StepDelay::Fixed(kAutoDelay), AutoTutPanel);
}

void IceCreamSelectTutorial::OnClickAutoTut() { End(AutoTutPanel); }

void PuddingTutorialController::Start() { StartCoroutine(StartSequence(kStartDelay, puddingTutorialPanel, false)); }

void PuddingTutorialController::OnClickUsePudding() {
  // The loop runs first, so the pudding's effect begins inside it; with none
  // in stock the pudding freezes the level again under its buy panel.
  End(puddingTutorialPanel);
  if (puddingItem) puddingItem->OnClickPudding();
  Release(iceCreamItem);
}
