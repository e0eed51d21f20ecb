/*
 * Leaving the panel either way sets the time scale back to 1: OnHide hands that to ClosePanel as a
 * callback, while OnClickQuit, which has no closing step, does it directly before quitting.
 */
#include "ui/QuitPanelController.h"

#include "engine/Application.h"
#include "engine/Event.h"
#include "engine/Time.h"

TV_REGISTER_BEHAVIOUR(QuitPanelController);
TV_REGISTER_METHOD(QuitPanelController, OnClickQuit);
TV_REGISTER_METHOD(QuitPanelController, OnHide);
TV_REGISTER_METHOD(QuitPanelController, Open);

// The backdrop carries the panel's animator.
void QuitPanelController::OnShow() { OpenPanel(backdround.get()); }

void QuitPanelController::OnHide() {
  ClosePanel(backdround.get(), HideDelay, CloseAction::Hide, [] { engine::Time::SetTimeScale(1); });
}

void QuitPanelController::OnClickQuit() {
  engine::Time::SetTimeScale(1);
  engine::Application::Quit();
}
