#include "tutorials/BoosterTutorials.h"

#include "data/DataController.h"
#include "data/LevelDataController.h"
#include "engine/Event.h"
#include "engine/Time.h"
#include "level/CustomerController.h"
#include "level/GameController.h"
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

constexpr int kInstantCook = 120000;
constexpr float kInstantCookWait = 0.2f;

// A step's panel comes up and the level stands still under it.
void ShowPanel(const engine::Ref<engine::Object>& panel) {
  if (panel) panel->SetActive(true);
  engine::Time::SetTimeScale(0);
}

void RemovePanel(const engine::Ref<engine::Object>& panel) {
  if (panel) engine::Object::Destroy(panel.get());
}

// A panel's tap: the level runs again and the panel goes.
void Dismiss(const engine::Ref<engine::Object>& panel) {
  engine::Time::SetTimeScale(1);
  RemovePanel(panel);
}

void StartLoop() {
  if (auto* level = engine::Object::FindObjectOfType<GameController>()) level->ManualStartGameLoop();
}

void Release(const engine::Ref<IceCreamItem>& button) {
  if (button) button->isTut = false;
}

// Under the instant-cook booster a moment, else the station's work time and
// the margin, as of when the wait begins.
float StationWait(int machineId, float margin) {
  LevelDataController* levels = LevelDataController::Instance();
  if (levels && levels->CheckItemActive(kInstantCook)) return kInstantCookWait;
  DataController* hub = DataController::Instance();
  return (hub ? hub->GetMachineWorkTime(machineId, false) : 0) + margin;
}

engine::Routine ShowAfter(float seconds, engine::Ref<engine::Object> panel) {
  co_await engine::WaitForSeconds(seconds);
  ShowPanel(panel);
}

}  // namespace

void IceCreamTutorialController::Start() { StartCoroutine(ShowAfter(kStartDelay, orderTut)); }

void IceCreamTutorialController::OnClickOrderTut() {
  Dismiss(orderTut);
  StartCoroutine(DelayIceCreamMachineTut());
}

engine::Routine IceCreamTutorialController::DelayIceCreamMachineTut() {
  co_await ShowAfter(kStationDelay, iceCreamMachineTut);
}

void IceCreamTutorialController::OnClickIceCreamMachineTut() {
  engine::Time::SetTimeScale(1);
  if (iceCreamMachine) iceCreamMachine->FillIngredent();
  RemovePanel(iceCreamMachineTut);
  StartCoroutine(DelayIceCreamTut());
}

engine::Routine IceCreamTutorialController::DelayIceCreamTut() {
  co_await ShowAfter(StationWait(iceCreamMachine ? iceCreamMachine->id : 0, kServeMargin), iceCreamTut);
}

void IceCreamTutorialController::OnClickIceCreamTut() {
  if (servePlate) servePlate->ServeFood();
  engine::Time::SetTimeScale(1);
  platform::Services::Analytics().LogEvent("tut_food_first_time", {{"3112", int64_t{1}}});
  StartLoop();
  RemovePanel(iceCreamTut);
  engine::Object::Destroy(gameObject());
}

void IceCreamSelectTutorial::Start() { StartCoroutine(ShowAfter(kStartDelay, characterTutPanel)); }

void IceCreamSelectTutorial::OnClickCharacterTut() {
  Dismiss(characterTutPanel);
  StartCoroutine(DelayEnableIceCreamTut());
}

engine::Routine IceCreamSelectTutorial::DelayEnableIceCreamTut() { co_await ShowAfter(kUseDelay, iceCreamTutPanel); }

void IceCreamSelectTutorial::OnClickUseIceCream() {
  Dismiss(iceCreamTutPanel);
  Release(iceCreamItem);
  // Without an ice cream in stock this does nothing, and the chain goes on.
  if (iceCreamItem) iceCreamItem->CanUseIceCreamToCustomer(customer.get());
  StartCoroutine(DelayEnableAutoTut());
}

engine::Routine IceCreamSelectTutorial::DelayEnableAutoTut() { co_await ShowAfter(kAutoDelay, AutoTutPanel); }

void IceCreamSelectTutorial::OnClickAutoTut() {
  Dismiss(AutoTutPanel);
  StartLoop();
  engine::Object::Destroy(gameObject());
}

void PuddingTutorialController::Start() { StartCoroutine(ShowAfter(kStartDelay, puddingTutorialPanel)); }

void PuddingTutorialController::OnClickUsePudding() {
  engine::Time::SetTimeScale(1);
  StartLoop();
  RemovePanel(puddingTutorialPanel);
  // With none in stock this freezes the level again under the buy panel.
  if (puddingItem) puddingItem->OnClickPudding();
  Release(iceCreamItem);
  engine::Object::Destroy(gameObject());
}
