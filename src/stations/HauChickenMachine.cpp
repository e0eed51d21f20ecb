/*
 * Takes each spit through standby, working, completed and burned, with Update making the timed
 * changes and taps or auto-serve emptying it. StoreCookedFood records the food's id in idCheck,
 * spawns activeFood and calls FillIngredent to start the cycle; serving or tossing clears both
 * again. idCheck also picks which of the two animations plays, so it must be set before a cycle's
 * first animation and cleared only after its last.
 */
#include "stations/HauChickenMachine.h"

#include "data/ItemType.h"
#include "engine/Object.h"
#include "level/CustomerFactory.h"
#include "level/FoodAnimatorController.h"
#include "level/FoodFactory.h"
#include "level/LevelQueries.h"
#include "level/TapPulse.h"
#include "level/TrashBinController.h"

TV_REGISTER_BEHAVIOUR(HauChickenMachineController);
TV_REGISTER_BEHAVIOUR(IngredientHauChicken);
TV_REGISTER_BEHAVIOUR(MultiMachineChickenController);
TV_REGISTER_METHOD(HauChickenMachineController, OnSelect);
TV_REGISTER_METHOD(HauChickenMachineController, OnSelectUp);
TV_REGISTER_METHOD(IngredientHauChicken, AddIngredient);
TV_REGISTER_METHOD(IngredientHauChicken, OnSelect);
TV_REGISTER_METHOD(IngredientHauChicken, OnSelectUp);

namespace {
constexpr float kTossWindow = 0.5f;
constexpr engine::Vec3 kNearer{0, 0, -1};
}  // namespace

engine::Collider2D* HauChickenMachineController::OwnTapArea() {
  if (!boxCollider2D) boxCollider2D = gameObject()->GetComponent<engine::BoxCollider2D>();
  return boxCollider2D.get();
}

// The clock is made with the first food and reused for every later one.
void HauChickenMachineController::Start() {
  CreateFrame(Reads::Normal, TapArea::Box, false);
  if (animationControllerChicken) animationControllerChicken->SetMachineSkin(std::to_string(IngredientLevel()));
  if (animationControllerHau)
    animationControllerHau->SetMachineSkin(std::to_string(levelquery::GetIngredientLevel(false, foodIDHau)));
  state = MachineStates::Standby;
  isPlaying = false;
}

void HauChickenMachineController::PlayAnim(const std::string& anim, bool loop) {
  MachineAnimationController* on = idCheck == kHau       ? animationControllerHau.get()
                                   : idCheck == kChicken ? animationControllerChicken.get()
                                                         : nullptr;
  if (on) on->PlayAnimation(anim, loop);
}

void HauChickenMachineController::Update() {
  if (!isPlaying) {
    if (activeFood) PlayAnim("idle", false);
    return;
  }
  switch (state) {
    case MachineStates::Burned:
      HideClock();
      break;
    case MachineStates::Completed:
      // AutoServe is tried on each frame of the hold and comes first: once it has emptied the
      // spit, RunHold is skipped, so food that has left can't burn.
      if (!AutoServe() && RunHold()) Burn();
      break;
    case MachineStates::Working:
      if (RunWork()) Cooked();
      break;
    case MachineStates::Standby:
      break;
  }
}

void HauChickenMachineController::Cooked() {
  PlayAnim("lv1", true);
  state = MachineStates::Completed;
  HideClock();
  burnTime = kHoldSeconds;
  StartCountdown(burnTime);
}

void HauChickenMachineController::Burn() {
  state = MachineStates::Burned;
  PlayAnim("lv2", true);
  levelfx::PlaySfx(completeSfx);
  ReportBurn(gameObject()->position(), idCheck);
}

bool HauChickenMachineController::AutoServe() {
  if (!Armed(ItemType::AutoServe) || !activeFood) return false;
  CustomerFactory* customers = CustomerFactory::Instance();
  // OnClick comes last because it does the serving; it must not run unless a customer wants this
  // food.
  if (!customers || !customers->CheckFood(idCheck) || !activeFood->OnClick()) return false;
  Emptied();
  SpawnEffect(autoServeEffect, gameObject()->position());
  return true;
}

void HauChickenMachineController::Emptied() {
  state = MachineStates::Standby;
  levelfx::PlaySfx(foodServeSfx);
  HideClock();
  if (antiOverCookEffect) antiOverCookEffect->SetActive(false);
  activeFood = nullptr;
  // Must come before idCheck is reset, or PlayAnim could no longer tell which animation to send to
  // idle.
  PlayAnim("idle", true);
  idCheck = kEmpty;
}

void HauChickenMachineController::OnSelect() {
  if (isPlaying) ServeFood();
}

bool HauChickenMachineController::StoreCookedFood(int id) {
  if (activeFood || idCheck != kEmpty) return false;
  // Set first, since FillIngredent plays "doing" on the animation this id selects.
  idCheck = id;
  FoodFactory* foods = FoodFactory::Instance();
  activeFood = foods ? foods->SpawnFoodById(id, engine::SceneNode(gameObject())) : nullptr;
  FillIngredent();
  return true;
}

bool HauChickenMachineController::FillIngredent() {
  if (state != MachineStates::Standby) return false;
  if (!activeClock) MakeClock();
  // Food put on after the level has ended stays where it is.
  if (!GameEnded()) isPlaying = true;
  StartCountdown(workDuration);
  if (antiOverCookEffect && Armed(ItemType::Anti_OverCook)) antiOverCookEffect->SetActive(true);
  ApplyInstantCook(kNearer);
  PlayAnim("doing", false);
  state = MachineStates::Working;
  return true;
}

bool HauChickenMachineController::ServeFood() {
  if (activeFood && state == MachineStates::Completed) {
    if (!activeFood->OnClick()) {
      clickTimeStamp = GameTime();
      return false;
    }
    Emptied();
    StartCountdown(workDuration);
  } else if (state == MachineStates::Burned && GameTime() - clickTimeStamp < kTossWindow) {
    TossFood();
  } else {
    clickTimeStamp = GameTime();
    return false;
  }
  if (boxCollider2D) boxCollider2D->isTrigger = true;
  idCheck = kEmpty;
  activeFood = nullptr;
  clickTimeStamp = GameTime();
  return true;
}

// Leaves idCheck and activeFood for ServeFood to clear, so the idle animation and DisposeFood
// still reach the right food.
void HauChickenMachineController::TossFood() {
  state = MachineStates::Standby;
  PlayAnim("idle", true);
  HideClock();
  if (auto* bin = engine::Object::FindObjectOfType<TrashBinController>()) bin->TossTrash(foodId);
  if (activeFood) activeFood->DisposeFood();
  StartCountdown(workDuration);
}

void HauChickenMachineController::BackToWorkingStatus() {
  state = MachineStates::Completed;
  PlayAnim("lv1", true);
  // The whole hold starts over, not what was left of it: burnTime is still the 15 that Cooked
  // stored.
  StartCountdown(burnTime);
}

bool HauChickenMachineController::AddIngredient(int id) {
  if (!activeFood) return false;
  Food* merged = activeFood->MergeFood(id);
  if (!merged) return false;
  // Later taps act on the merged dish, while idCheck keeps the raw food's id and with it the same
  // animation.
  activeFood = merged;
  if (auto* anim = merged->gameObject()->GetComponent<FoodAnimatorController>()) anim->Play("FoodAppear");
  return true;
}
