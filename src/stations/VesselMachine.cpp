#include "stations/VesselMachine.h"

#include <algorithm>

#include "engine/Object.h"
#include "level/CustomerFactory.h"
#include "level/LevelQueries.h"
#include "level/TapPulse.h"

TV_REGISTER_BEHAVIOUR(KouchaMachineController);
TV_REGISTER_BEHAVIOUR(CocktailMachineController);
TV_REGISTER_METHOD(KouchaMachineController, OnSelect);
TV_REGISTER_METHOD(CocktailMachineController, OnSelect);

namespace {

// The work time is divided by the station level: a damaged record's level 0
// would make a pour that never ends, so the divisor keeps to the levels a
// station has.
constexpr int kMinLevel = 1, kMaxLevel = 3;

}  // namespace

void VesselMachine::Start() {
  const engine::Ref<MachineAnimationController> fromScene = animationController;
  isMachineUnlock = levelquery::IsMachineUnlocked(false, id);
  state = MachineStates::Standby;
  CreateFrame(Reads::Normal, TapArea::None);
  if (fromScene) animationController = fromScene;

  const int level = MachineLevel();
  const int count = levelquery::GetMachineCount(false, id);
  const int shown = traits().platesByLevel ? level : count;
  for (size_t i = 0; i < PlateCount(); ++i)
    if (engine::Object* plate = PlateObject(i)) plate->SetActive(isMachineUnlock && static_cast<int>(i) < shown);
  SetSkin(traits().skinByCount ? count : level);
  workDuration /= static_cast<float>(std::clamp(level, kMinLevel, kMaxLevel));
  StartCoroutine(FirstPour());
}

engine::Routine VesselMachine::FirstPour() {
  co_await engine::NextFrame();
  FillIngredent();
}

int VesselMachine::GetReadyMachine() {
  for (size_t i = 0; i < PlateCount(); ++i) {
    const engine::Object* plate = PlateObject(i);
    if (plate && plate->activeInHierarchy() && !PlateHasFood(i)) {
      plateIndex = static_cast<int>(i);
      return plateIndex;
    }
  }
  return kNoPlate;
}

bool VesselMachine::FillIngredent() {
  const int found = GetReadyMachine();
  if (found == kNoPlate || state != MachineStates::Standby) return false;
  gameObject()->SetPosition(PlateObject(static_cast<size_t>(found))->position() + traits().overPlate);
  StartCountdown(workDuration);
  ApplyInstantCook({0, 0, -1});
  state = MachineStates::Working;
  PlayWork();
  return true;
}

void VesselMachine::Update() {
  if (!isPlaying) {
    if (animationController) animationController->Pause();
    return;
  }
  switch (state) {
    case MachineStates::Standby:
      if (traits().restsInStandby) gameObject()->SetPosition(defaultKouchaPos);
      if (GetReadyMachine() != kNoPlate) FillIngredent();
      return;
    case MachineStates::Working:
      if (!RunWork()) return;
      state = MachineStates::Completed;
      HideClock();
      WorkEnded();
      StartCountdown(traits().holdSeconds);
      return;
    case MachineStates::Completed:
      if (RunCountdown()) HoldEnded();
      return;
    case MachineStates::Burned:
      return;
  }
}

bool VesselMachine::Wanted() const {
  CustomerFactory* customers = CustomerFactory::Instance();
  return customers && customers->CheckFood(foodId);
}

// The plate the pour was for; a pour that never found one stores nothing.
void VesselMachine::StorePoured() {
  if (plateIndex >= 0 && static_cast<size_t>(plateIndex) < PlateCount()) StoreOnPlate(static_cast<size_t>(plateIndex));
}

// No pulse, and neither the level's end nor the unlock is asked.
bool VesselMachine::ServeFood() {
  if (!Wanted() || !ServeFirstPlate()) return false;
  state = MachineStates::Standby;
  return true;
}

void VesselMachine::OnSelect() {
  if (traits().servesOnTap) {
    ServeFood();
    return;
  }
  if (!Wanted() || !ServeFirstPlate()) return;
  state = MachineStates::Standby;
  FillIngredent();
}

// Under auto-serve a served drink frees a plate and a new pour is started
// there, which the drink just finished then fills; the pour is dropped again.
void KouchaMachineController::HoldEnded() {
  levelfx::PlaySfx(completeSfx);
  if (Armed(ItemType::AutoServe) && ServeFood()) {
    SpawnEffect(autoServeEffect, gameObject()->position());
    FillIngredent();
  }
  StorePoured();
  Play("idle", false);
  state = MachineStates::Standby;
}

void CocktailMachineController::WorkEnded() {
  gameObject()->SetLocalPosition(defaultKouchaPos - engine::Vec3{0.13f, 0, 0});
  Play("idle_binh", true, kIdleSpeed);
}

void CocktailMachineController::HoldEnded() {
  StorePoured();
  levelfx::PlaySfx(completeSfx);
  state = MachineStates::Standby;
}
