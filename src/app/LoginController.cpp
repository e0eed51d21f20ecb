/*
 * Runs the title screen and leads from it into the game. Start settles the language, allows the
 * next run, writes the notice and, after a short wait, deals with consent. Play sets isClicked and
 * starts the run through the database controller, while the sign-in buttons first check that the
 * network can be reached. A missing popup template is logged and that action is dropped.
 */
#include "app/LoginController.h"

#include "app/AppleSignInController.h"
#include "app/AudioController.h"
#include "app/GDPRPopup.h"
#include "data/DataController.h"
#include "app/DatabaseController.h"
#include "data/PlayerClassifyController.h"
#include "engine/Application.h"
#include "engine/Event.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Prefs.h"
#include "services/APIController.h"
#include "platform/Localization.h"

TV_REGISTER_BEHAVIOUR(LoginController);
TV_REGISTER_METHOD(LoginController, OnBtnPlayClick);
TV_REGISTER_METHOD(LoginController, OnClickSignInWithApple);
TV_REGISTER_METHOD(LoginController, OnBtnFacebookClick);

void LoginController::Start() {
  SettleLanguageCode();
  isClicked = false;
  // A new title screen (the first, or "ReLogin" after a deleted account) may start the game again.
  if (DatabaseController* db = DatabaseController::Instance()) db->AllowRunStart();
  if (appleSignInButton) appleSignInButton->SetActive(AppleSignInController::IsSupported());
  ShowStartNotice();
  StartCoroutine(ShowGDPRPanel());
}

void LoginController::ShowStartNotice() {
  std::string notice;
  // Both notices share one line, and the folder problem is tested first, so it hides the one about
  // an unreadable record.
  if (std::optional<std::string> problem = engine::FolderWriteProblem(engine::Application::persistentDataPath()))
    notice = "Progress will not be kept: the data folder " + *problem + ".";
  else if (DataController* hub = DataController::Instance(); hub && hub->SavedRecordLost())
    notice = "Your saved game could not be read, so a new game starts.";
  if (txtNotice) txtNotice->text = notice;
  if (!notice.empty()) engine::Log::Warning("Title screen: " + notice);
}

void LoginController::SettleLanguageCode() {
  if (engine::Prefs::HasKey("language_code")) return;
  const std::string current = Localization::CurrentLanguage();
  // The two language tables run in parallel: the index of the name picks the code. A language that
  // is not listed stores nothing, so the search runs again on the next title screen.
  for (size_t i = 0; i < LANGUAGE.size(); ++i) {
    if (current == LANGUAGE[i]) {
      engine::Prefs::SetString("language_code", LANGUAGE_CODE[i]);
      return;
    }
  }
}

engine::Routine LoginController::ShowGDPRPanel() {
  co_await engine::WaitForSeconds(0.2);
  if (GDPRPopup::CanDisplayGDPRPopup()) {
    if (!gdprTemplate) {
      engine::Log::Error("LoginController: no consent popup template");
      co_return;
    }
    engine::Object::Instantiate(gdprTemplate.get(), gdprCanvas ? gdprCanvas.get() : nullptr);
  } else {
    // Reached when an answer exists or the time zone lies outside the band. Only the second case
    // without an answer stores 1; an earlier refusal keeps its 0.
    if (!engine::Prefs::HasKey(GDPRPopup::Key)) engine::Prefs::SetInt(GDPRPopup::Key, 1);
    // An answer given on an earlier start, refusal included, goes to the ads.
    GDPRPopup::HandConsentToAds(engine::Prefs::GetInt(GDPRPopup::Key, -1));
  }
}

void LoginController::OnBtnPlayClick() {
  if (isClicked) return;
  isClicked = true;
  StartCoroutine(StartGame());
}

engine::Routine LoginController::StartGame() {
  co_await engine::WaitForSeconds(0.5);
  DataController* hub = DataController::Instance();
  DatabaseController* db = DatabaseController::Instance();
  if (!hub || !db) {
    engine::Log::Error("LoginController: no DataController or DatabaseController to start the game with");
    // Nothing has been started yet, so the button is released and the player can press Play again.
    isClicked = false;
    co_return;
  }
  hub->firstOpen = true;
  db->StartRun(true);
  if (PlayerClassifyController* classify = PlayerClassifyController::Instance()) classify->UpdatePlayerClassifyLevel();
  if (APIController* api = APIController::Instance()) api->LogPayingType();
  if (AudioController* audio = AudioController::Instance()) audio->ResetSound();
  // isClicked stays set: the scene change the load ends with closes this
  // screen, and a second press before it would start the game twice.
}

void LoginController::ShowNoInternet() {
  if (!noInternetPanel) {
    engine::Log::Warning("LoginController: no no-internet popup template");
    return;
  }
  // Without an overlay canvas the popup is still created, only with no parent.
  engine::Object::Instantiate(noInternetPanel.get(), overlayCanvas ? overlayCanvas.get() : nullptr);
}

void LoginController::OnClickSignInWithApple() {
  if (!engine::Application::internetReachable()) {
    ShowNoInternet();
    return;
  }
  if (DatabaseController* db = DatabaseController::Instance()) db->LoginWithAppleID();
}

// No sign-in starts here: the press opens the login panel, whose own buttons call the database
// controller.
void LoginController::OnBtnFacebookClick() {
  if (!engine::Application::internetReachable()) {
    ShowNoInternet();
    return;
  }
  if (!loginPanelTemplate) {
    engine::Log::Warning("LoginController: no login panel template");
    return;
  }
  engine::Object::Instantiate(loginPanelTemplate.get(), overlayCanvas ? overlayCanvas.get() : nullptr);
}
