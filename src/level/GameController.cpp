#include "level/GameController.h"

#include "engine/Object.h"

TV_REGISTER_BEHAVIOUR(GameController);
