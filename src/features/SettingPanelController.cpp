/*
 * Runs the settings popup: each button handler changes a setting, opens another panel or passes
 * the request to the controller that owns the data. Start caches the audio controller and decides
 * on the gift-code button, while OnShow refreshes the badge, icons, language label and test tools
 * at each opening. Sound and vibration states live in AudioController and the language code in the
 * preferences, so the panel redraws from those and keeps no copies. Extra panels are copies placed
 * next to the settings by SpawnBeside.
 */
#include "features/SettingPanelController.h"

#include <cctype>
#include <charconv>
#include <cstdio>

#include "app/AudioController.h"
#include "app/SceneController.h"
#include "data/DataController.h"
#include "app/DatabaseController.h"
#include "data/LevelDataController.h"
#include "engine/Application.h"
#include "engine/Event.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "features/MailLink.h"
#include "services/APIController.h"
#include "services/FirebaseServiceController.h"
#include "ui/UIController.h"

TV_REGISTER_BEHAVIOUR(SettingPanelController);
TV_REGISTER_METHOD(SettingPanelController, OnHide);
TV_REGISTER_METHOD(SettingPanelController, ChangeMusic);
TV_REGISTER_METHOD(SettingPanelController, ChangeSfx);
TV_REGISTER_METHOD(SettingPanelController, ChangeVibration);
TV_REGISTER_METHOD(SettingPanelController, OnClickLanguageBtn);
TV_REGISTER_METHOD(SettingPanelController, OnLoginClick);
TV_REGISTER_METHOD(SettingPanelController, OnClickSaveProcess);
TV_REGISTER_METHOD(SettingPanelController, OnClickLogOut);
TV_REGISTER_METHOD(SettingPanelController, OnClickDelete);
TV_REGISTER_METHOD(SettingPanelController, OnClickRateUs);
TV_REGISTER_METHOD(SettingPanelController, OnClickContactUs);
TV_REGISTER_METHOD(SettingPanelController, OnClickNewVersion);
TV_REGISTER_METHOD(SettingPanelController, OnClickGiftCodeBtn);
TV_REGISTER_METHOD(SettingPanelController, OnClickClearAllData);
TV_REGISTER_METHOD(SettingPanelController, CheatRuby1);
TV_REGISTER_METHOD(SettingPanelController, RemoveRuby);
TV_REGISTER_METHOD(SettingPanelController, PlayAnyLevel);
TV_REGISTER_METHOD(SettingPanelController, ResetFlashSale);

namespace {

void Show(const engine::Ref<engine::Image>& icon, bool on, const std::string& onSprite, const std::string& offSprite) {
  if (icon) icon->sprite = on ? onSprite : offSprite;
}

// The whole text as a whole number, spaces around it allowed.
std::optional<int> WholeNumber(const std::string& text) {
  // Trimmed by hand because from_chars does not skip leading spaces. The cast to unsigned char is
  // needed because isspace is undefined for negative char values.
  size_t begin = 0, end = text.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  int value = 0;
  const auto [ptr, ec] = std::from_chars(text.data() + begin, text.data() + end, value);
  // from_chars stops at the first character that does not fit, so the end pointer must be checked:
  // " 12 " gives 12, while "12a", an empty text and a number too large for int give nullopt.
  if (begin == end || ec != std::errc() || ptr != text.data() + end) return std::nullopt;
  return value;
}

}  // namespace

void SettingPanelController::Start() {
  // ShowToggles and the three Change handlers do nothing while this is null.
  audioController = AudioController::Instance();
  // Decided once for the menu's visit: a win of 1-15 shows it from the next one.
  DataController* hub = DataController::Instance();
  // A level state above 0 counts as won; without a DataController the button stays hidden.
  if (GiftCode) GiftCode->SetActive(hub && hub->GetLevelState(1, 15) > 0);
}

