/*
 * Turns a tap on a topping tray into a topping on a plate or, when each plate in play refuses,
 * into a pulse on whatever is missing. Start stores the unlock result that gates each tap, so
 * until it has run a tap does nothing.
 */
#include "level/ToppingIngredient.h"

#include "engine/Event.h"
#include "engine/Object.h"
#include "level/TapPulse.h"

TV_REGISTER_BEHAVIOUR(ToppingIngredient);
TV_REGISTER_METHOD(ToppingIngredient, AddIngredient);

namespace {
bool InPlay(const engine::Ref<ServePlateController>& plate) {
  return plate && plate->gameObject()->activeInHierarchy();
}
}  // namespace

void ToppingIngredient::Start() {
  isIngredientUnlocked =
      IngredientHolder::SetUpTray(gameObject(), foodId, isEvent, sprites, originScale, originPosition, spriteRenderer);
}

void ToppingIngredient::AddIngredient() {
  if (!isIngredientUnlocked) return;
  ScaleIngredient();
  // With no plate in play there is nothing to hint at.
  canAddIngredient = true;
  for (const auto& plate : plates) {
    // Plates out of play leave the flag alone, so it ends false only if a plate in play refused.
    if (!InPlay(plate)) continue;
    canAddIngredient = plate->AddIngredient(foodId);
    if (canAddIngredient) break;
  }
  // Trays with prerequisites flash those and never reach ShowHint.
  if (!priorityIngredient.empty()) {
    if (!canAddIngredient)
      for (const auto& first : priorityIngredient)
        if (first) first->DerodirWarning();
    return;
  }
  if (!canAddIngredient) ShowHint();
}

void ToppingIngredient::ShowHint() {
  for (const auto& plate : plates) {
    if (!InPlay(plate)) continue;
    if (!plate->activeFood) {
      plate->Pulse();
      return;
    }
    // Food is already here, so the base tray pulses; with no tray linked, the search moves on to
    // the next plate.
    if (ingredientHolders) {
      ingredientHolders->Pulse();
      return;
    }
  }
}

void ToppingIngredient::ScaleIngredient() {
  levelfx::TapPulse(gameObject(), originScale, levelfx::TweenKey("Topping", 100, true));
}

void ToppingIngredient::DerodirWarning() {
  levelfx::HintPulse(gameObject(), originPosition, levelfx::TweenKey("ToppingPos", 100, false));
}
