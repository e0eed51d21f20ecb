#include "app/ClearAllDataController.h"

#include "app/DatabaseController.h"
#include "engine/Event.h"

TV_REGISTER_BEHAVIOUR(ClearAllDataController);
TV_REGISTER_METHOD(ClearAllDataController, OnClickYes);
TV_REGISTER_METHOD(ClearAllDataController, OnClickNo);

void ClearAllDataController::Start() { OpenPanel(gameObject(), {}, BackKey::Ignores); }

void ClearAllDataController::OnClickYes() {
  // One removal at a time: a second tap while it runs asks nothing more.
  if (asked_) return;
  asked_ = true;
  if (DatabaseController* db = DatabaseController::Instance()) db->DeleteAccount();
}

void ClearAllDataController::OnClickNo() {
  if (!isClosing()) ClosePanel(gameObject(), HideDelay, CloseAction::Destroy);
}
