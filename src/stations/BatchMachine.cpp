/*
 * Cooks one batch at a time and hands it to all visible plates together. A tap that passes the
 * station's tap rule starts the countdown in FillIngredent; Update runs it down and EndWork closes
 * it. Depending on the hold trait, the plates are filled right there or from the Completed state
 * in a later Update, and then the station returns to Standby. The stations differ through their
 * traits and through overrides of the looks. The skewer plate at the end keeps several foods of
 * its own and can serve them unasked.
 */
#include "stations/BatchMachine.h"

#include "engine/Object.h"
#include "level/CustomerFactory.h"
#include "level/FoodAnimatorController.h"
#include "level/FoodFactory.h"
#include "level/LevelQueries.h"
#include "level/TapPulse.h"

TV_REGISTER_BEHAVIOUR(FrenchFriedMachine);
TV_REGISTER_BEHAVIOUR(OvenMachineController);
TV_REGISTER_BEHAVIOUR(CurryMachine);
TV_REGISTER_BEHAVIOUR(IceCreamMachine);
TV_REGISTER_BEHAVIOUR(MisoMachineController);
TV_REGISTER_BEHAVIOUR(TakoyakiMachineController);
TV_REGISTER_BEHAVIOUR(YakitoriMachineController);
TV_REGISTER_BEHAVIOUR(YakitoriServePlateController);
TV_REGISTER_BEHAVIOUR(MultiMisoMachine);
TV_REGISTER_METHOD(FrenchFriedMachine, OnSelect);
TV_REGISTER_METHOD(OvenMachineController, OnSelect);
TV_REGISTER_METHOD(CurryMachine, OnSelect);
TV_REGISTER_METHOD(IceCreamMachine, OnSelect);
TV_REGISTER_METHOD(FrenchFriedMachine, OnSelectUp);
TV_REGISTER_METHOD(OvenMachineController, OnSelectUp);
TV_REGISTER_METHOD(CurryMachine, OnSelectUp);
TV_REGISTER_METHOD(IceCreamMachine, OnSelectUp);

namespace {

constexpr float kShortHold = 0.1f;
// The closing "idle" of the oven comes when no work time is left; it runs at
// its natural speed.
constexpr float kOvenIdleSpeed = 1;

// A plate under an inactive parent counts as hidden, even if it is active itself; so does a null
// one.
bool Shown(const engine::Object* o) { return o && o->activeInHierarchy(); }

}  // namespace

void BatchMachine::Start() {
  // CreateFrame may set animationController, so a controller assigned in the scene is kept aside
  // and put back afterwards.
  const engine::Ref<MachineAnimationController> fromScene = animationController;
  CreateFrame(traits().reads, traits().area);
  if (fromScene) animationController = fromScene;
  state = MachineStates::Standby;
  if (traits().readsUnlock) isMachineUnlock = levelquery::IsMachineUnlocked(false, id);
  const int level = MachineLevel();
  const int count = traits().plates == PlateRule::UnlockAndCount ? levelquery::GetMachineCount(false, id) : 0;
  // At station level 2 the StationLevel rule shows plates 0 and 1. Under a rule other than these
  // two, the plates stay as the scene has them.
  for (size_t i = 0; i < plates.size(); ++i) {
    if (!plates[i]) continue;
    const int n = static_cast<int>(i);
    if (traits().plates == PlateRule::UnlockAndCount) plates[i]->gameObject()->SetActive(isMachineUnlock && n < count);
    else if (traits().plates == PlateRule::StationLevel) plates[i]->gameObject()->SetActive(n < level);
  }
  ChooseLooks();
}

void BatchMachine::ChooseLooks() {
  SetSkin(traits().skin == Skin::StationLevel ? MachineLevel() : IngredientLevel());
  if (traits().bodySprite) ShowBodySprite(MachineLevel());
}

void BatchMachine::PauseLooks() {
  if (animationController) animationController->Pause();
}

bool BatchMachine::HasEmptyPlate() const {
  // Hidden plates are skipped, since FillPlates would give them nothing.
  for (const auto& plate : plates)
    if (plate && Shown(plate->gameObject()) && !plate->activeFood) return true;
  return false;
}

void BatchMachine::OnSelect() {
  switch (traits().tap) {
    case Tap::None:
      return;
    case Tap::WhilePlaying:
      if (!isPlaying || !isMachineUnlock) return;
      break;
    case Tap::OvenScan: {
      // The cast is unchecked, so OvenScan may be chosen only in the traits of an
      // OvenMachineController.
      auto& oven = static_cast<OvenMachineController&>(*this);
      for (const auto& plate : plates) {
        if (!plate || !Shown(plate->gameObject())) continue;
        oven.isMachineStandby = !plate->activeFood;
        // Stops at the first empty plate; going on would let a later full plate overwrite the
        // flag.
        if (oven.isMachineStandby) break;
      }
      if (!isPlaying || !oven.isMachineStandby || !isMachineUnlock) return;
      break;
    }
    case Tap::EmptyPlate:
      if (!HasEmptyPlate() || !isMachineUnlock) return;
      break;
  }
  // The pulse comes before the state check in FillIngredent, so a tap that passes the rule pulses
  // even while a batch is cooking.
  TapPulse();
  FillIngredent();
}

