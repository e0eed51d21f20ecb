/*
 * Registers the marker behaviour with the engine; it adds no logic.
 */
#include "level/DelayDerodirController.h"

#include "engine/Object.h"

TV_REGISTER_BEHAVIOUR(DelayDerodirController);
