// The settings popup, the language list and the rate-us popup with its
// feedback form, from their shipped templates on the menu built in code,
// driven by taps.
#include <gtest/gtest.h>

#include <string>

#include "../menu/MenuFixture.h"
#include "app/ClearAllDataController.h"
#include "app/LoginPanelController.h"
#include "app/NoInternetPanel.h"
#include "app/SceneController.h"
#include "engine/Application.h"
#include "engine/Settings.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "features/FeedbackController.h"
#include "features/LanguagesPanel.h"
#include "features/RateUsController.h"
#include "features/SettingPanelController.h"
#include "shop/GiftCodePanelController.h"
#include "platform/Localization.h"
#include "support/Taps.h"

namespace {

using engine::Object;
using engine::Prefs;
using engine::testing::PressBack;
using engine::testing::TapObject;

// Each path ends in a slash so that a child's name can be appended. They hold only while the
// panels carry their template names under the menu's canvas.
const std::string kSettings = "CanvasCamera/SettingPanel/Panel/Window/";
const std::string kTools = "CanvasCamera/SettingPanel/Panel/TestGroup/";
const std::string kRate = "CanvasCamera/RateUsPanel/Panel/Window/";
const std::string kList = "CanvasCamera/LanguagesPanel/Panel/Window/List/Content/";

// Turns percent escapes back into characters, so that "u%201" becomes "u 1". A percent sign with
// fewer than two characters after it is copied as it stands, and a plus sign is not turned into a
// space. Two characters that do not start with a hex digit make std::stoi throw, which fails the
// test.
std::string Decoded(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

class SettingsTest : public menutest::MenuTest {
 public:
  SettingsTest() {
    for (const char* name : {"SettingPanel", "GiftCodePanel", "LanguagesPanel", "RateUsPanel", "FeedbackPanel",
                             "NoInternetPanel", "ClearAllDataPanel", "LoginPanel"})
      world.WriteAsset(std::string("Templates/") + name, menutest::Shipped(std::string("Templates/") + name));
    world.WriteAsset("Scenes/Restaurant1", R"({"objects":[]})");
    engine::Settings::Set("support_mail", "help@studio.example");
    engine::Settings::Set("store_url", "market://details?id=com.quil.game.voza.derodir.tolvenari");
    Localization::Reset();
    Localization::SetCurrentLanguage("English");
    Open();
    Build();
    Settle();
  }
  ~SettingsTest() override { Localization::Reset(); }

  // The four panels as the menu scene holds them.
  void Build() {
    // Can be called again within a test to stand for a new visit to the menu: any panels from
    // before are destroyed first, and the pointers then name the new ones.
    Object* canvas = menu->cameraCanvas.get();
    for (Object* old : {settings ? settings->gameObject() : nullptr, languages ? languages->gameObject() : nullptr,
                        rateUs ? rateUs->gameObject() : nullptr, feedback ? feedback->gameObject() : nullptr})
      if (old) Object::Destroy(old);
    settings = Spawn<SettingPanelController>("SettingPanel", canvas);
    languages = Spawn<LanguagesPanel>("LanguagesPanel", canvas);
    rateUs = Spawn<RateUsController>("RateUsPanel", canvas);
    feedback = Spawn<FeedbackController>("FeedbackPanel", canvas);
    // The panels reach one another through these fields. The language and rate-us buttons in the
    // settings, and the form that follows a low rating, depend on them.
    rateUs->feedBackPanel = feedback->gameObject();
    settings->languagesPanel = languages;
    settings->rateUsPanel = rateUs;
  }
  template <class T>
  static T* Spawn(const std::string& name, Object* parent) {
    Object* o = Object::Instantiate(engine::Templates::Get(name), parent);
    // The instance takes the template's plain name, because the tests find and tap objects by
    // path.
    o->SetName(name);
    return o->GetComponent<T>();
  }
  // The frame after OnShow lets the panel take effect before a test looks at it or taps it.
  void OpenSettings() {
    settings->OnShow();
    world.h().Step();
  }
  // False both when no object has this path and when the object or one of its parents is inactive,
  // so a mistyped path also passes an EXPECT_FALSE.
  bool Shown(const std::string& path) const {
    Object* o = Object::FindByPath(path);
    return o && o->activeInHierarchy();
  }
  std::string Label() const { return settings->textLanguage->text; }
  std::string LastUrl() const {
    const auto& urls = engine::Application::openedUrls();
    return urls.empty() ? std::string() : urls.back();
  }
  // Counts over the animator's whole life, so callers compare with a count taken earlier. The
  // whole call has to match: "Disappear1" does not count as "Disappear".
  int Played(const std::string& state) const {
    int n = 0;
    for (const auto& call : rateUs->RateusPanel->GetComponent<engine::Animator>()->calls())
      if (call == "Play(" + state + ")") ++n;
    return n;
  }
  int LitStars() const {
    int n = 0;
    for (const auto& star : rateUs->stars) n += star->activeSelf() ? 1 : 0;
    return n;
  }

  // Null until the first Build, which relies on that to know there is nothing to destroy.
  SettingPanelController* settings = nullptr;
  LanguagesPanel* languages = nullptr;
  FeedbackController* feedback = nullptr;
};

// ---- the settings ----

TEST_F(SettingsTest, OpensWithTheSoundSwitchesAndTheLanguageLabelAndClosesWithBack) {
  OpenSettings();
  EXPECT_TRUE(Shown(kSettings + "Title"));
  EXPECT_EQ(stack->GetCurrentUi(), settings);
  EXPECT_EQ(Label(), "EN") << "never set";
  EXPECT_EQ(settings->musicIcon->sprite, "MusicOn");
  ASSERT_TRUE(TapObject(kSettings + "MusicButton"));
  EXPECT_EQ(settings->musicIcon->sprite, "MusicOff");
  // The default is the opposite of the expected value, here and in the checks below, so a key that
  // was never written would fail the test.
  EXPECT_EQ(Prefs::GetInt("music_audio", 1), 0);
  ASSERT_TRUE(TapObject(kSettings + "VibrationButton"));
  EXPECT_EQ(Prefs::GetInt("vibrations", 1), 0);
  ASSERT_TRUE(TapObject(kSettings + "MusicButton"));
  EXPECT_EQ(settings->musicIcon->sprite, "MusicOn");
  EXPECT_EQ(Prefs::GetInt("music_audio", 0), 1);
  EXPECT_EQ(settings->sfxIcon->sprite, "SfxOn");
  EXPECT_EQ(settings->vibrationIcon->sprite, "VibrationOff");
  PressBack();
  world.h().Advance(0.3);
  EXPECT_TRUE(Shown(kSettings + "Title")) << "the body goes 0.4 s after the close";
  // Together with the 0.3 s before it this makes 0.5 s, just past the 0.4 s after which the body
  // goes.
  world.h().Advance(0.2);
  EXPECT_FALSE(Shown(kSettings + "Title"));
  EXPECT_EQ(stack->StackLenght(), 0);
}

TEST_F(SettingsTest, TheTesterGroupShowsForAListedUserOrDevice) {
  struct Case {
    std::vector<std::string> listed;
    const char* user;
    bool shown;
  };
  engine::Settings::Set("device_id", "device-7");
  // A match on either the device or the user is enough. The last case has an empty user and an
  // empty list, which must not count as a match.
  for (const Case& c : {Case{{"device-7"}, "someone", true}, Case{{"player-1"}, "player-1", true},
                        Case{{"other"}, "someone", false}, Case{{}, "", false}}) {
    SCOPED_TRACE(c.user);
    hub().deviceIdData.deviceId = c.listed;
    hub().GetGameData().userID = c.user;
    OpenSettings();
    EXPECT_EQ(Shown(kTools + "Title"), c.shown);
    settings->OnHide();
    // Lets the closing finish, so that the next case opens a settled panel and not one still on
    // its way out.
    world.h().Advance(0.5);
  }
}

TEST_F(SettingsTest, TheGiftCodeButtonIsDecidedWhenTheMenuStarts) {
  OpenSettings();
  EXPECT_FALSE(Shown(kSettings + "GiftCodeButton"));
  hub().SetLevelState(1, 15, 1);
  settings->OnHide();
  world.h().Advance(0.5);
  OpenSettings();
  EXPECT_FALSE(Shown(kSettings + "GiftCodeButton")) << "not before the next visit";
  Object::Destroy(settings->gameObject());
  Build();
  world.h().Step();
  OpenSettings();
  EXPECT_TRUE(Shown(kSettings + "GiftCodeButton"));
  // The gift code takes the settings' place at once, without their animation.
  ASSERT_TRUE(TapObject(kSettings + "GiftCodeButton"));
  EXPECT_FALSE(Shown(kSettings + "Title"));
  // The settings left the stack; the gift-code panel beside them is all it holds.
  EXPECT_EQ(stack->StackLenght(), 1);
  auto* gift = dynamic_cast<GiftCodePanelController*>(stack->GetCurrentUi());
  ASSERT_NE(gift, nullptr);
  EXPECT_EQ(gift->gameObject()->parent(), menu->cameraCanvas.get());
}

TEST_F(SettingsTest, OfflineLoginAndSaveShowTheNoticeAndLogoutReloadsTheMenu) {
  engine::Settings::Set("internet_reachable", false);
  OpenSettings();
  ASSERT_TRUE(TapObject(kSettings + "LoginButton"));
  ASSERT_NE(stack->UINoInternet(), nullptr);
  EXPECT_EQ(stack->UINoInternet()->gameObject()->parent(), menu->cameraCanvas.get());
  // The offline tap must leave the key alone; the same tap made online below sets it to -1.
  EXPECT_NE(Prefs::GetInt("account_status_changed", 0), -1);
  // The notice covers the settings until it goes.
  Object::Destroy(stack->UINoInternet()->gameObject());
  world.h().Step();
  ASSERT_TRUE(TapObject(kSettings + "SaveButton"));
  // Exactly one notice: the one from the login tap has been destroyed, and the save tap brings its
  // own in place of the login panel.
  EXPECT_EQ(Object::FindObjectsOfType<NoInternetPanel>().size(), 1u);
  EXPECT_EQ(Object::FindObjectOfType<LoginPanelController>(), nullptr);
  engine::Settings::Set("internet_reachable", true);
  for (auto* notice : Object::FindObjectsOfType<NoInternetPanel>()) Object::Destroy(notice->gameObject());
  world.h().Step();

  ASSERT_TRUE(TapObject(kSettings + "LoginButton"));
  EXPECT_EQ(Prefs::GetInt("account_status_changed", 0), -1);
  // Online, the cloud-save panel.
  ASSERT_TRUE(TapObject(kSettings + "SaveButton"));
  auto* cloudSave = Object::FindObjectOfType<LoginPanelController>();
  ASSERT_NE(cloudSave, nullptr);
  Object::Destroy(cloudSave->gameObject());
  world.h().Step();
  // Delete account: its confirmation over the settings, which stay.
  ASSERT_TRUE(TapObject(kSettings + "DeleteButton"));
  EXPECT_NE(Object::FindObjectOfType<ClearAllDataController>(), nullptr);
  EXPECT_TRUE(Shown(kSettings + "Title"));

  // The logged-in state is set by hand, so that the logout has buttons to swap and a login type to
  // change from 1 to 2.
  settings->BtnFBLogin->SetActive(false);
  settings->BtnFBLogged->SetActive(true);
  Prefs::SetInt("LOGIN_TYPE", 1);
  world.h().Advance(0.2);
  // No frame passes between this count and the one after the logout, so any difference could only
  // come from the handler itself.
  const size_t saves = hub().PendingSaveCount();
  // The menu goes with the reload: the handler is looked at as it returns.
  settings->OnClickLogOut();
  EXPECT_TRUE(settings->BtnFBLogin->activeSelf());
  EXPECT_FALSE(settings->BtnFBLogged->activeSelf());
  EXPECT_EQ(Prefs::GetInt("LOGIN_TYPE", 0), 2);
  EXPECT_EQ(SceneController::Instance()->lastRequestedScene(), "MainMenu");
  EXPECT_EQ(hub().PendingSaveCount(), saves) << "logout does not save";
}

TEST_F(SettingsTest, PlayAnyLevelStartsOnlyAFieldPairThatNamesALevel) {
  struct Case {
    const char* chapter;
    const char* level;
    bool plays;
  };
  // The user has to be listed, or the tester group stays hidden and its buttons cannot be tapped.
  hub().deviceIdData.deviceId = {"tester"};
  hub().GetGameData().userID = "tester";
  // Empty fields, words, fractions, trailing letters and numbers that name no chapter or level are
  // all refused, while spaces around a number are accepted. The accepted pair has to come last,
  // because the loop ends once a level starts.
  for (const Case& c : {Case{"", "1", false}, Case{"1", "", false}, Case{"one", "2", false}, Case{"1", "2.5", false},
                        Case{"1", "2x", false}, Case{"99", "1", false}, Case{"1", "99", false},
                        Case{" 1", "2 ", true}}) {
    SCOPED_TRACE(std::string(c.chapter) + "/" + c.level);
    // Clears what earlier cases logged, so that the parse message is looked for in this case
    // alone.
    engine::Log::ClearLines();
    Passed(1, 1, 30);
    // Chapter 3 differs from every accepted input, so a refused pair shows that it left the value
    // alone and the good pair that it changed it to 1.
    hub().currentChapter = 3;
    OpenSettings();
    settings->ChapterInf->text = c.chapter;
    settings->LevelInf->text = c.level;
    ASSERT_TRUE(TapObject(kTools + "PlayAnyLevelButton"));
    EXPECT_EQ(engine::Log::Contains("Can't Parse"), !c.plays);
    EXPECT_EQ(SceneController::Instance()->lastRequestedScene() == "Restaurant1", c.plays);
    // The level passed before the tap is forgotten when a new one starts, and its gold goes back
    // to 0. A refused pair keeps the earlier result.
    EXPECT_EQ(levels().lastestPassedLevel().has_value(), !c.plays);
    EXPECT_EQ(hub().currentChapter, c.plays ? 1 : 3);
    if (c.plays) {
      EXPECT_EQ(levels().collectedGold(), 0);
      EXPECT_EQ(levels().currentLevel->id, 2);
    }
    if (c.plays) break;  // the level's scene takes the menu's place
    settings->OnHide();
    world.h().Advance(0.5);
  }
}

TEST_F(SettingsTest, TesterToolsChangeRubiesAndTheFlashSaleKeys) {
  hub().deviceIdData.deviceId = {"tester"};
  hub().GetGameData().userID = "tester";
  hub().SetRuby(150);
  Prefs::SetFloat("fs_waittime", 300);
  OpenSettings();
  ASSERT_TRUE(TapObject(kTools + "RubyPlusButton"));
  EXPECT_EQ(hub().Ruby(), 350);
  // The buttons move the count by 200: 150 goes up to 350, the first tap brings it back to 150,
  // and the second stops at 0 instead of going to -50.
  ASSERT_TRUE(TapObject(kTools + "RubyMinusButton"));
  ASSERT_TRUE(TapObject(kTools + "RubyMinusButton"));
  EXPECT_EQ(hub().Ruby(), 0);
  ASSERT_TRUE(TapObject(kTools + "ResetFlashSaleButton"));
  EXPECT_EQ(Prefs::GetFloat("fs_waittime", -1), 0);
  // This key was not set above, so reading 0 and not the default of -1 proves that the reset wrote
  // it.
  EXPECT_EQ(Prefs::GetFloat("FLASH_SALE", -1), 0);
}

// The links as a mail program reads them: the details are encoded, so that
// none can end the subject or add a field.
TEST_F(SettingsTest, MailAndStoreLinksKeepTheirFormats) {
  // Unencoded, the ampersand would end the subject and the rest would become a copy field. The
  // space, slash and question mark in the values here have to survive the round trip as well.
  hub().GetGameData().userID = "u 1&cc=x@y";
  engine::Settings::Set("device_id", "dev/7?");
  engine::Settings::Set("device_model", "Pixel 8");
  engine::Settings::Set("version", "1.2.3");
  OpenSettings();
  ASSERT_TRUE(TapObject(kSettings + "ContactButton"));
  const std::string contact = LastUrl();
  const std::string prefix = "mailto:help@studio.example?subject=Tolvenari%20Feedback_id_";
  // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
  ASSERT_EQ(contact.rfind(prefix, 0), 0u) << contact;
  const size_t body = contact.find("&body=");
  ASSERT_NE(body, std::string::npos);
  EXPECT_EQ(contact.find('&', prefix.size()), body) << "one field after the subject";
  EXPECT_EQ(contact.substr(body), "&body=Your%20feedback%20here:");
  // Decoded again, the subject has to give back the raw values, joined with underscores and with
  // the user type at the end.
  EXPECT_EQ(Decoded(contact.substr(prefix.size(), body - prefix.size())),
            "u 1&cc=x@y_dev/7?_Pixel 8_1.2.3_" + APIController::TypeUser());

  ASSERT_TRUE(TapObject(kSettings + "NewVersionButton"));
  EXPECT_EQ(LastUrl(), "market://details?id=com.quil.game.voza.derodir.tolvenari");

  // The feedback form's mail joins the details without separators.
  feedback->gameObject()->SetActive(true);
  world.h().Step();
  ASSERT_TRUE(TapObject("CanvasCamera/FeedbackPanel/Window/SendButton"));
  const std::string mail = LastUrl();
  const size_t mailBody = mail.find("&body=");
  ASSERT_EQ(mail.rfind(prefix, 0), 0u) << mail;
  // The same details as in the contact mail run together here, without the version, and end in a
  // fixed word.
  EXPECT_EQ(Decoded(mail.substr(prefix.size(), mailBody - prefix.size())), "u 1&cc=x@ydev/7?Pixel 8DataController");
  EXPECT_EQ(mail.substr(mailBody), "&body=Your%20feedback%20here:");
  EXPECT_FALSE(feedback->gameObject()->activeSelf());
}

// ---- the language list ----

TEST_F(SettingsTest, ALanguageTurnedOnSwitchesStoresItsCodeAndUpdatesTheLabel) {
  struct Case {
    const char* toggle;
    const char* language;
    const char* code;
  };
  OpenSettings();
  ASSERT_TRUE(TapObject(kSettings + "LanguageButton"));
  EXPECT_EQ(stack->GetCurrentUi(), languages);
  // English is the current language, so the first toggle is on before anything is tapped.
  EXPECT_TRUE(languages->toggles[0]->isOn);
  // The stored code is not always the start of the language's name: German gives DE and Korean
  // gives KR. That is why each case spells it out.
  for (const Case& c : {Case{"French", "French", "FR"}, Case{"Indonesian", "Indonesian", "ID"},
                        Case{"German", "German", "DE"}, Case{"Korean", "Korean", "KR"}}) {
    SCOPED_TRACE(c.toggle);
    ASSERT_TRUE(TapObject(kList + c.toggle));
    EXPECT_EQ(Localization::CurrentLanguage(), c.language);
    EXPECT_EQ(Prefs::GetString("language_code"), c.code);
    EXPECT_EQ(Label(), c.code);
  }
  // The last language lies below the list's view until the list scrolls.
  TapObject(kList + "Vietnamese");
  EXPECT_EQ(Localization::CurrentLanguage(), "Korean");
  // Opened again on Korean, the list shows its lower part, and the last language.
  PressBack();
  ASSERT_TRUE(TapObject(kSettings + "LanguageButton"));
  // Gives the list time to scroll down, without which the last row could not be tapped.
  world.h().Advance(1);
  EXPECT_TRUE(Object::FindByPath(kList + "Korean")->GetComponent<engine::Toggle>()->isOn);
  ASSERT_TRUE(TapObject(kList + "Vietnamese"));
  EXPECT_EQ(Localization::CurrentLanguage(), "Vietnamese");
  EXPECT_EQ(Label(), "VN");
  // A toggle switched off changes nothing.
  Object::FindByPath(kList + "Vietnamese")->GetComponent<engine::Toggle>()->SetIsOn(false);
  EXPECT_EQ(Localization::CurrentLanguage(), "Vietnamese");
  EXPECT_EQ(Prefs::GetString("language_code"), "VN");
  PressBack();
  EXPECT_FALSE(Shown(kList + "English"));
  // Closing the list uncovers the settings, which stayed open below it on the stack.
  EXPECT_EQ(stack->GetCurrentUi(), settings);
}

TEST_F(SettingsTest, TheListScrollsToItsLanguageWithoutPassingTheTarget) {
  struct Case {
    const char* language;
    float from;
    int target;
  };
  // The starts lie above and below the targets, beyond both ends of the range as well as inside
  // it, so that each direction is covered.
  for (const Case& c : {Case{"Chinese", 300, 0}, Case{"Korean", 0, 168}, Case{"Vietnamese", -200, 168},
                        Case{"English", 168, 0}}) {
    SCOPED_TRACE(c.language);
    Localization::SetCurrentLanguage(c.language);
    languages->ContentRect->SetAnchoredPosition({0, c.from});
    languages->OnShow(nullptr);
    // True while the list is still on its way, and false once it has arrived.
    EXPECT_TRUE(languages->isScrolled);
    // The sign lets one comparison serve both directions. From 300 down to 0 it is -1, so the
    // check demands that the position stays at 0 or above; from 0 up to 168 it is 1, and the
    // position must not exceed 168.
    const float side = c.from < c.target ? 1.0f : -1.0f;
    // Short and long frames alike.
    for (double frame : {1.0 / 60, 0.5, 1.0 / 30, 0.25, 1.0 / 60, 1.0 / 60}) {
      // A frame of half a second could carry a plain speed-times-time step well past the target,
      // so the long frames are the ones that put the limit to the test.
      world.h().StepDelta(frame);
      EXPECT_LE(side * (languages->ContentRect->anchoredPosition().y - c.target), 0.0f);
    }
    EXPECT_FALSE(languages->isScrolled);
    EXPECT_EQ(languages->targetScrollValue, c.target);
    // The scroll may stop a little short, up to 20 units from the target, but not beyond it.
    EXPECT_LE(std::abs(languages->ContentRect->anchoredPosition().y - c.target), 20.0f);
    languages->OnHide();
  }
}

// The position is not proportional to the row: row 3 still gives 0, row 4 jumps to 450 and row 11
// gives 760. The targets in the scrolling test stay at 168 or less.
TEST(LanguageList, ContentPositionsByRow) {
  EXPECT_EQ(LanguagesPanel::GetContentScrollPos(3), 0);
  EXPECT_EQ(LanguagesPanel::GetContentScrollPos(4), 450);
  EXPECT_EQ(LanguagesPanel::GetContentScrollPos(11), 760);
}

// ---- rate us ----

TEST_F(SettingsTest, TheStoredRatingDecidesTheMenusPromptsNotTheSettings) {
  // A stored 5 stops the prompt that the menu spawns, but the button in the settings still opens
  // the popup. With 4 stored, the menu's prompt appears again.
  Prefs::SetInt("rating", 5);
  RateUsController::SpawnInScene(menu->cameraCanvas.get(), false);
  EXPECT_FALSE(Shown(kRate + "Title"));
  EXPECT_EQ(rateUs->RateusPanel->GetComponent<engine::CanvasGroup>()->alpha, 0);
  OpenSettings();
  ASSERT_TRUE(TapObject(kSettings + "RateUsButton"));
  EXPECT_TRUE(Shown(kRate + "Title"));
  EXPECT_EQ(stack->GetCurrentUi(), rateUs);
  world.h().Advance(0.5);
  EXPECT_EQ(rateUs->RateusPanel->GetComponent<engine::CanvasGroup>()->alpha, 1) << "the opening brings it in";
  Prefs::SetInt("rating", 4);
  rateUs->OnClickLater();
  RateUsController::SpawnInScene(menu->cameraCanvas.get(), false);
  EXPECT_TRUE(Shown(kRate + "Title"));
}

TEST_F(SettingsTest, TheRateConfigPicksTheOpeningAndTheBackKeysClosing) {
  struct Case {
    const char* config;
    const char* appear;
    const char* disappear;
  };
  // "0" picks the plain pair of animations. The others, including a value that is not a number,
  // pick the second pair.
  for (const Case& c : {Case{"0", "Appear", "Disappear"}, Case{"1", "Appear1", "Disappear1"},
                        Case{"later", "Appear1", "Disappear1"}}) {
    SCOPED_TRACE(c.config);
    Prefs::SetString("rate_config", c.config);
    // The animator keeps its calls from one case to the next, so each check compares with the
    // counts taken here.
    const int appear = Played(c.appear), disappear = Played(c.disappear), plain = Played("Disappear");
    rateUs->Spawn(menu->cameraCanvas.get(), false);
    EXPECT_EQ(Played(c.appear), appear + 1);
    // Hidden at the opening; it is a tap on a star that brings it up.
    EXPECT_FALSE(Shown(kRate + "ContinueButton"));
    PressBack();
    EXPECT_EQ(Played(c.disappear), disappear + 1);
    EXPECT_FALSE(Shown(kRate + "Title"));
    // Later always plays the plain one.
    rateUs->Spawn(menu->cameraCanvas.get(), false);
    ASSERT_TRUE(TapObject(kRate + "LaterButton"));
    // With config "0" the back key has already played the plain closing once, so Later makes it
    // two. With the others the back key played "Disappear1", so only Later counts.
    EXPECT_EQ(Played("Disappear"), plain + (std::string(c.disappear) == "Disappear" ? 2 : 1));
    EXPECT_EQ(Prefs::GetInt("rating", -1), -1) << "later stores nothing";
  }
}

TEST_F(SettingsTest, StarsAndContinue) {
  rateUs->Spawn(menu->cameraCanvas.get(), false);
  ASSERT_TRUE(TapObject(kRate + "Star5"));
  EXPECT_EQ(LitStars(), 5);
  EXPECT_TRUE(Shown(kRate + "ContinueButton"));
  // Going down from five to four has to put the fifth star out, not only light the first four.
  ASSERT_TRUE(TapObject(kRate + "Star4"));
  EXPECT_EQ(LitStars(), 4);
  // Four: stored, the feedback form opens and takes the back key.
  ASSERT_TRUE(TapObject(kRate + "ContinueButton"));
  EXPECT_EQ(Prefs::GetInt("rating", 0), 4);
  EXPECT_FALSE(Shown(kRate + "Title"));
  EXPECT_TRUE(feedback->gameObject()->activeSelf());
  // A depth of one shows that the rating left the stack when the form came; otherwise the back key
  // would find a closed popup beneath the form.
  EXPECT_EQ(stack->StackLenght(), 1);
  EXPECT_EQ(stack->GetCurrentUi(), feedback);
  PressBack();
  EXPECT_FALSE(feedback->gameObject()->activeSelf());
  EXPECT_EQ(stack->StackLenght(), 0);

  // Five: the store page, and the prompts stop.
  const size_t urls = engine::Application::openedUrls().size();
  rateUs->Spawn(menu->cameraCanvas.get(), false);
  ASSERT_TRUE(TapObject(kRate + "Star5"));
  ASSERT_TRUE(TapObject(kRate + "ContinueButton"));
  EXPECT_EQ(Prefs::GetInt("rating", 0), 5);
  // Exactly one more address than before: five stars open the store once, and no feedback form
  // comes with it.
  EXPECT_EQ(engine::Application::openedUrls().size(), urls + 1);
  EXPECT_EQ(LastUrl(), "market://details?id=com.quil.game.voza.derodir.tolvenari");
  EXPECT_FALSE(feedback->gameObject()->activeSelf());
  EXPECT_EQ(stack->StackLenght(), 0);

  // Continue with no star: 0 stored, the form opens.
  rateUs->currentStar = 0;
  rateUs->Spawn(menu->cameraCanvas.get(), true);
  // Called directly, since no star has been tapped to bring up the button. The default of -1 in
  // the check below tells a stored 0 from a key that was never written.
  rateUs->OnClickContinue();
  EXPECT_EQ(Prefs::GetInt("rating", -1), 0);
  EXPECT_TRUE(feedback->gameObject()->activeSelf());
}

}  // namespace
