#include "menu/DetailPanelController.h"

#include "menu/CallRecord.h"

TV_REGISTER_BEHAVIOUR(DetailPanelController);

void DetailPanelController::OpenDetailPanel(int /*tab*/) { callrecord::Note("DetailPanelController.OpenDetailPanel"); }

void DetailPanelController::OnHide() { callrecord::Note("DetailPanelController.OnHide"); }
