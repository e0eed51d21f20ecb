// The login panel of the social sign-in button, and the one-time login
// reward that the main menu's claim panel grants through it. It takes part in
// the back-key stack: it enters when shown and leaves when closed.
#pragma once
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "ui/UIView.h"

class LoginPanelController : public UIView {
 public:
  engine::Ref<engine::Button> signinFacebookBtn;
  engine::Ref<engine::Button> signinAppleIdBtn;
  bool isAndroidOS = true;
  bool isClaimed = false;
  TV_BEHAVIOUR(LoginPanelController, UIView, signinFacebookBtn, signinAppleIdBtn, isAndroidOS)

  void Start() override;
  void OnClickLogIn();
  void OnClickLogOut();
  void OnClickSignInWithAppleId();
  void OnClickClaim();
  void OnHide() override;
  void SettingDisplayButton();

 private:
  void Close();
};
