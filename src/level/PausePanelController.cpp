/*
 * Runs the pause over a level, from freezing time to resuming or quitting. Init stops the clock
 * and shows the first page; boosters toggled meanwhile gather in activeItems and are not spent
 * until OnClickContinue. Exit swaps to the confirming page, and quit leaves for the main menu.
 * Both ways out must set the time scale back to 1, since Init left it at 0.
 */
#include "level/PausePanelController.h"

#include <algorithm>

#include "app/AudioController.h"
#include "app/SceneController.h"
#include "data/DataController.h"
#include "data/LevelDataController.h"
#include "engine/Event.h"
#include "engine/Time.h"
#include "level/GameController.h"
#include "level/PlayedLevel.h"
#include "platform/Services.h"
#include "services/APIController.h"
#include "services/AdsController.h"

TV_REGISTER_BEHAVIOUR(PausePanelController);
TV_REGISTER_METHOD(PausePanelController, OnClickContinue);
TV_REGISTER_METHOD(PausePanelController, OnClickExit);
TV_REGISTER_METHOD(PausePanelController, OnClickQuit);
TV_REGISTER_METHOD(PausePanelController, OnClickOpenBuyItemPanel);

namespace {
void PlayOn(const engine::Ref<engine::Animator>& animator, const char* state) {
  if (animator) animator->Play(state);
}
void Show(const engine::Ref<engine::Object>& o, bool shown) {
  if (o) o->SetActive(shown);
}
}  // namespace

void PausePanelController::Init() {
  // Paused again within the closing delay: the level stays paused (opening
  // cancels the pending close).
  engine::Time::SetTimeScale(0);
  OpenPanel(nullptr, popUpClip);
  Show(pausePanel, true);
  Show(quitPanel, false);
  const PlayedLevel level = PlayedLevel::Current();
  if (message)
    if (DataController* hub = DataController::Instance()) {
      const RestaurantData* restaurant = hub->GetRestaurantById(hub->currentChapter);
      // The stored state counts from 0: level 4 in state 0 is shown as "4-1" after the
      // restaurant's name.
      message->text = (restaurant ? restaurant->restaurantName : std::string()) + " " + std::to_string(level.id) + "-" +
                      std::to_string(level.state + 1);
    }
  // Continue leaves the list filled, so without this the next pause would spend the same boosters
  // again.
  activeItems.clear();
  PlayOn(pauseAnim, "Appear");
}

// Init does not call this, so opening the panel alone shows no ad.
void PausePanelController::ShowInterstitialPause() {
  AdsController* ads = AdsController::Instance();
  if (!ads) return;
  const PlayedLevel level = PlayedLevel::Current();
  if (ads->CanShowIntersAds(level.chapter, level.id, 0)) ads->ShowInterstitial({}, "Pause");
}

void PausePanelController::OnClickContinue() {
  if (!FirstPress()) return;
  DataController* hub = DataController::Instance();
  LevelDataController* levels = LevelDataController::Instance();
  const std::string levelName = PlayedLevel::Current().Name();
  for (int id : activeItems) {
    // Arming needs just the level data; without a hub the booster is still added, but neither
    // deducted nor logged.
    if (levels) levels->AddItem(id);
    if (!hub) continue;
    hub->UseItem(id, 1);
    // Saved per booster, right after its deduction.
    hub->SaveData(true);
    if (APIController* api = APIController::Instance()) api->LogEventUseItem(hub->GetItemName(id), levelName);
  }
  PlayOn(pauseAnim, "Disappear");
  PlayOn(quitAnim, "Disappear");
  // Opened frozen, so the delay is real time.
  ClosePanel(nullptr, HideDelay, CloseAction::Hide, [this] {
    // Time restarts here, after HideDelay, so the level stays frozen while the panel disappears.
    engine::Time::SetTimeScale(1);
    if (auto* level = engine::Object::FindObjectOfType<GameController>()) level->DisplayActiveIcon();
    Show(pausePanel, false);
    Show(quitPanel, false);
  });
}

// Does not go through FirstPress, as it only changes pages and the panel stays open.
void PausePanelController::OnClickExit() {
  Show(pausePanel, false);
  if (!popUpClip.empty())
    if (AudioController* audio = AudioController::Instance()) audio->PlaySfx(popUpClip);
  Show(quitPanel, true);
  PlayOn(quitAnim, "Appear");
}

void PausePanelController::OnClickQuit() {
  if (!FirstPress()) return;
  // This path does not run the closing callback of OnClickContinue, so it unfreezes time itself
  // before the menu loads. Boosters still waiting in activeItems are not applied.
  engine::Time::SetTimeScale(1);
  const PlayedLevel level = PlayedLevel::Current();
  if (LevelDataController* levels = LevelDataController::Instance()) levels->ConsumeItems();
  platform::Services::Analytics().LogEvent("pause_panel", {{"quit_level", int64_t{1}}});
  SetIsFirstWinState(level.TriesKey());
  if (APIController* api = APIController::Instance()) api->TrackLevel(level.Name(), "quit");
  if (SceneController* scenes = SceneController::Instance()) scenes->LoadScene("MainMenu", true);
}

void PausePanelController::OnClickOpenBuyItemPanel(int itemId) {
  if (!buyItemPanelController) return;
  buyItemPanelController->Spawn(itemId, gameObject()->parent());
}

void PausePanelController::RemoveItem(int itemId) {
  // Removes the first match; an id that is not in the list changes nothing.
  if (auto it = std::find(activeItems.begin(), activeItems.end(), itemId); it != activeItems.end())
    activeItems.erase(it);
}

void PausePanelController::SetIsFirstWinState(const std::string& levelState) {
  GameController::SetIsFirstWinState(levelState);
}
