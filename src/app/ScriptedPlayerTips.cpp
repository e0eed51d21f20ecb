// The scripted player and the gameplay tips: it reads each tip popup and taps
// it as a person would (the hearts popup twice, the burned-food popup with two
// quick taps on the station). While the Play pointer waits to show, it waits
// with it, and then taps the pointer rather than the Play button.
#include <string>

#include "app/ScriptedPlayer.h"
#include "app/ScriptedPlayerRules.h"
#include "engine/Object.h"
#include "tutorials/TipPanels.h"

namespace {

// The tap handlers of the popups that close (or step) on a tap of their shade.
autoplay::BoundButtons tipButtons = {
    "ConditionTutorialPanelController.OnClick", "ConditionViolatePanelController.OnClick",
    "CommonFoodTutorialPanel.OnClick",          "CommonFoodTutorialPanel.OnClickLong",
    "WaterFoodTutorialPanel.OnClick",           "HeartTutorialPanel.OnClick",
};

}  // namespace

bool ScriptedPlayer::ActOnTips() {
  for (PlayBtnTutorialPanel* pointer : autoplay::InPlayOfType<PlayBtnTutorialPanel>()) {
    if (!pointer->shown()) return true;  // its 3 s are not up yet
    engine::Object* focus = ButtonFor({"PlayBtnTutorialPanel.OnClick"});
    if (!focus || Resting(focus)) return true;
    Tap(focus, "follows the Play pointer");
    return true;
  }
  for (FoodTossTutorialPanel* toss : autoplay::InPlayOfType<FoodTossTutorialPanel>()) {
    engine::Object* focus = toss->focusBtn.get();
    if (!focus || Resting(focus)) return true;
    Tap(focus, "throws the burned food away, as the tip shows", true);
    return true;
  }
  engine::Object* close = tipButtons.First();
  if (!close) return false;
  if (!Resting(close)) Tap(close, "reads the tip and goes on");
  return true;
}
