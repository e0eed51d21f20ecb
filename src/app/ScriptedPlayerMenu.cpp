// The scripted player in the main menu: a win's own sequence and a key box's
// reward first, then the current restaurant, a full key box, and Play on the
// level the map selects.
#include "app/ScriptedPlayer.h"
#include "app/ScriptedPlayerRules.h"

#include <string>

#include "data/DataController.h"
#include "engine/Time.h"
#include "engine/input/Pointer.h"
#include "menu/DetailPanelController.h"
#include "menu/KeyBoxBtnController.h"
#include "menu/LevelSelectorController.h"
#include "menu/MainMenuController.h"
#include "menu/RestaurantCollection.h"
#include "ui/RewardPanelController.h"
#include "ui/UIController.h"

namespace {

// Seconds the menu is left to its opening and its popups before a tap.
constexpr double kMenuSettleSeconds = 3.0;

}  // namespace

bool ScriptedPlayer::ActInMenu() {
  auto* menu = engine::Object::FindObjectOfType<MainMenuController>();
  if (!menu || menu->isRewarding || !engine::Pointer::idle()) return false;
  // The menu's own sequence after a win comes first.
  if (menuSeen_ != menu->gameObject()) {
    menuSeen_ = menu->gameObject();
    menuSeenAt_ = engine::Time::unscaledTime();
  }
  if (engine::Time::unscaledTime() - menuSeenAt_ < kMenuSettleSeconds) return false;
  // A key on its way into its box, or a box opening, is watched to the end.
  for (KeyBoxBtnController* box : engine::Object::FindObjectsOfType<KeyBoxBtnController>())
    if (box->isCollectingKey || box->hasClickOpenBox) return false;
  // A box's reward is taken as it comes.
  if (engine::Object* claim = ButtonFor({"RewardPanelController.OnClickClaim"}); claim && !Resting(claim)) {
    Tap(claim, "takes the reward");
    return true;
  }
  if (ActOnMenuPopups()) return true;
  if (autoplay::QuestTap({[this](engine::Object* o, const std::string& why, bool) { Tap(o, why); },
                          [this](const engine::Object* o) { return Resting(o); }}))
    return true;
  if (ActOnTruck()) return true;
  // Its close opens the next section: the map is left to settle.
  for (RewardPanelController* reward : engine::Object::FindObjectsOfType<RewardPanelController>()) {
    if (reward->rewardPanel && reward->rewardPanel->activeInHierarchy()) {
      menuSeenAt_ = engine::Time::unscaledTime();
      return false;
    }
  }
  if (ActOnEventMaps()) return true;
  DetailPanelController* panel = menu->detailPanel.get();
  if (!panel) return false;
  if (!panel->isOpened) {
    // A popup of the menu's keeps the globe for itself until it closes; once
    // it has, the player goes on whatever tab the popup left behind.
    const UIController* ui = UIController::Instance();
    if (ui && ui->StackLenght() > 0) return false;
    const int chapter = ChapterToPlay();
    for (const auto& collection : menu->restaurantCollections) {
      if (!collection) continue;
      engine::Object* button = collection->GetRestaurantById(chapter);
      if (!button || !button->activeInHierarchy() || Resting(button)) continue;
      Tap(button, "opens restaurant " + std::to_string(chapter));
      return true;
    }
    return false;
  }
  // The campaign player leaves a finished restaurant for the next one open.
  if (campaign && ChapterToPlay() != DataController::Instance()->currentChapter) {
    engine::Object* close = ButtonFor({"DetailPanelController.OnHide"});
    if (!close || Resting(close)) return false;
    Tap(close, "leaves restaurant " + std::to_string(DataController::Instance()->currentChapter));
    return true;
  }
  if (campaign && ActOnUpgrades(panel)) return true;
  LevelSelectorController* map = panel->levelSelectorController.get();
  if (!map || panel->panelIndexCur != 1 || !map->currentLevelBtn || map->isScrollDirty || map->isLockUI) return false;
  // A box with every key of its section is opened before anything is played.
  for (KeyBoxBtnController* box : engine::Object::FindObjectsOfType<KeyBoxBtnController>())
    if (box->totalKeys == box->totalLevels && !box->hasClickOpenBox) {
      if (Resting(box->gameObject())) return false;
      Tap(box->gameObject(), "opens the key box");
      return true;
    }
  engine::Object* play = map->playBtn.get();
  if (!play || !play->activeInHierarchy() || Resting(play)) return false;
  Tap(play, "plays level " + std::to_string(map->currentLevelBtn->chapter) + "_" +
                std::to_string(map->currentLevelBtn->index));
  return true;
}
