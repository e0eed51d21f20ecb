// The settings popup of the main menu: music, sound and vibration switches,
// the language (and its panel), the social login and logout, the cloud save,
// account deletion, rate-us, a contact mail, the gift code (once level 1-15
// has been won, as of the menu's start), the store page with a badge when a
// newer version exists, and on tester devices a group of test tools.
#pragma once
#include <string>

#include "engine/Object.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "features/LanguagesPanel.h"
#include "features/RateUsController.h"
#include "ui/UIView.h"

class AudioController;

class SettingPanelController : public UIView {
 public:
  static constexpr float HideDelay = 0.4f;

  engine::Ref<engine::Object> settingPanel;
  engine::Ref<engine::Object> newVersionNotification;
  engine::Ref<engine::Image> musicIcon;
  engine::Ref<engine::Image> sfxIcon;
  engine::Ref<engine::Image> vibrationIcon;
  std::string musicIconOn, musicIconOff, sfxIconOn, sfxIconOff, vibrationIconOn, vibrationIconOff;
  engine::Ref<engine::Text> textLanguage;
  engine::Ref<engine::Object> BtnFBLogin;
  engine::Ref<engine::Object> BtnFBLogged;
  engine::Ref<engine::Object> noInternetPanel;
  engine::Ref<engine::Object> GiftCodePanel;
  engine::Ref<engine::Object> deleteAccountPanel;
  engine::Ref<engine::Object> cloudSavePanel;
  engine::Ref<engine::Object> GiftCode;
  engine::Ref<engine::Object> TestGroup;
  engine::Ref<engine::InputField> ChapterInf;
  engine::Ref<engine::InputField> LevelInf;
  std::string popUpClip;
  engine::Ref<LanguagesPanel> languagesPanel;
  engine::Ref<RateUsController> rateUsPanel;
  TV_BEHAVIOUR(SettingPanelController, UIView, settingPanel, newVersionNotification, musicIcon, sfxIcon, vibrationIcon,
               musicIconOn, musicIconOff, sfxIconOn, sfxIconOff, vibrationIconOn, vibrationIconOff, textLanguage,
               BtnFBLogin, BtnFBLogged, noInternetPanel, GiftCodePanel, deleteAccountPanel, cloudSavePanel, GiftCode,
               TestGroup, ChapterInf, LevelInf, popUpClip, languagesPanel, rateUsPanel)

  void Start() override;
  void OnShow() override;
  void OnHide() override;
  void UpdateLanguage();

  void ChangeMusic();
  void ChangeSfx();
  void ChangeVibration();
  void OnClickLanguageBtn();
  void OnLoginClick();
  void OnClickSaveProcess();
  void OnClickLogOut();
  void OnClickDelete();
  void OnClickRateUs();
  void OnClickContactUs();
  void OnClickNewVersion();
  void OnClickGiftCodeBtn();
  void OnClickClearAllData();
  void CheatRuby1();
  void RemoveRuby();
  void PlayAnyLevel();
  void ResetFlashSale();

 private:
  void ShowToggles();
  // A copy of a template under the settings' parent; null (logged) without one.
  engine::Object* SpawnBeside(const engine::Ref<engine::Object>& panelTemplate, const char* what);
  void NoInternet();

  engine::Ref<AudioController> audioController;
};
