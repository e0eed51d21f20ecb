/*
 * Carries a pizza from dough to customer through objects that refer to one another and learn from
 * a bool result whether the next one took it. The dough holder's coroutine stores a base on a
 * plate, trays merge toppings into it, and a tap offers the summed recipe to the slots; the plate
 * lets go of its pizza once a slot has accepted. The slot then runs its own state machine in
 * Update, from Standby through Working and Completed to Burned. On plate and slot alike, a set
 * activeFood means occupied. Slots and lock displays both use ReadSlot to decide what is in play.
 */
#include "stations/PizzaStations.h"

#include <string>

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "level/CustomerFactory.h"
#include "level/FoodAnimatorController.h"
#include "level/FoodFactory.h"
#include "level/IngredientHolder.h"
#include "level/LevelQueries.h"
#include "level/TapPulse.h"
#include "level/TrashBinController.h"
#include "stations/Dispensers.h"

TV_REGISTER_BEHAVIOUR(PizzaPlateController);
TV_REGISTER_BEHAVIOUR(ToppingIngredientPizza);
TV_REGISTER_BEHAVIOUR(IngredientsPizzaHolder);
TV_REGISTER_BEHAVIOUR(PizzaMachineController);
TV_REGISTER_BEHAVIOUR(IngredientSpritePizzaController);
TV_REGISTER_BEHAVIOUR(PizzaMachineBase);
TV_REGISTER_BEHAVIOUR(PizzaMultiMachineController);
TV_REGISTER_METHOD(PizzaPlateController, OnSelect);
TV_REGISTER_METHOD(PizzaPlateController, OnSelectUp);
TV_REGISTER_METHOD(ToppingIngredientPizza, OnSelect);
TV_REGISTER_METHOD(ToppingIngredientPizza, OnSelectUp);
TV_REGISTER_METHOD(ToppingIngredientPizza, AddIngredient);
TV_REGISTER_METHOD(IngredientsPizzaHolder, OnSelect);
TV_REGISTER_METHOD(IngredientsPizzaHolder, OnSelectUp);
TV_REGISTER_METHOD(PizzaMachineController, OnSelect);
TV_REGISTER_METHOD(PizzaMachineController, OnSelectUp);

namespace {

// Longest gap in seconds between two taps that throws a burned pizza away; see
// PizzaMachineController::ServeFood.
constexpr float kTossWindow = 0.5f;
// Hold times of a baked pizza at tiers -1, 0 and 1.
constexpr std::array<float, 3> kHoldTimes{23, 15, 12};

float Now() { return static_cast<float>(engine::Time::time()); }

bool Shown(const engine::Ref<PizzaPlateController>& plate) { return plate && plate->gameObject()->activeInHierarchy(); }

void Appear(Food* food) {
  if (auto* anim = food->gameObject()->GetComponent<FoodAnimatorController>()) anim->Play("FoodAppear");
}

void SetShown(const engine::Ref<engine::SpriteRenderer>& display, bool on) {
  if (display) display->gameObject()->SetActive(on);
}

void ShowFirstChild(engine::Object* o, bool on) {
  if (engine::Object* first = o->GetChild(0)) first->SetActive(on);
}

// A plain level sprite for a display, when the list has one.
void ShowForLevel(const engine::Ref<engine::SpriteRenderer>& display, const std::vector<std::string>& byLevel,
                  int level) {
  // A null display or an empty sprite name leaves the current picture alone, so a short or missing
  // list does not blank it.
  if (!display) return;
  const std::string& sprite = levelquery::ForLevel(byLevel, level);
  if (!sprite.empty()) display->sprite = sprite;
}

// A food of id under the object, or null with a log line saying what stays as it was.
Food* SpawnOrLog(int id, engine::Object* under, const std::string& who, const std::string& otherwise) {
  FoodFactory* factory = FoodFactory::Instance();
  Food* food = factory ? factory->SpawnFoodById(id, under) : nullptr;
  if (!food)
    engine::Log::Warning(who + " " + under->Path() + ": no food for recipe " + std::to_string(id) + "; " + otherwise);
  return food;
}

// The topping merged onto the food, which the merged food replaces; false
// when the topping makes no dish with it (or there is no food).
bool MergeOnto(engine::Ref<Food>& food, int id) {
  Food* merged = food ? food->MergeFood(id) : nullptr;
  if (!merged) return false;
  food = merged;
  Appear(merged);
  return true;
}

// Whether a slot of the oven is in play: its kind unlocked and its index
// below the oven's count; with the oven's station level for its body.
struct SlotInPlay {
  bool unlocked;
  bool inPlay;
  int level;
};
// countMachine is a zero-based index: with an oven count of 2, slots 0 and 1 are in play and slot
// 2 is not. A locked kind has no slot in play, whatever its count says.
SlotInPlay ReadSlot(int ovenId, int countMachine) {
  const bool unlocked = levelquery::IsMachineUnlocked(false, ovenId);
  return {unlocked, unlocked && countMachine < levelquery::GetMachineCount(false, ovenId),
          levelquery::GetMachineLevel(false, ovenId)};
}

void Toss(int foodId) {
  if (auto* bin = engine::Object::FindObjectOfType<TrashBinController>()) bin->TossTrash(foodId);
}

}  // namespace