void SettingPanelController::OnShow() {
  OpenPanel(settingPanel.get(), popUpClip);
  DataController* hub = DataController::Instance();
  if (newVersionNotification) newVersionNotification->SetActive(hub && hub->CheckVersion());
  ShowToggles();
  UpdateLanguage();
  if (TestGroup) {
    // Either the user id or the device id on the list is enough. Without a DataController the test
    // tools are hidden.
    const bool tester = hub && (hub->deviceIdData.CheckDeviceId(hub->GetGameData().userID) ||
                                hub->deviceIdData.CheckDeviceId(engine::Application::deviceUniqueIdentifier()));
    TestGroup->SetActive(tester);
  }
}

void SettingPanelController::OnHide() {
  // A second press while the panel is already closing must not start another close.
  if (isClosing()) return;
  ClosePanel(settingPanel.get(), HideDelay);
}

void SettingPanelController::ShowToggles() {
  // Without the audio controller the icons keep the sprites they have.
  if (!audioController) return;
  Show(musicIcon, audioController->Music(), musicIconOn, musicIconOff);
  Show(sfxIcon, audioController->SFX(), sfxIconOn, sfxIconOff);
  Show(vibrationIcon, audioController->Vibration(), vibrationIconOn, vibrationIconOff);
}

void SettingPanelController::UpdateLanguage() {
  // LanguagesPanel::Choose writes this preference and then calls here. Until a language has been
  // chosen the label shows "EN".
  const std::string code = engine::Prefs::GetString("language_code");
  if (textLanguage) textLanguage->text = code.empty() ? "EN" : code;
}

void SettingPanelController::ChangeMusic() {
  if (!audioController) return;
  // Inverts the value the controller reports, then redraws from the controller, so the icon
  // follows the state it really holds. The sound and vibration switches work the same way.
  audioController->SetMusic(!audioController->Music());
  ShowToggles();
}

void SettingPanelController::ChangeSfx() {
  if (!audioController) return;
  audioController->SetSFX(!audioController->SFX());
  ShowToggles();
}

void SettingPanelController::ChangeVibration() {
  if (!audioController) return;
  audioController->SetVibration(!audioController->Vibration());
  ShowToggles();
}

void SettingPanelController::OnClickLanguageBtn() {
  if (languagesPanel) languagesPanel->OnShow(engine::SceneNode(gameObject()->parent()));
}

// The copy becomes a sibling of the settings object, so hiding the settings does not hide it.
// Callers that use the result must check for null.
engine::Object* SettingPanelController::SpawnBeside(const engine::Ref<engine::Object>& panelTemplate, const char* what) {
  if (!panelTemplate) {
    engine::Log::Warning(std::string("Settings: no ") + what + " to open");
    return nullptr;
  }
  engine::Object* copy = engine::Object::Instantiate(panelTemplate.get(), gameObject()->parent());
  copy->SetActive(true);
  return copy;
}

void SettingPanelController::NoInternet() {
  engine::Object* notice = SpawnBeside(noInternetPanel, "no-internet notice");
  if (!notice) return;
  // The notice is handed to the UI controller by its own call rather than pushed like an ordinary
  // view.
  if (UIController* stack = UIController::Instance()) stack->SetUINoInternet(notice->GetComponent<UIView>());
}

void SettingPanelController::OnLoginClick() {
  // Checked before anything is written, so a press while offline leaves the account status
  // untouched.
  if (!engine::Application::internetReachable()) return NoInternet();
  // Written before the login starts, so that it cannot overwrite a status set in the course of the
  // login.
  engine::Prefs::SetInt("account_status_changed", -1);
  if (DatabaseController* db = DatabaseController::Instance()) db->LoginWithFaceBook();
}

void SettingPanelController::OnClickSaveProcess() {
  if (!engine::Application::internetReachable()) return NoInternet();
  SpawnBeside(cloudSavePanel, "cloud-save panel");
}

// Logs out first, then swaps the two login buttons and loads the main menu again. The loading
// coroutine is started on the SceneController, not on this view.
void SettingPanelController::OnClickLogOut() {
  if (DatabaseController* db = DatabaseController::Instance()) db->LogOutFacebook();
  if (BtnFBLogin) BtnFBLogin->SetActive(true);
  if (BtnFBLogged) BtnFBLogged->SetActive(false);
  // Not saved: the record that stays on the device is the guest's.
  if (SceneController* scenes = SceneController::Instance()) scenes->StartCoroutine(scenes->_LoadScene("MainMenu"));
}

