/*
 * Picks the sprite for the current upgrade level at each enable; the ingredient id wins over the
 * station id, and with neither set the stored level is used.
 */
#include "level/IngredientSpriteController.h"

#include "engine/Object.h"
#include "level/LevelQueries.h"

TV_REGISTER_BEHAVIOUR(IngredientSpriteController);

void IngredientSpriteController::OnEnable() {
  if (ingredientId != kNotSet) ingredientLevel = levelquery::GetIngredientLevel(false, ingredientId);
  else if (MachineId != kNotSet) ingredientLevel = levelquery::GetMachineLevel(false, MachineId);
  foodSprite = gameObject()->GetComponent<engine::SpriteRenderer>();
  if (foodSprite && !sprites.empty()) foodSprite->sprite = levelquery::ForLevel(sprites, ingredientLevel);
}
