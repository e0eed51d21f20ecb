/*
 * Sets up a raw-ingredient tray and passes its taps on to the stations. Start stores the unlock
 * and the rest scale and position through SetUpTray; AddIngredient and Pulse work from those
 * stored values, so Start has to run first.
 */
#include "level/IngredientHolder.h"

#include "engine/Event.h"
#include "engine/Object.h"
#include "level/LevelQueries.h"
#include "level/TapPulse.h"

TV_REGISTER_BEHAVIOUR(IngredientHolder);
TV_REGISTER_METHOD(IngredientHolder, AddIngredient);

bool IngredientHolder::SetUpTray(engine::Object* tray, int ingredientId, bool isEvent,
                                 const std::vector<std::string>& sprites, engine::Vec3& originScale,
                                 engine::Vec3& originPosition, engine::Ref<engine::SpriteRenderer>& spriteRenderer) {
  originScale = tray->localScale();
  originPosition = tray->localPosition();
  const bool unlocked = levelquery::IsIngredientUnlocked(isEvent, ingredientId);
  // Looked up before the lock is acted on, so the caller gets the renderer of a locked tray too.
  spriteRenderer = tray->GetComponentInChildren<engine::SpriteRenderer>(true);
  if (!unlocked) {
    if (engine::Object* picture = tray->GetChild(0)) picture->SetActive(false);
    return false;
  }
  if (spriteRenderer && !sprites.empty())
    spriteRenderer->sprite = levelquery::ForLevel(sprites, levelquery::GetIngredientLevel(isEvent, ingredientId));
  return true;
}

void IngredientHolder::Start() {
  isIngredientUnlocked = SetUpTray(gameObject(), id, isEvent, sprites, originScale, originPosition, spriteRenderer);
}

void IngredientHolder::AddIngredient() {
  if (!isIngredientUnlocked) return;
  levelfx::TapPulse(gameObject(), originScale, levelfx::TweenKey("Holder", 100, true));
  levelfx::PlaySfx(clickAudio);
  // List order is the priority, and one tap fills one station at most. The pulse and sound play
  // even when none accepts.
  for (const auto& machine : machines) {
    if (!machine || !machine->gameObject()->activeInHierarchy()) continue;
    if (machine->FillIngredent()) return;
  }
}

void IngredientHolder::Pulse() {
  levelfx::HintPulse(gameObject(), originPosition, levelfx::TweenKey("Ingredient", 100, false));
}
