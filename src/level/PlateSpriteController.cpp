/*
 * Chooses the picture once, in Start; with no renderer or no sprites it changes nothing.
 */
#include "level/PlateSpriteController.h"

#include "engine/Object.h"
#include "level/LevelQueries.h"

TV_REGISTER_BEHAVIOUR(PlateSpriteController);

void PlateSpriteController::Start() {
  if (PlateSprite && !sprites.empty())
    PlateSprite->sprite = levelquery::ForLevel(sprites, levelquery::GetMachineLevel(false, id));
}
