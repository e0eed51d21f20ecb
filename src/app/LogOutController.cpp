/*
 * Asks the player to confirm a log-out: either button closes and destroys the panel, and the
 * log-out button first calls the database controller, if there is one.
 */
#include "app/LogOutController.h"

#include "app/DatabaseController.h"
#include "engine/Event.h"

TV_REGISTER_BEHAVIOUR(LogOutController);
TV_REGISTER_METHOD(LogOutController, OnClickLogOut);
TV_REGISTER_METHOD(LogOutController, OnClickClose);

void LogOutController::Start() { OpenPanel(gameObject(), {}, BackKey::Ignores); }

void LogOutController::OnClickLogOut() {
  if (!FirstPress()) return;
  if (DatabaseController* db = DatabaseController::Instance()) db->LogOutFacebook();
  ClosePanel(gameObject(), HideDelay, CloseAction::Destroy);
}

void LogOutController::OnClickClose() {
  if (FirstPress()) ClosePanel(gameObject(), HideDelay, CloseAction::Destroy);
}
