/*
 * Notes the question through callrecord and answers false whatever the player's state.
 */
#include "shop/DailyRewardController.h"

#include "menu/CallRecord.h"

TV_REGISTER_BEHAVIOUR(DailyRewardController);

bool DailyRewardController::CanClaimReward() {
  callrecord::Note("DailyRewardController.CanClaimReward");
  return false;
}
