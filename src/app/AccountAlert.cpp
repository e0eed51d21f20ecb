/*
 * Shows the gold and ruby of the local and the cloud record and passes the player's pick to
 * DatabaseController. Spawn clones the template and has Init fill in the texts; Start opens the
 * panel with Continue off. The first toggle touch sets touched_ and turns Continue on. Continue
 * and Close both ask FirstPress before they close the panel, then report through
 * ContinueWithChoice or CloseChoice.
 */
#include "app/AccountAlert.h"

#include "app/DatabaseController.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Prefs.h"
#include "engine/anim/Animator.h"

TV_REGISTER_BEHAVIOUR(AccountAlert);
TV_REGISTER_METHOD(AccountAlert, OnClickToggle);
TV_REGISTER_METHOD(AccountAlert, OnClickContinue);
TV_REGISTER_METHOD(AccountAlert, OnClickClose);

// A null return also covers a template without this component; the caller must then settle the
// sign-in itself.
AccountAlert* AccountAlert::Spawn(const engine::Ref<engine::Object>& alertTemplate, const GameData& localData,
                                  const GameData& remoteData) {
  if (!alertTemplate) return nullptr;
  engine::Object* shown = engine::Object::Instantiate(alertTemplate.get());
  AccountAlert* alert = shown ? shown->GetComponent<AccountAlert>() : nullptr;
  if (alert) alert->Init(localData, remoteData);
  return alert;
}

void AccountAlert::Init(const GameData& localData, const GameData& remoteData) {
  if (localGold) localGold->text = std::to_string(localData.gold);
  if (localRuby) localRuby->text = std::to_string(localData.ruby);
  if (remoteGold) remoteGold->text = std::to_string(remoteData.gold);
  if (remoteRuby) remoteRuby->text = std::to_string(remoteData.ruby);
  const int loginType = engine::Prefs::GetInt(DatabaseController::LOGIN_TYPE, 2);
  // Only types 1 and 3 replace the title; with 2, the default, the template's own text stays.
  if (remoteTitle) {
    if (loginType == 1) remoteTitle->text = "FaceBook Progress";
    else if (loginType == 3) remoteTitle->text = "Apple Progress";
  }
}

void AccountAlert::Start() {
  OpenPanel(gameObject(), {}, BackKey::Ignores);
  SetContinueEnabled(false);
}

void AccountAlert::SetContinueEnabled(bool enabled) {
  if (!continueBtn) return;
  continueBtn->interactable = enabled;
  engine::Object* button = continueBtn->gameObject();
  if (auto* animator = button->GetComponent<engine::Animator>()) animator->SetEnabled(enabled);
  if (auto* label = button->GetComponentInChildren<engine::Text>(true)) label->color.a = enabled ? 1.f : 0.5f;
}

void AccountAlert::OnClickToggle(bool /*state*/) {
  // The toggle's new state is ignored: switching one off counts as an answer too.
  if (touched_) return;
  touched_ = true;
  SetContinueEnabled(true);
}

void AccountAlert::OnClickContinue() {
  // The button stays off until a toggle was touched, even if bound elsewhere.
  if (!touched_ || !FirstPress()) return;
  // With fewer than two toggles, or an empty second slot, the answer is the local record.
  const bool takeCloud = toogles.size() > 1 && toogles[1] && toogles[1]->isOn;
  ClosePanel(gameObject(), HideDelay, CloseAction::Destroy);
  if (DatabaseController* db = DatabaseController::Instance()) db->ContinueWithChoice(takeCloud);
}

void AccountAlert::OnClickClose() {
  if (!FirstPress()) return;
  ClosePanel(gameObject(), HideDelay, CloseAction::Destroy);
  if (DatabaseController* db = DatabaseController::Instance()) db->CloseChoice();
}
