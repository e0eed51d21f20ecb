/*
 * Registers the behaviour and records a call of OpenPackPanel by name.
 */
#include "shop/StarterPackController.h"

#include "menu/CallRecord.h"

TV_REGISTER_BEHAVIOUR(StarterPackController);

void StarterPackController::OpenPackPanel() { callrecord::Note("StarterPackController.OpenPackPanel"); }
