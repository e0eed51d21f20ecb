// The title screen "Login": settles the language code on first use, offers
// the consent popup where the time zone calls for it, the sign-in buttons,
// and Play, which starts the game once. It tells the player, in a line of its
// own and in the log, when the saved game could not be read or when nothing
// will be kept.
#pragma once
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/ui/Graphic.h"
#include "platform/Localization.h"

class LoginController : public engine::Behaviour {
 public:
  engine::Ref<engine::Object> loginPanelTemplate;
  engine::Ref<engine::Object> noInternetPanel;
  engine::Ref<engine::Object> gdprTemplate;
  engine::Ref<engine::Object> overlayCanvas;
  engine::Ref<engine::Object> gdprCanvas;
  // The Apple sign-in buttons, shown only where the platform offers it.
  engine::Ref<engine::Object> appleSignInButton;
  engine::Ref<engine::Object> playButton;
  // The line for what the player must know before playing; empty otherwise.
  engine::Ref<engine::Text> txtNotice;
  bool isClicked = false;
  TV_BEHAVIOUR(LoginController, engine::Behaviour, loginPanelTemplate, noInternetPanel, gdprTemplate, overlayCanvas,
               gdprCanvas, appleSignInButton, playButton, txtNotice)

  // The localisation's own language names and codes, so the code is found.
  static constexpr const auto& LANGUAGE = Localization::kLanguageNames;
  static constexpr const auto& LANGUAGE_CODE = Localization::kLanguageCodes;

  void Start() override;

  // Starts the game once; ignored while a start is under way, and until the
  // scene has changed.
  void OnBtnPlayClick();
  void OnClickSignInWithApple();
  void OnBtnFacebookClick();

  engine::Routine ShowGDPRPanel();
  engine::Routine StartGame();

 private:
  void SettleLanguageCode();
  void ShowStartNotice();
  void ShowNoInternet();
};
