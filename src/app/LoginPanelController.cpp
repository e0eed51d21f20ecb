/*
 * Passes the panel's sign-in and log-out presses to the database controller, then closes without
 * waiting for a result. The claim is a separate path: it changes the record through the data hub,
 * saves it, and then tells the menu, the energy display and the event log. isClaimed guards one
 * panel and the flag in the record guards across panels, so a second panel pays nothing.
 */
#include "app/LoginPanelController.h"

#include "app/AppleSignInController.h"
#include "data/DataController.h"
#include "app/DatabaseController.h"
#include "engine/Application.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "features/EnergyController.h"
#include "menu/MainMenuController.h"
#include "services/APIController.h"

TV_REGISTER_BEHAVIOUR(LoginPanelController);
TV_REGISTER_METHOD(LoginPanelController, OnClickLogIn);
TV_REGISTER_METHOD(LoginPanelController, OnClickLogOut);
TV_REGISTER_METHOD(LoginPanelController, OnClickSignInWithAppleId);
TV_REGISTER_METHOD(LoginPanelController, OnClickClaim);
TV_REGISTER_METHOD(LoginPanelController, OnHide);

void LoginPanelController::Start() {
  if (signinAppleIdBtn) signinAppleIdBtn->gameObject()->SetActive(AppleSignInController::IsSupported());
  OpenPanel(gameObject());
}

void LoginPanelController::Close() {
  // More than one handler can ask for the close; while it is under way a further request does
  // nothing.
  if (isClosing()) return;
  ClosePanel(gameObject(), 0.2f, CloseAction::Destroy);
}

void LoginPanelController::OnClickLogIn() {
  if (DatabaseController* db = DatabaseController::Instance()) db->LoginWithFaceBook();
  Close();
}

void LoginPanelController::OnClickLogOut() {
  if (DatabaseController* db = DatabaseController::Instance()) db->LogOutFacebook();
  Close();
}

void LoginPanelController::OnClickSignInWithAppleId() {
  if (DatabaseController* db = DatabaseController::Instance()) db->LoginWithAppleID();
  Close();
}

void LoginPanelController::OnHide() { Close(); }

void LoginPanelController::OnClickClaim() {
  if (isClaimed) return;
  isClaimed = true;
  DataController* hub = DataController::Instance();
  if (!hub) return;
  GameData& record = hub->GetGameData();
  // Once per record, not only once per panel: a new panel must not pay again.
  if (!record.hasClaimLoginReward) {
    // The flag is set before the save, so the reward and the mark that it was paid are saved
    // together.
    record.hasClaimLoginReward = true;
    hub->SetRuby(hub->Ruby() + 50);
    hub->AddUnlimitedEnergy(30);
    hub->SaveData(true);
    // The record already holds the reward here; in a scene without these objects only their calls
    // are skipped.
    if (auto* menu = engine::Object::FindObjectOfType<MainMenuController>()) menu->IncreaseGem({0, 0, -1}, 50);
    if (auto* energy = engine::Object::FindObjectOfType<EnergyController>()) energy->PlayUnlimitedEnergyEffect(nullptr);
    if (APIController* api = APIController::Instance()) api->LogEventEarnRuby(50, "reward");
  }
  Close();
}

void LoginPanelController::SettingDisplayButton() {
  isAndroidOS = engine::Application::platform() == "Android";
  if (!signinFacebookBtn) return;
  engine::Object* button = signinFacebookBtn->gameObject();
  if (auto* rect = button->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({0, -225});
  // Shown only for a stored login type of 1; an unset type reads as 0 and hides the button.
  button->SetActive(engine::Prefs::GetInt(DatabaseController::LOGIN_TYPE, 0) == 1);
}