bool BatchMachine::FillIngredent() {
  // A batch in progress or on hold is not restarted, so its countdown and food stay untouched.
  if (state != MachineStates::Standby) return false;
  StartCountdown(workDuration);
  ApplyInstantCook(traits().effectOffset);
  state = MachineStates::Working;
  // A workSpeed of 0 or less means that no speed is given, and PlayStage chooses how the stage
  // runs.
  if (traits().workSpeed > 0) Play(traits().workStage, traits().workLoops, traits().workSpeed);
  else PlayStage(traits().workStage, traits().workLoops);
  if (traits().workSounds) {
    levelfx::PlaySfx(processSfx);
    // In this class the tap area opens again in EndWork's OneFrame and Skewers cases, so
    // workSounds belongs with one of those holds.
    SetTapArea(false);
  }
  return true;
}

void BatchMachine::Update() {
  // Returns before RunWork and RunCountdown, so a batch does not advance through this method while
  // play is stopped.
  if (!isPlaying) {
    if (traits().idleWhileStopped) Play("idle", false);
    else PauseLooks();
    return;
  }
  if (state == MachineStates::Working) {
    const bool done = RunWork();
    if (done) EndWork();
    // A batch that ends here is not handed out by the switch below in the same call; the done
    // stage stays up until the next Update at least.
    return;
  }
  if (state != MachineStates::Completed) return;
  switch (traits().hold) {
    case Hold::None:
      return;
    case Hold::Short:
      // Waits out the countdown that EndWork started, then finishes just as OneFrame does.
      if (!RunCountdown()) return;
      [[fallthrough]];
    case Hold::OneFrame:
      levelfx::PlaySfx(completeSfx);
      FillPlates();
      Play("idle", false);
      break;
    case Hold::Skewers:
      HideClock();
      FillPlates();
      PlayStage("idle", true);
      break;
  }
  state = MachineStates::Standby;
}

void BatchMachine::EndWork() {
  switch (traits().hold) {
    case Hold::None:
      HideClock();
      if (traits().idleAtSpeed) Play("idle", false, kOvenIdleSpeed);
      else Play("idle", false);
      levelfx::PlaySfx(completeSfx);
      FillPlates();
      // This hold skips Completed: the plates are filled in the same call and the next tap can
      // start a batch.
      state = MachineStates::Standby;
      return;
    case Hold::Short:
      state = MachineStates::Completed;
      HideClock();
      // The work countdown is over, so the same one is used again to time the hold.
      StartCountdown(kShortHold);
      if (!traits().doneStage.empty()) Play(traits().doneStage, false);
      return;
    case Hold::OneFrame:
    case Hold::Skewers:
      state = MachineStates::Completed;
      PlayStage(traits().doneStage, traits().doneLoops);
      SetTapArea(true);
      levelfx::PlaySfx(completeSfx);
      // Skewers without the armed item keep their clock for now; Update hides it when it fills the
      // plates.
      if (traits().hold == Hold::OneFrame || Armed(ItemType::Anti_OverCook)) HideClock();
      return;
  }
}

void BatchMachine::FillPlates() {
  // The plate's answer is not used: the batch counts as handed out whether or not the plate took
  // it.
  for (const auto& plate : plates)
    if (plate && Shown(plate->gameObject())) plate->StoreCookedFood(foodId);
}

void CurryMachine::ChooseLooks() {
  // The two levels are separate: the station level dresses the body, the ingredient level the food
  // animation.
  if (machineBody) machineBody->SetMachineSkin(std::to_string(MachineLevel()));
  SetSkin(IngredientLevel());
}

void IceCreamMachine::ChooseLooks() {
  SetSkin(IngredientLevel());
  if (!machineBody) return;
  const std::string& sprite = levelquery::ForLevel(machineBodiesSprites, MachineLevel());
  // A level without a picture leaves the body as it was.
  if (!sprite.empty()) machineBody->sprite = sprite;
}

