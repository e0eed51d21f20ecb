#include "level/ComboBarController.h"

#include "engine/Object.h"

TV_REGISTER_BEHAVIOUR(ComboBarController);
