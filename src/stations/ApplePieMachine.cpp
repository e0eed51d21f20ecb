/*
 * Bakes pies in slots that share one oven animation and one row object. The Play methods give a
 * slot its picture for the current stage, and most of them also drive the oven and the dimming of
 * the locks. The slots coordinate through the row's machineIndex, the Count of the slot that last
 * started, or -1 when that slot has finished. The row's own Start decides which slots, locks and
 * oven body are visible.
 */
#include "stations/ApplePieMachine.h"

#include "engine/Object.h"
#include "engine/view/SpriteRenderer.h"
#include "level/LevelQueries.h"
#include "level/TrashBinController.h"

TV_REGISTER_BEHAVIOUR(ApplePieMachineController);
TV_REGISTER_BEHAVIOUR(ApplePieMachineLevel);
TV_REGISTER_METHOD(ApplePieMachineController, OnSelect);
TV_REGISTER_METHOD(ApplePieMachineController, OnSelectUp);

namespace {
// The instant-cook effect shows left of the pie and nearer the viewer.
constexpr engine::Vec3 kEffectFromPie{-0.6f, 0, -1};
}  // namespace

ApplePieMachineLevel* ApplePieMachineController::Row() {
  // Searched anew on each call and may be null, so the callers test the result.
  return engine::Object::FindObjectOfType<ApplePieMachineLevel>();
}

void ApplePieMachineController::Start() {
  HoldBurnMachine::Start();
  isMachineUnlock = levelquery::IsMachineUnlocked(false, id);
  state = MachineStates::Standby;
  machineCount = levelquery::GetMachineCount(false, id);
  // Must come before ShowPie, which picks the picture by this level.
  ingredientLevel = IngredientLevel();
  ShowPie(rawCakeSprite, false);
}

// The slot's own animation plays nothing: the pie picture shows the stage
// and the shared oven animation the oven.
void ApplePieMachineController::ChooseLooks() {
  // The skin's name is the machine level as text: level 2 selects skin "2".
  if (animApplePie) animApplePie->SetMachineSkin(std::to_string(MachineLevel()));
}

void ApplePieMachineController::ShowPie(const std::vector<std::string>& pictures, bool shown) {
  if (!Cake) return;
  if (auto* picture = Cake->GetComponent<engine::SpriteRenderer>()) {
    const std::string& sprite = levelquery::ForLevel(pictures, ingredientLevel);
    // Without a picture for this level the pie keeps its last one. The picture is set even when
    // the pie is about to be hidden.
    if (!sprite.empty()) picture->sprite = sprite;
  }
  Cake->SetActive(shown);
}

void ApplePieMachineController::Oven(const std::string& anim, bool loop) {
  if (animApplePie) animApplePie->PlayAnimation(anim, loop);
}

void ApplePieMachineController::OnSelect() {
  if (isPlaying && isMachineUnlock) ServeFood();
}

engine::Vec3 ApplePieMachineController::EffectOffset() const {
  const engine::Vec3 pie = Cake ? Cake->position() : gameObject()->position();
  // The offset is relative to the station: a pie 0.5 to its right gives x = 0.5 - 0.6 = -0.1.
  // Without a Cake the two positions cancel out and kEffectFromPie alone remains.
  return pie - gameObject()->position() + kEffectFromPie;
}

void ApplePieMachineController::PlayCooking() {
  ShowPie(rawCakeSprite, true);
  Oven("on", true);
  if (ApplePieMachineLevel* row = Row()) {
    // Claims the oven for this slot. If slot 0 starts and then slot 1, the index is 1: slot 0
    // finishing leaves the oven on, and slot 1 finishing turns it off.
    row->machineIndex = Count;
    row->CheckLock(true, this);
  }
}

// Only the slot that last turned the oven on turns it off as it finishes;
// another slot may still be baking.
void ApplePieMachineController::PlayDone() {
  ShowPie(cookedCakeSprite, true);
  ApplePieMachineLevel* row = Row();
  if (row && row->machineIndex == Count) {
    Oven("off", false);
    row->machineIndex = -1;
    row->CheckLock(false, this);
  }
}

void ApplePieMachineController::PlayBurned() { ShowPie(burnedCakeSprite, true); }

// A pie leaving any slot turns the oven off.
void ApplePieMachineController::PlayEmpty() {
  ShowPie(rawCakeSprite, false);
  Oven("off", false);
  if (ApplePieMachineLevel* row = Row()) row->CheckLock(false, this);
}

void ApplePieMachineController::PlaySecondChance() {
  ShowPie(cookedCakeSprite, true);
  Oven("off", true);
  if (ApplePieMachineLevel* row = Row()) row->CheckLock(false, this);
}

// Clears the slot before the bin is looked up, so the pie leaves the station even when the scene
// has no such bin.
void ApplePieMachineController::TossFood() {
  state = MachineStates::Standby;
  if (engine::Object* first = gameObject()->GetChild(0)) first->SetActive(false);
  HideClock();
  if (antiOverCookEffect) antiOverCookEffect->SetActive(false);
  PlayEmpty();
  if (auto* bin = engine::Object::FindObjectOfType<TrashBinApplePie>()) bin->TossTrash(foodId);
}

void ApplePieMachineLevel::Start() {
  isMachineUnlock = levelquery::IsMachineUnlocked(false, id);
  machineCount = levelquery::GetMachineCount(false, id);
  // With a count of 2 and three slots, slots 0 and 1 show if the kind is unlocked, and the lock of
  // slot 2 shows.
  for (size_t i = 0; i < machine.size(); ++i)
    if (machine[i]) machine[i]->gameObject()->SetActive(isMachineUnlock && static_cast<int>(i) < machineCount);
  // A lock shows from the count on, whether or not the kind is unlocked.
  for (size_t i = 0; i < lockMachines.size(); ++i)
    if (lockMachines[i]) lockMachines[i]->SetActive(static_cast<int>(i) >= machineCount);
  // Levels count from 1 and the list from 0, so level 1 shows body 0; a level outside the list
  // shows no body.
  const int level = levelquery::GetMachineLevel(false, id);
  for (size_t i = 0; i < bodyMachine.size(); ++i)
    if (bodyMachine[i]) bodyMachine[i]->SetActive(level == static_cast<int>(i) + 1);
}

void ApplePieMachineLevel::CheckLock(bool state, ApplePieMachineController*) {
  // Stops at the shorter of the two lists. Hidden locks get the alpha too, so it does not matter
  // which of them are showing.
  for (size_t i = 0; i < machine.size() && i < lockMachines.size(); ++i) {
    if (!lockMachines[i]) continue;
    if (auto* picture = lockMachines[i]->GetComponent<engine::SpriteRenderer>())
      picture->color = {1, 1, 1, state ? kDimmedAlpha : 1};
  }
}
