/*
 * Opening the offer stores the given amount, then records a note without it.
 */
#include "menu/FreeCoinPanelController.h"

#include <string>

#include "menu/CallRecord.h"

TV_REGISTER_BEHAVIOUR(FreeCoinPanelController);

void FreeCoinPanelController::Init(int coins) {
  amount = coins;
  callrecord::Note("FreeCoinPanelController.Init");
}