// Pizza plate.

void PizzaPlateController::Start() {
  boxCollider2D = gameObject()->GetComponent<engine::BoxCollider2D>();
  // An empty plate takes no taps; StoreCookedFood turns the collider on when a base arrives.
  if (boxCollider2D) boxCollider2D->SetEnabled(false);
  ShowForLevel(dish, dishSprites, levelquery::GetMachineLevel(false, id));
}

// The food is spawned before anything else changes, so a failed spawn leaves the plate empty,
// untappable and ready for another try. The id picks the food that is shown, while the recipe
// starts from kBaseRecipe.
bool PizzaPlateController::StoreCookedFood(int id) {
  if (activeFood) return false;
  Food* base = SpawnOrLog(id, gameObject(), "PizzaPlateController", "the plate stays empty");
  if (!base) return false;
  if (boxCollider2D) boxCollider2D->SetEnabled(true);
  activeFood = base;
  levelfx::PlaySfx(addIngredientSfx);
  idFood = kBaseRecipe;
  return true;
}

// The recipe grows only after the merge succeeded, which keeps idFood in step with the food on
// show. A base at 17000 with a topping of id 10 gives 17010; a refused topping leaves 17000.
bool PizzaPlateController::AddIngredient(int id) {
  if (!MergeOnto(activeFood, id)) return false;
  levelfx::PlaySfx(addIngredientSfx);
  idFood += id;
  return true;
}

// Shared by the tap and the tutorial. False means that the plate is empty or that no slot took the
// pizza, and the pizza then stays where it is with its recipe.
bool PizzaPlateController::HandOn() {
  if (!activeFood) return false;
  for (const auto& slot : machine) {
    // StoreCookedFood comes last because it already starts the bake. A slot that is ready but has
    // no food for the recipe returns false, and the next slot is asked.
    if (!slot || !slot->IsMachineReady() || !slot->StoreCookedFood(idFood)) continue;
    // The slot has spawned its own food from the recipe, so the plate's food is disposed of here
    // rather than moved.
    activeFood->DisposeFood();
    activeFood = nullptr;
    idFood = 0;
    return true;
  }
  return false;
}

void PizzaPlateController::OnSelect() {
  // The collider goes off only when the pizza has left; otherwise the player must be able to tap
  // again.
  if (HandOn() && boxCollider2D) boxCollider2D->SetEnabled(false);
  clickTimeStamp = Now();
}

void PizzaPlateController::PizzaTut() {
  HandOn();
  clickTimeStamp = Now();
}

void PizzaPlateController::TossFood() {
  state = MachineStates::Standby;
  ShowFirstChild(gameObject(), false);
  Toss(foodId);
}

void PizzaPlateController::BackToWorkingStatus() {
  // The flag keeps repeated calls from filling the log.
  if (!logged_)
    engine::Log::Warning("PizzaPlateController " + gameObject()->Path() +
                         ": a plate never burns; the second chance does nothing");
  logged_ = true;
}

// Topping tray.

void ToppingIngredientPizza::Start() {
  engine::Vec3 restPosition;  // the tray does not hint, so its position is not kept
  isIngredientUnlocked =
      IngredientHolder::SetUpTray(gameObject(), foodId, isEvent, sprites, originScale, restPosition, spriteRenderer);
}

