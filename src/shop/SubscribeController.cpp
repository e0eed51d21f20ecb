/*
 * Switches the assigned button on or off; with none assigned, nothing happens.
 */
#include "shop/SubscribeController.h"

TV_REGISTER_BEHAVIOUR(SubscribeController);

void SubscribeController::SetSubscribeBtnActive(bool status) {
  if (subscribeBtn) subscribeBtn->SetActive(status);
}
