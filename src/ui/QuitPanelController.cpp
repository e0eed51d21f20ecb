#include "ui/QuitPanelController.h"

#include "engine/Application.h"
#include "engine/Event.h"
#include "engine/Time.h"
#include "ui/UIController.h"

TV_REGISTER_BEHAVIOUR(QuitPanelController);
TV_REGISTER_METHOD(QuitPanelController, OnClickQuit);
TV_REGISTER_METHOD(QuitPanelController, OnHide);
TV_REGISTER_METHOD(QuitPanelController, Open);

void QuitPanelController::OnShow() {
  // Opened again before the last close finished: it stays open.
  StopCoroutine(hiding_);
  hiding_ = {};
  if (UIController* stack = UIController::Instance()) stack->PushUitoStack(this);
  if (backdround) backdround->SetActive(true);
  if (anim) anim->Play("Appear");
}

void QuitPanelController::OnHide() {
  if (UIController* stack = UIController::Instance()) stack->PopUiOutStack(this);
  if (anim) anim->Play("Disappear");
  StopCoroutine(hiding_);
  hiding_ = StartCoroutine(HideLater());
}

engine::Routine QuitPanelController::HideLater() {
  co_await engine::WaitForSecondsRealtime(HideDelay);
  engine::Time::SetTimeScale(1);
  if (backdround) backdround->SetActive(false);
}

void QuitPanelController::OnClickQuit() {
  engine::Time::SetTimeScale(1);
  engine::Application::Quit();
}
