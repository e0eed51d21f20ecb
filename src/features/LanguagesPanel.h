// The language list of the settings: twelve toggles in one group, named after
// their languages. Turning one on switches the translations, stores its code
// under "language_code" and updates the settings' label; the list scrolls to
// the top for the first seven languages and down for the rest.
#pragma once
#include <array>
#include <vector>

#include "engine/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "ui/UIView.h"

class SettingPanelController;

class LanguagesPanel : public UIView {
 public:
  static constexpr std::array<const char*, 12> LANGUAGE_CODE = {"EN", "FR", "ID", "DE", "ES", "IT",
                                                                "CN", "KR", "JP", "RU", "PT", "VN"};

  std::vector<engine::Ref<engine::Toggle>> toggles;
  engine::Ref<engine::Object> uiLanguagePanel;
  engine::Ref<engine::RectTransform> ContentRect;
  TV_BEHAVIOUR(LanguagesPanel, UIView, toggles, uiLanguagePanel, ContentRect)

  int index = 0;
  bool isScrolled = false;
  int targetScrollValue = 0;

  void Start() override;
  void Update() override;
  void OnShow(engine::SceneNode parent) override;
  void OnHide() override;
  void GetLanguageCode();
  static int GetContentScrollPos(int index);

  void OnClickEnglishToggle(bool on);
  void OnClickFrenchToggle(bool on);
  void OnClickIndonesiaToggle(bool on);
  void OnClickDeutschToggle(bool on);
  void OnClickEspanolToggle(bool on);
  void OnClickItalianToggle(bool on);
  void OnClickChineseToggle(bool on);
  void OnClickKoreanToggle(bool on);
  void OnClickJapaneseToggle(bool on);
  void OnClickRussiaToggle(bool on);
  void OnClickPortugalToggle(bool on);
  void OnClickVietNamToggle(bool on);

 private:
  // The language at this position of the list, when its toggle turned on.
  void Choose(bool on, size_t position);

  engine::Ref<SettingPanelController> settingPanel;
};
