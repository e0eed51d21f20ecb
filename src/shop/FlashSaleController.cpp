/*
 * Notes the question through callrecord and answers false at any moment.
 */
#include "shop/FlashSaleController.h"

#include "menu/CallRecord.h"

TV_REGISTER_BEHAVIOUR(FlashSaleController);

bool FlashSaleController::CanShowFlashSale() {
  callrecord::Note("FlashSaleController.CanShowFlashSale");
  return false;
}