void SettingPanelController::OnClickDelete() { SpawnBeside(deleteAccountPanel, "delete-account confirmation"); }

void SettingPanelController::OnClickRateUs() {
  // The linked popup is preferred, and the scene is searched only when there is none. Passing true
  // opens it even after five stars were stored.
  if (rateUsPanel) rateUsPanel->Spawn(gameObject()->parent(), true);
  else RateUsController::SpawnInScene(gameObject()->parent(), true);
}

void SettingPanelController::OnClickContactUs() {
  DataController* hub = DataController::Instance();
  const std::string user = hub ? hub->GetGameData().userID : std::string();
  // Subject and body are passed already encoded, while Compose encodes each detail. With user "7"
  // and device "abc" the subject continues "7_abc_" and so on; without a DataController it starts
  // with the separator, as the id is empty.
  engine::Application::OpenURL(maillink::Compose(
      "Tolvenari%20Feedback_id_",
      {user, engine::Application::deviceUniqueIdentifier(), engine::Settings::GetString("device_model", "Desktop"),
       engine::Application::version(), APIController::TypeUser()},
      "_", "Your%20feedback%20here:"));
}

void SettingPanelController::OnClickNewVersion() {
  engine::Application::OpenURL(engine::Settings::GetString("store_url"));
}

void SettingPanelController::OnClickGiftCodeBtn() {
  // Placed beside the settings, so the copy stays visible when the settings panel is switched off
  // next.
  SpawnBeside(GiftCodePanel, "gift-code panel");
  // The settings step aside at once, without their closing animation.
  if (settingPanel) settingPanel->SetActive(false);
  // OnHide is bypassed here, so the view has to be taken off the stack by hand.
  if (UIController* stack = UIController::Instance()) stack->PopUiOutStack(this);
}

void SettingPanelController::OnClickClearAllData() {
  if (DataController* hub = DataController::Instance()) hub->ResetAllData();
}

void SettingPanelController::CheatRuby1() {
  if (DataController* hub = DataController::Instance()) hub->CheatRuby();
}

void SettingPanelController::RemoveRuby() {
  if (DataController* hub = DataController::Instance()) hub->RemoveRuby();
}

void SettingPanelController::PlayAnyLevel() {
  // A missing input field counts the same as text that is not a number: no value, and the request
  // is refused below.
  const std::optional<int> chapter = ChapterInf ? WholeNumber(ChapterInf->text) : std::nullopt;
  const std::optional<int> level = LevelInf ? WholeNumber(LevelInf->text) : std::nullopt;
  DataController* hub = DataController::Instance();
  LevelDataController* levels = LevelDataController::Instance();
  SceneController* scenes = SceneController::Instance();
  // Every step is checked before anything changes, so that a refusal leaves the menu as it was.
  std::optional<std::string> scene;
  if (chapter && level && hub) scene = hub->GetGamePlayScene(*chapter);
  // The level must have data under its key; chapter 1 and level 15 are looked up as "level_1_15".
  const bool known = chapter && level &&
                     FirebaseServiceController::GetLevelData("level_" + std::to_string(*chapter) + "_" +
                                                             std::to_string(*level))
                         .has_value();
  // The order matters: scene is tested before it is dereferenced for SceneExists. A set scene also
  // implies that hub is not null, which the lines after this check rely on.
  if (!scene || !known || !engine::SceneManager::SceneExists(*scene) || !levels || !scenes) {
    engine::Log::Warning("Can't Parse");
    return;
  }
  // The level, the chapter and the cleared passed level are all set before the scene change, so
  // the gameplay scene starts with them in place.
  levels->LoadLevel(*chapter, *level);
  hub->currentChapter = *chapter;
  levels->ClearPassedLevel();
  scenes->LoadScene(*scene, true);
}

void SettingPanelController::ResetFlashSale() {
  // Resets the two stored values only; nothing in this panel is redrawn.
  engine::Prefs::SetFloat("fs_waittime", 0);
  engine::Prefs::SetFloat("FLASH_SALE", 0);
}
