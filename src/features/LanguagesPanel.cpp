/*
 * Matches the current language to a toggle by object name, scrolls the list towards it and applies
 * the player's choice. OnShow sets the index and arms the scroll, and Update then moves the
 * content a step per frame until it is close enough. The toggle handlers all go through Choose,
 * which switches the translations, stores the code and refreshes the settings' label.
 */
#include "features/LanguagesPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/Event.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "features/SettingPanelController.h"
#include "platform/Localization.h"
#include "ui/UIController.h"

TV_REGISTER_BEHAVIOUR(LanguagesPanel);
TV_REGISTER_METHOD(LanguagesPanel, OnHide);
TV_REGISTER_METHOD(LanguagesPanel, OnClickEnglishToggle);
TV_REGISTER_METHOD(LanguagesPanel, OnClickFrenchToggle);
TV_REGISTER_METHOD(LanguagesPanel, OnClickIndonesiaToggle);
TV_REGISTER_METHOD(LanguagesPanel, OnClickDeutschToggle);
TV_REGISTER_METHOD(LanguagesPanel, OnClickEspanolToggle);
TV_REGISTER_METHOD(LanguagesPanel, OnClickItalianToggle);
TV_REGISTER_METHOD(LanguagesPanel, OnClickChineseToggle);
TV_REGISTER_METHOD(LanguagesPanel, OnClickKoreanToggle);
TV_REGISTER_METHOD(LanguagesPanel, OnClickJapaneseToggle);
TV_REGISTER_METHOD(LanguagesPanel, OnClickRussiaToggle);
TV_REGISTER_METHOD(LanguagesPanel, OnClickPortugalToggle);
TV_REGISTER_METHOD(LanguagesPanel, OnClickVietNamToggle);

namespace {
// The list's vertical position for the first seven languages and for the rest.
constexpr int kTopScroll = 0;
constexpr int kBottomScroll = 168;
// Compared with a zero-based index: 6, the seventh language, stays at the top and 7 scrolls down.
constexpr int kFirstBelow = 7;
}  // namespace

void LanguagesPanel::Start() {
  GetLanguageCode();
  settingPanel = engine::Object::FindObjectOfType<SettingPanelController>(true);
  isScrolled = true;
}

// The object names of the toggles must equal the names Localization reports. Without a match the
// index keeps its earlier value, 0 at first.
void LanguagesPanel::GetLanguageCode() {
  const std::string current = Localization::CurrentLanguage();
  for (size_t i = 0; i < toggles.size(); ++i)
    if (toggles[i] && toggles[i]->gameObject()->name() == current) {
      index = static_cast<int>(i);
      return;
    }
}

void LanguagesPanel::OnShow(engine::SceneNode /*parent*/) {
  if (UIController* stack = UIController::Instance()) stack->PushUitoStack(this);
  const std::string current = Localization::CurrentLanguage();
  // Fallback when no toggle matches: the last entry, so twelve toggles give 11 and the list
  // scrolls down.
  index = toggles.empty() ? 0 : static_cast<int>(toggles.size()) - 1;
  for (size_t i = 0; i < toggles.size(); ++i) {
    if (!toggles[i]) continue;
    const bool match = toggles[i]->gameObject()->name() == current;
    toggles[i]->SetIsOn(match);
    if (match) {
      index = static_cast<int>(i);
      // Toggles before the match have been switched off by now; those after it are not touched by
      // this loop.
      break;
    }
  }
  if (uiLanguagePanel) uiLanguagePanel->SetActive(true);
  if (uiLanguagePanel)
    if (auto* animator = uiLanguagePanel->GetComponent<engine::Animator>()) animator->Play("Appear");
  isScrolled = true;
}

void LanguagesPanel::Update() {
  // isScrolled means that a scroll is still pending: Start and OnShow set it, and arriving clears
  // it.
  if (!isScrolled || !ContentRect) return;
  targetScrollValue = index < kFirstBelow ? kTopScroll : kBottomScroll;
  engine::Vec2 at = ContentRect->anchoredPosition();
  const float d = static_cast<float>(targetScrollValue) - at.y;
  // Within 20 units counts as arrived and the content is not snapped: going from 0 to 168, it
  // stops once y has reached 148.
  if (std::fabs(d) <= 20) {
    isScrolled = false;
    return;
  }
  // Never past the target, however long the frame.
  const float step = std::min(std::fabs(d), std::max(600.0f, 2 * std::fabs(d)) * engine::Time::deltaTime());
  // At 168 units away the speed is max(600, 336) = 600 units a second, so a frame of 0.02 s moves
  // 12. The doubled distance sets the speed only beyond 300 units.
  at.y += d > 0 ? step : -step;
  ContentRect->SetAnchoredPosition(at);
}

void LanguagesPanel::OnHide() {
  if (uiLanguagePanel)
    if (auto* animator = uiLanguagePanel->GetComponent<engine::Animator>()) animator->Play("Disappear");
  if (uiLanguagePanel) uiLanguagePanel->SetActive(false);
  if (UIController* stack = UIController::Instance()) stack->PopUiOutStack(this);
}

// Rows of four: indices 0 to 3 give 0, 4 to 7 give 310 + 140 = 450, and 8 to 11 give 620 + 140 =
// 760.
int LanguagesPanel::GetContentScrollPos(int index) {
  if (index < 4) return 0;
  return std::max(1, index / 4) * 310 + 140;
}

void LanguagesPanel::Choose(bool on, size_t position) {
  // A toggle that turns off reports false and is ignored, so only the newly chosen language is
  // written.
  if (!on) return;
  Localization::SetCurrentLanguage(Localization::kLanguageNames[position]);
  // Stored before the settings are told, because UpdateLanguage reads the code back from this
  // preference.
  engine::Prefs::SetString("language_code", Localization::kLanguageCodes[position]);
  if (settingPanel) settingPanel->UpdateLanguage();
}

// The numbers are positions in Localization's name and code tables, so reordering either table
// means renumbering these handlers.
void LanguagesPanel::OnClickEnglishToggle(bool on) { Choose(on, 0); }
void LanguagesPanel::OnClickFrenchToggle(bool on) { Choose(on, 1); }
void LanguagesPanel::OnClickIndonesiaToggle(bool on) { Choose(on, 2); }
void LanguagesPanel::OnClickDeutschToggle(bool on) { Choose(on, 3); }
void LanguagesPanel::OnClickEspanolToggle(bool on) { Choose(on, 4); }
void LanguagesPanel::OnClickItalianToggle(bool on) { Choose(on, 5); }
void LanguagesPanel::OnClickChineseToggle(bool on) { Choose(on, 6); }
void LanguagesPanel::OnClickKoreanToggle(bool on) { Choose(on, 7); }
void LanguagesPanel::OnClickJapaneseToggle(bool on) { Choose(on, 8); }
void LanguagesPanel::OnClickRussiaToggle(bool on) { Choose(on, 9); }
void LanguagesPanel::OnClickPortugalToggle(bool on) { Choose(on, 10); }
void LanguagesPanel::OnClickVietNamToggle(bool on) { Choose(on, 11); }
