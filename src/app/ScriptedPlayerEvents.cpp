// The scripted player on the event restaurants' maps. Back from an event
// level the map of its restaurant opens again by itself (or through its menu
// button): a chest preview is closed, a chest with every key in is opened
// (the menu takes its reward), and Play goes to the level the map selects.
// A map with nothing left to play is closed, and the player goes on in the
// world restaurants.
#include <string>

#include "app/ScriptedPlayer.h"
#include "app/ScriptedPlayerRules.h"
#include "data/LevelDataController.h"
#include "features/EventLevelBoxController.h"
#include "features/EventLevelSelectorController.h"
#include "features/EventRewardIntroController.h"
#include "menu/MainMenuController.h"

namespace autoplay {

EventMapLook LookAtEventMaps(const std::function<bool(const engine::Object*)>& resting) {
  EventMapLook look;
  for (EventRewardIntroController* preview : engine::Object::FindObjectsOfType<EventRewardIntroController>()) {
    look.open = true;
    if (preview->isClosing()) return look;
    for (const char* name : {"Frame/Close", "Close"})
      if (engine::Object* close = preview->gameObject()->Find(name); close && !resting(close)) {
        look.plan = Plan{close, "closes the chest preview"};
        return look;
      }
    return look;
  }
  for (EventLevelSelectorController* map : engine::Object::FindObjectsOfType<EventLevelSelectorController>()) {
    if (!map->levelSelectPanel || !map->levelSelectPanel->activeInHierarchy()) continue;
    look.open = true;
    for (EventLevelBoxController* box : engine::Object::FindObjectsOfType<EventLevelBoxController>()) {
      if (box->hasClickOpenBox) return look;
      if (box->totalKeys >= box->totalLevels && box->totalLevels > 0) {
        if (!resting(box->gameObject())) look.plan = Plan{box->gameObject(), "opens the event chest"};
        return look;
      }
    }
    if (!map->currentLevelBtn || map->isScrollDirty || map->isLockUI) return look;
    engine::Object* play = map->playBtn.get();
    if (play && play->activeInHierarchy()) {
      if (!resting(play))
        look.plan = Plan{play, "plays event level " + std::to_string(map->currentLevelBtn->chapter) + "_" +
                                   std::to_string(map->currentLevelBtn->index)};
      return look;
    }
    look.finished = true;
    return look;
  }
  return look;
}

}  // namespace autoplay

bool ScriptedPlayer::ActOnEventMaps() {
  const autoplay::EventMapLook look = autoplay::LookAtEventMaps([this](const engine::Object* o) { return Resting(o); });
  MainMenuController* menu = engine::Object::FindObjectOfType<MainMenuController>();
  if (look.plan) {
    Tap(look.plan->target, look.plan->why);
    return true;
  }
  if (look.finished) {
    engine::Object* close = ButtonFor({"EventLevelSelectorController.HidePanel"});
    if (!close || Resting(close)) return true;
    eventMapLeft_ = menu ? menu->gameObject() : nullptr;
    Tap(close, "closes the event map: nothing left to play");
    return true;
  }
  if (look.open) return true;
  // Back from an event level whose map did not open: its menu button opens it.
  const LevelDataController* levels = LevelDataController::Instance();
  if (!menu || eventMapLeft_ == menu->gameObject() || !levels || !levels->currentLevel ||
      levels->currentLevel->chapter <= 50)
    return false;
  engine::Object* open = ButtonWithArg("EventLevelSelectorController.Init", levels->currentLevel->chapter);
  if (!open || Resting(open)) return false;
  Tap(open, "opens the map of event restaurant " + std::to_string(levels->currentLevel->chapter));
  return true;
}