void ToppingIngredientPizza::AddIngredient() {
  if (!isIngredientUnlocked) return;
  // The pulse comes before the plates are asked, so an unlocked tray answers a tap even when no
  // plate takes the topping.
  levelfx::TapPulse(gameObject(), originScale, levelfx::TweenKey("Topping", 100, true));
  // A plate that refuses, being empty or making no dish with this topping, passes the turn to the
  // next one; the first success ends the loop, so one tap adds at most one topping.
  for (const auto& plate : plates)
    if (Shown(plate) && plate->AddIngredient(foodId)) return;
}

// Dough holder.

void IngredientsPizzaHolder::Start() {
  originScale = gameObject()->localScale();
  isIngredientUnlocked = levelquery::IsIngredientUnlocked(isEvent, foodId);
  ingredientSprite = gameObject()->GetComponentInChildren<engine::SpriteRenderer>();
}

// isAutoGiveBun is the lock that keeps a single FeedRun alive. It is set before the coroutine
// starts and cleared as the run's last step, so the following Update begins the next run.
void IngredientsPizzaHolder::Update() {
  if (isAutoGiveBun) return;
  isAutoGiveBun = true;
  StartCoroutine(FeedRun());
}

engine::Routine IngredientsPizzaHolder::FeedRun() {
  // With no shown empty plate the run skips to its closing pause, so the plates are looked at
  // again after about 0.15 s instead of every frame.
  PizzaPlateController* target = nullptr;
  for (const auto& plate : plates)
    if (Shown(plate) && !plate->activeFood) {
      target = plate.get();
      break;
    }
  if (target) {
    // Held as a Ref across the wait and tested again afterwards, since the plate found now may be
    // gone by then.
    engine::Ref<PizzaPlateController> plate = target;
    Fly(target);
    // The base is stored 0.3 s into a flight of 0.4 s. With the 0.2 s and 0.15 s waits that
    // follow, a feeding run takes about 0.65 s. If the plate was filled meanwhile, StoreCookedFood
    // refuses and no second base is made.
    co_await engine::WaitForSeconds(kStoreAfterSeconds);
    if (plate) plate->StoreCookedFood(foodId);
    co_await engine::WaitForSeconds(kStandbyAfterSeconds);
    state = MachineStates::Standby;
  }
  co_await engine::WaitForSeconds(kPauseSeconds);
  isAutoGiveBun = false;
}

void IngredientsPizzaHolder::Fly(PizzaPlateController* plate) {
  FlyFoodCopy(gameObject(), foodId, plate->gameObject(), kFlightSeconds);
}

void IngredientsPizzaHolder::OnSelect() {
  levelfx::TapPulse(gameObject(), originScale, levelfx::TweenKey("Machine", 100, true));
  levelfx::PlaySfx(clickAudio);
}

void IngredientsPizzaHolder::PizzaHolderTut() {
  if (!plates.empty() && plates.front()) plates.front()->StoreCookedFood(foodId);
}

// Places a base at once, without the flight. A plate that already holds a pizza refuses it, so the
// loop moves on; false means that no shown plate took one.
bool IngredientsPizzaHolder::ServeFood() {
  clickTimeStamp = Now();
  for (const auto& plate : plates)
    if (Shown(plate) && plate->StoreCookedFood(foodId)) {
      state = MachineStates::Standby;
      return true;
    }
  return false;
}

// Oven slot.

void PizzaMachineController::Start() {
  // The clock is made with the slot's first pizza.
  CreateFrame(Reads::Normal, TapArea::Box, false);
  const SlotInPlay slot = ReadSlot(id, countMachine);
  isMachineUnlock = slot.unlocked;
  // isUnlock is about this slot and isMachineUnlock about the whole oven kind. IsMachineReady
  // reads isUnlock, so a slot beyond the oven's count is offered no pizza even when the kind is
  // unlocked.
  isUnlock = slot.inPlay;
  SetShown(machineBody, false);
  SetShown(locked, !isUnlock);
  SetTrigger(isUnlock);
  if (isUnlock) ShowForLevel(machineBody, machineBodiesSprites, slot.level);
  state = MachineStates::Standby;
  isPlaying = false;
}

void PizzaMachineController::SetTrigger(bool on) {
  if (boxCollider2D) boxCollider2D->isTrigger = on;
}

