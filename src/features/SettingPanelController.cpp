#include "features/SettingPanelController.h"

#include "menu/CallRecord.h"

TV_REGISTER_BEHAVIOUR(SettingPanelController);

void SettingPanelController::OnShow() { callrecord::Note("SettingPanelController.OnShow"); }

void SettingPanelController::OnClickRateUs() { callrecord::Note("SettingPanelController.OnClickRateUs"); }
