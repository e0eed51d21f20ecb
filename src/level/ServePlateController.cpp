/*
 * Takes in a cooked food, merges ingredients onto it and gives it up through a tap or the
 * auto-serve step. activeFood tells whether the plate is full, and the collider is switched to
 * match, so StoreCookedFood and Emptied change the two together. Both ways out end in Emptied,
 * which only clears the plate; the food itself must have been dealt with before.
 */
#include "level/ServePlateController.h"

#include "engine/Event.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "level/CustomerFactory.h"
#include "level/FoodAnimatorController.h"
#include "level/FoodFactory.h"
#include "level/LevelQueries.h"
#include "level/TapPulse.h"

TV_REGISTER_BEHAVIOUR(ServePlateController);

namespace {
void Appear(Food* food) {
  if (auto* anim = food->gameObject()->GetComponent<FoodAnimatorController>()) anim->Play("FoodAppear");
}
}  // namespace

void ServePlateController::Start() {
  // Pulse moves away from this position and back to it, so it has to be read while the plate is at
  // rest.
  originPosition = gameObject()->localPosition();
  if (boxCollider2D) {
    // The reference set beforehand only decides whether a collider is used; the one on this object
    // takes its place.
    boxCollider2D = gameObject()->GetComponent<engine::BoxCollider2D>();
    SetTappable(false);
  }
  if (dish && !dishSprites.empty())
    dish->sprite = levelquery::ForLevel(dishSprites, levelquery::GetMachineLevel(false, id));
}

void ServePlateController::SetTappable(bool on) {
  if (boxCollider2D) boxCollider2D->SetEnabled(on);
}

bool ServePlateController::StoreCookedFood(int foodId) {
  if (activeFood) return false;
  FoodFactory* factory = FoodFactory::Instance();
  Food* food = factory ? factory->SpawnFoodById(foodId, gameObject()) : nullptr;
  if (!food) {
    engine::Log::Error("ServePlateController " + gameObject()->Path() + ": no food template for id " +
                       std::to_string(foodId) + "; the plate stays empty");
    return false;
  }
  SetTappable(true);
  activeFood = food;
  Appear(food);
  levelfx::PlaySfx(addIngredientSfx);
  return true;
}

bool ServePlateController::AddIngredient(int ingredientId) {
  if (!activeFood) return false;
  Food* merged = activeFood->MergeFood(ingredientId);
  if (!merged) return false;
  // Replaced only after a successful merge, so a refused ingredient leaves the plate with the food
  // it had.
  activeFood = merged;
  Appear(merged);
  levelfx::PlaySfx(addIngredientSfx);
  return true;
}

void ServePlateController::OnSelect(const engine::Finger& finger) {
  Selectable::OnSelect(finger);
  TapFood();
}

void ServePlateController::ServeFood() { TapFood(); }

void ServePlateController::TapFood() {
  // When OnClick returns false the food stays, and the plate remains full and tappable.
  if (activeFood && activeFood->OnClick()) Emptied();
}

void ServePlateController::Emptied() {
  SetTappable(false);
  levelfx::PlaySfx(foodServeSfx);
  activeFood.reset();
}

void ServePlateController::Pulse() {
  levelfx::HintPulse(gameObject(), originPosition, levelfx::TweenKey("ServePlate", 100, false));
}

// Does not ask whether the level still runs.
void ServePlateController::Update() {
  if (!activeFood || !levelquery::IsItemActive(kAutoServe)) return;
  CustomerFactory* customers = CustomerFactory::Instance();
  if (!customers || !customers->CheckFood(activeFood->FoodId())) return;
  Food* food = activeFood.get();
  customers->ServeFood(food);
  if (autoServeEffect) {
    // The copy has no parent, so it is not tied to the plate and is removed by its own timer.
    engine::Object* effect = engine::Object::Instantiate(autoServeEffect.get(), nullptr, gameObject()->position());
    effect->SetLocalEulerAngles(autoServeEffect->localEulerAngles());
    effect->SetActive(true);
    engine::Object::Destroy(effect, kEffectSeconds);
  }
  // The order matters: the customers are served while the food is still held, then it is disposed,
  // and Emptied drops the reference last.
  food->DisposeFood();
  Emptied();
}