// Step is a pointer to a member function of the topping picture. Children without that component
// are passed over, and an empty slot does nothing.
template <class Step>
void PizzaMachineController::EachTopping(Step step) {
  if (!activeFood) return;
  for (const auto& child : activeFood->gameObject()->children())
    if (auto* topping = child->GetComponent<IngredientSpritePizzaController>()) (topping->*step)();
}

// Nothing is changed until the food exists, because the plate keeps its pizza on false. The clock
// and activeFood are in place before FillIngredent starts the countdown.
bool PizzaMachineController::StoreCookedFood(int id) {
  if (activeFood) return false;
  Food* pizza = SpawnOrLog(id, gameObject(), "PizzaMachineController", "the pizza stays on its plate");
  if (!pizza) return false;
  // A slot that takes a pizza after the level's end stays stopped.
  if (!GameEnded()) isPlaying = true;
  SetShown(machineBody, true);
  activeFood = pizza;
  Appear(pizza);
  ShowFirstChild(gameObject(), true);
  if (!activeClock) MakeClock();
  idFoodActive = id;
  FillIngredent();
  return true;
}

bool PizzaMachineController::AddIngredient(int id) { return MergeOnto(activeFood, id); }

bool PizzaMachineController::FillIngredent() {
  // Only an idle slot starts, so a second call cannot restart a bake that is under way.
  if (state != MachineStates::Standby) return false;
  StartCountdown(workDuration);
  if (antiOverCookEffect && Armed(ItemType::Anti_OverCook)) antiOverCookEffect->SetActive(true);
  ApplyInstantCook({});
  state = MachineStates::Working;
  Play("lv1");
  return true;
}

// Nothing advances until the first pizza sets isPlaying. Each state returns within its own case,
// so a state change takes effect on the next frame.
void PizzaMachineController::Update() {
  if (!isPlaying) return;
  switch (state) {
    case MachineStates::Working:
      // Repeated every frame of the bake, so a topping merged in by AddIngredient while baking
      // gets its raw picture too.
      EachTopping(&IngredientSpritePizzaController::IsDerodir);
      if (!RunWork()) return;
      state = MachineStates::Completed;
      // Kept in a field because the clock's fill is measured against it and BackToWorkingStatus
      // starts the same hold again.
      burnTime = HoldTime(kHoldTimes);
      StartCountdown(burnTime);
      levelfx::PlaySfx(completeSfx);
      EachTopping(&IngredientSpritePizzaController::IsCompleted);
      if (Armed(ItemType::Anti_OverCook)) HideClock();
      return;
    case MachineStates::Completed:
      // Tried on every completed frame, and before the overcook guard, so a guarded pizza can
      // still be served. The customer is checked before OnClick, which acts on the food; if either
      // says no, the pizza stays.
      if (Armed(ItemType::AutoServe) && activeFood) {
        CustomerFactory* customers = CustomerFactory::Instance();
        if (customers && customers->CheckFood(idFoodActive) && activeFood->OnClick()) {
          AutoServe();
          return;
        }
      }
      // Returning here keeps the burn countdown below from being reached for as long as the item
      // is armed.
      if (Armed(ItemType::Anti_OverCook)) {
        HoldCountdown();
        return;
      }
      SetTrigger(true);
      // RunCountdown is true once the hold has run out; until then the clock shows how much of
      // burnTime has gone by.
      if (RunCountdown()) Burn();
      else SetFill(burnTime, false);
      return;
    case MachineStates::Burned:
      HideClock();
      EachTopping(&IngredientSpritePizzaController::IsBurned);
      return;
    case MachineStates::Standby:
      return;
  }
}

void PizzaMachineController::AutoServe() {
  Emptied();
  SpawnEffect(autoServeEffect, gameObject()->position());
}

void PizzaMachineController::Burn() {
  state = MachineStates::Burned;
  Play("lv2");
  levelfx::PlaySfx(completeSfx);
  ReportBurn(gameObject()->position(), idFoodActive);
}

