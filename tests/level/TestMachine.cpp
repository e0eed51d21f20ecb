#include "TestMachine.h"

#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "level/GameController.h"
#include "level/LevelQueries.h"
#include "level/TapPulse.h"
#include "level/TrashBinController.h"
#include "data/MessageManager.h"

TV_REGISTER_BEHAVIOUR(TestMachine);
TV_REGISTER_METHOD(TestMachine, OnSelect);

namespace {
float Now() { return static_cast<float>(engine::Time::time()); }
}  // namespace

void TestMachine::Start() {
  originScale = gameObject()->localScale();
  if (clockTemplate) {
    engine::Object* anchor = clockPos ? clockPos.get() : gameObject();
    activeClock = clockTemplate->Spawn(anchor->position());
  }
}

void TestMachine::OnDestroy() {
  if (activeClock) activeClock->Dispose();
}

void TestMachine::Update() {
  if (!isPlaying) return;
  if (state == MachineStates::Working) {
    timeRemain -= engine::Time::deltaTime();
    if (activeClock) activeClock->SetFillAmount(1 - timeRemain / workDuration, true);
    if (timeRemain <= 0) {
      state = MachineStates::Completed;
      burnTime = timeRemain = holdTime;
      Play("lv2");
      levelfx::PlaySfx(completeSfx);
    }
  } else if (state == MachineStates::Completed) {
    timeRemain -= engine::Time::deltaTime();
    if (activeClock) activeClock->SetFillAmount(1 - timeRemain / burnTime, false);
    if (timeRemain <= 0) {
      state = MachineStates::Burned;
      ReportBurn();
      Play("lv3");
      HideClock();
      levelfx::PlaySfx(burnSfx);
    }
  }
}

void TestMachine::OnSelect() {
  if (!isPlaying) return;
  levelfx::TapPulse(gameObject(), originScale, levelfx::TweenKey("Machine", 100, true));
  ServeFood();
}

bool TestMachine::FillIngredent() {
  if (!isPlaying || state != MachineStates::Standby) return false;
  state = MachineStates::Working;
  timeRemain = workDuration;
  Play("lv1");
  levelfx::PlaySfx(processSfx);
  return true;
}

bool TestMachine::ServeFood() {
  if (state == MachineStates::Completed) {
    for (const auto& plate : plates) {
      if (!plate || !plate->gameObject()->activeInHierarchy() || !plate->StoreCookedFood(foodId)) continue;
      state = MachineStates::Standby;
      Play("idle");
      HideClock();
      return true;
    }
  } else if (state == MachineStates::Burned && Now() - clickTimeStamp < 0.5f) {
    TossFood();
    return true;
  }
  clickTimeStamp = Now();
  return false;
}

void TestMachine::TossFood() {
  state = MachineStates::Standby;
  Play("idle");
  HideClock();
  if (auto* bin = engine::Object::FindObjectOfType<TrashBinController>()) bin->TossTrash(foodId);
}

void TestMachine::BackToWorkingStatus() {
  state = MachineStates::Completed;
  Play("lv2");
  timeRemain = burnTime;
}

void TestMachine::ReportBurn() {
  GameController* level = engine::Object::FindObjectOfType<GameController>();
  const engine::Vec3 above = gameObject()->position() + engine::Vec3(0, 1, 0);
  const int condition = levelquery::CurrentConditionType();
  if (condition == 1) {
    if (level) level->SendMessageBurnedViolate(above);
  } else if (MessageManager* bus = MessageManager::Instance()) {
    bus->SendMessage(
        Message(BraskoMessageType::OnFoodBurned, {condition, above, engine::Ref<engine::Behaviour>(this)}));
  }
  if (level) level->OnFoodBurned(foodId);
}

void TestMachine::Play(const char* anim) {
  if (animationController) animationController->PlayAnimation(anim, true);
}

void TestMachine::HideClock() {
  if (activeClock) activeClock->HideClock();
}
