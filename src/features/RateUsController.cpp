#include "features/RateUsController.h"

#include "menu/CallRecord.h"

TV_REGISTER_BEHAVIOUR(RateUsController);

void RateUsController::Spawn(engine::Object* /*parent*/, bool /*fromSetting*/) {
  callrecord::Note("RateUsController.Spawn");
}
