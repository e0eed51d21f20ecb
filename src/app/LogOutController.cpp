#include "app/LogOutController.h"

#include "app/DatabaseController.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/anim/Animator.h"

TV_REGISTER_BEHAVIOUR(LogOutController);
TV_REGISTER_METHOD(LogOutController, OnClickLogOut);
TV_REGISTER_METHOD(LogOutController, OnClickClose);

void LogOutController::Start() {
  if (auto* animator = gameObject()->GetComponent<engine::Animator>()) animator->Play("Appear");
}

void LogOutController::OnClickLogOut() {
  if (closing_) return;
  if (DatabaseController* db = DatabaseController::Instance()) db->LogOutFacebook();
  Close();
}

void LogOutController::OnClickClose() { Close(); }

void LogOutController::Close() {
  if (closing_) return;
  closing_ = true;
  if (auto* animator = gameObject()->GetComponent<engine::Animator>()) animator->Play("Disappear");
  engine::Object::Destroy(gameObject(), 0.2f);
}