void YakitoriMachineController::ChooseLooks() {
  // Stored because PlayAnimation and PauseAllAnimation take their range from it. At level 2,
  // animators 0 and 1 are shown and skinned, and the rest are hidden.
  machineLevel = MachineLevel();
  ShowBodySprite(machineLevel);
  const std::string skin = std::to_string(IngredientLevel());
  for (size_t i = 0; i < animationControllers.size(); ++i) {
    if (!animationControllers[i]) continue;
    const bool shown = static_cast<int>(i) < machineLevel;
    animationControllers[i]->gameObject()->SetActive(shown);
    if (shown) animationControllers[i]->SetMachineSkin(skin);
  }
}

void YakitoriMachineController::PlayAnimation(const std::string& nameAnim) {
  // The clamp to 0 comes before the cast, since a negative level would turn into a huge size_t.
  // Has is asked before the list is indexed, as the level may exceed the number of animators.
  for (size_t i = 0; i < static_cast<size_t>(std::max(machineLevel, 0)); ++i)
    if (animatorList_.Has(i, animationControllers.size(), gameObject()) && animationControllers[i])
      animationControllers[i]->PlayAnimation(nameAnim, true);
}

void YakitoriMachineController::PauseAllAnimation() {
  for (size_t i = 0; i < static_cast<size_t>(std::max(machineLevel, 0)); ++i)
    if (animatorList_.Has(i, animationControllers.size(), gameObject()) && animationControllers[i])
      animationControllers[i]->Pause();
}

namespace {

// Where slot i of a plate holding `level` skewers stands: centred.
int SkewerPoint(int level, int slot) {
  // One row per level, one column per slot: level 1 uses point 2, level 2 points 1 and 3, level 3
  // points 0, 2 and 4. The trailing zeros are filler for slots that the level does not have.
  static constexpr int kPoints[3][3] = {{2, 0, 0}, {1, 3, 0}, {0, 2, 4}};
  // Level 2, slot 1 reads row 1, column 1, which is point 3. The level is clamped but the slot is
  // not, so the caller must keep it within 0 to 2.
  return kPoints[std::clamp(level, 1, 3) - 1][slot];
}

}  // namespace

void YakitoriServePlateController::Start() {
  originScale = gameObject()->localScale();
  isIngredientUnlocked = levelquery::IsIngredientUnlocked(isEvent, foodId);
  gameObject()->SetActive(isIngredientUnlocked);
}

// Tops the plate up: slots that still hold a skewer are passed over, and the result is true if at
// least one new skewer was placed.
bool YakitoriServePlateController::StoreCookedFood(int id) {
  const int level = std::clamp(levelquery::GetMachineLevel(isEvent, idMachine), 1, 3);
  FoodFactory* factory = FoodFactory::Instance();
  if (!factory) return false;
  bool filled = false;
  for (int i = 0; i < level; ++i) {
    const size_t slot = static_cast<size_t>(i);
    if (!slotList_.Has(slot, YakiFoods.size(), gameObject()) || YakiFoods[slot]) continue;
    const size_t point = static_cast<size_t>(SkewerPoint(level, i));
    if (!pointList_.Has(point, spawnPosition.size(), gameObject()) || !spawnPosition[point]) continue;
    Food* skewer = factory->SpawnFoodById(id, spawnPosition[point].get());
    // The slot stays empty after a failed spawn, so a later batch can fill it.
    if (!skewer) continue;
    YakiFoods[slot] = skewer;
    if (auto* anim = skewer->gameObject()->GetComponent<FoodAnimatorController>()) anim->Play("FoodAppear");
    filled = true;
  }
  return filled;
}

void YakitoriServePlateController::OnSelect(const engine::Finger& finger) {
  Selectable::OnSelect(finger);
  ServeFood();
}

void YakitoriServePlateController::ServeFood() {
  // Offers the skewers in slot order and stops at the first whose OnClick succeeds, so one call
  // serves at most one. Clearing the reference frees the slot for the next batch.
  for (auto& skewer : YakiFoods) {
    if (skewer && skewer->OnClick()) {
      levelfx::PlaySfx(foodServeSfx);
      skewer.reset();
      return;
    }
  }
}

void YakitoriServePlateController::Update() {
  if (!levelquery::IsItemActive(kAutoServe)) return;
  CustomerFactory* customers = CustomerFactory::Instance();
  if (!customers) return;
  for (const auto& skewer : YakiFoods) {
    // One wanted skewer is enough to call ServeFood, which makes its own pass from the first slot.
    // The return limits this to one serving per frame.
    if (skewer && customers->CheckFood(skewer->FoodId())) {
      ServeFood();
      StationFrame::SpawnEffect(autoServeEffect, gameObject()->position());
      return;
    }
  }
}

void MultiMisoMachine::Setup() {
  // Runs first, so that the loop below has the last word on which plates are visible.
  MultiMachineController::Setup();
  for (size_t i = 0; i < plates.size(); ++i)
    if (plates[i]) plates[i]->SetActive(isMachineUnlock && static_cast<int>(i) < machineCount);
}
