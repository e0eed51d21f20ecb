/*
 * Notes each call through callrecord and does nothing more; the availability question answers
 * false whatever the game's state.
 */
#include "shop/DailyOfferController.h"

#include "menu/CallRecord.h"

TV_REGISTER_BEHAVIOUR(DailyOfferController);

bool DailyOfferController::CanDisplayDailyOffer() {
  callrecord::Note("DailyOfferController.CanDisplayDailyOffer");
  return false;
}

void DailyOfferController::OnClickShowPanel() { callrecord::Note("DailyOfferController.OnClickShowPanel"); }
