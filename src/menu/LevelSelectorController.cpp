#include "menu/LevelSelectorController.h"

#include "menu/CallRecord.h"

TV_REGISTER_BEHAVIOUR(LevelSelectorController);