// Drops the reference without disposing of the food, since both callers come here after the food's
// own OnClick accepted. TossFood disposes of it instead. Clearing activeFood is what makes the
// slot ready for the next plate.
void PizzaMachineController::Emptied() {
  state = MachineStates::Standby;
  levelfx::PlaySfx(foodServeSfx);
  ShowFirstChild(gameObject(), false);
  if (antiOverCookEffect) antiOverCookEffect->SetActive(false);
  HideClock();
  SetShown(machineBody, false);
  activeFood = nullptr;
}

void PizzaMachineController::OnSelect() {
  if (isPlaying) ServeFood();
}

// A burned pizza needs two quick taps: the first fails the time test and only records its time,
// the second tosses. After a lone tap at 10.0 s, one at 10.3 s throws the pizza away, while one at
// 10.6 s is too late and opens a new window. Taps during the bake return false.
bool PizzaMachineController::ServeFood() {
  if (activeFood && state == MachineStates::Completed) {
    // The food's own rules: served, thrown away on a quick second tap, or bounced.
    if (!activeFood->OnClick()) {
      clickTimeStamp = Now();
      return false;
    }
    Emptied();
    timeRemain = workDuration;
  } else if (state == MachineStates::Burned && Now() - clickTimeStamp < kTossWindow) {
    TossFood();
  } else {
    clickTimeStamp = Now();
    return false;
  }
  SetTrigger(true);
  Play("idle", false);
  clickTimeStamp = Now();
  return true;
}

// Disposes of the food itself, as a burned pizza is not handled by OnClick. Standby and a null
// activeFood together let the slot take and bake another pizza.
void PizzaMachineController::TossFood() {
  state = MachineStates::Standby;
  ShowFirstChild(gameObject(), false);
  HideClock();
  SetShown(machineBody, false);
  // The bin is told the slot's own food id, not the recipe.
  Toss(foodId);
  if (activeFood) activeFood->DisposeFood();
  activeFood = nullptr;
  timeRemain = workDuration;
}

// Goes back to Completed, not Working, so the pizza can be served straight away. It gets the full
// hold again: if burnTime was 15, another 15 seconds.
void PizzaMachineController::BackToWorkingStatus() {
  state = MachineStates::Completed;
  Play("lv1");
  EachTopping(&IngredientSpritePizzaController::IsSecondChange);
  StartCountdown(burnTime);
}

// Topping picture.

void IngredientSpritePizzaController::Awake() {
  // Taken before any burn tint, so that IsSecondChange has the untinted colour to restore.
  if (foodSprite) oriColor = foodSprite->color;
}

void IngredientSpritePizzaController::Show(const std::vector<std::string>& byLevel) {
  ShowForLevel(foodSprite, byLevel, levelquery::GetIngredientLevel(false, ingredientId));
}

void IngredientSpritePizzaController::IsDerodir() { Show(sprites); }

void IngredientSpritePizzaController::IsCompleted() { Show(spriCooked); }

void IngredientSpritePizzaController::IsBurned() {
  // Only the colour changes; the picture stays the one last shown.
  if (foodSprite) foodSprite->color = kBurned;
}

void IngredientSpritePizzaController::IsSecondChange() {
  Show(sprites);
  if (foodSprite) foodSprite->color = oriColor;
}

// Slot lock display.

void PizzaMachineBase::Create() {
  const SlotInPlay slot = ReadSlot(id, countMachine);
  isMachineUnlock = slot.unlocked;
  SetShown(machineBody, !slot.inPlay);
  SetShown(locked, !slot.inPlay);
  if (boxCollider2D) boxCollider2D->isTrigger = !slot.inPlay;
  if (slot.inPlay) ShowForLevel(machineBody, machineBodiesSprites, slot.level);
}

void PizzaMachineBase::Unsupported(const char* operation) {
  // One flag serves all four operations, so only the first refused call on this display is logged,
  // whichever it is.
  if (!logged_)
    engine::Log::Warning(std::string("PizzaMachineBase ") + gameObject()->Path() + ": " + operation +
                         " asked of a lock display, which cooks nothing; refused");
  logged_ = true;
}

bool PizzaMachineBase::FillIngredent() {
  Unsupported("FillIngredent");
  return false;
}

bool PizzaMachineBase::ServeFood() {
  Unsupported("ServeFood");
  return false;
}

void PizzaMachineBase::TossFood() { Unsupported("TossFood"); }

void PizzaMachineBase::BackToWorkingStatus() { Unsupported("BackToWorkingStatus"); }
