#include "level/PausePanelController.h"

#include "engine/Event.h"
#include "engine/Time.h"

TV_REGISTER_BEHAVIOUR(PausePanelController);
TV_REGISTER_METHOD(PausePanelController, OnClickContinue);

void PausePanelController::Init() {
  engine::Time::SetTimeScale(0);
  OpenPanel(panel.get());
}

void PausePanelController::OnClickContinue() {
  ClosePanel(panel.get(), 0.2f);
  engine::Time::SetTimeScale(1);
}
