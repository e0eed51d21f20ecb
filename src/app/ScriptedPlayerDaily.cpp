// The scripted player and the daily popups of the menu: it claims the day of
// the daily reward, closes the daily offer without buying or watching, and
// closes the seasonal panel, so that play goes on.
#include "app/ScriptedPlayer.h"

#include "app/ScriptedPlayerRules.h"
#include "engine/Object.h"
#include "shop/ChristmasEventController.h"
#include "shop/DailyOfferController.h"
#include "shop/DailyRewardController.h"

bool ScriptedPlayer::ActOnDaily() {
  engine::Object* target = nullptr;
  std::string why;
  for (DailyRewardController* panel : engine::Object::FindObjectsOfType<DailyRewardController>()) {
    if (!autoplay::InPlay(panel) || panel->isClosing()) continue;
    for (DailyBtnController* day : panel->gameObject()->GetComponentsInChildren<DailyBtnController>())
      if (day->canClamed) {
        target = day->gameObject();
        why = "claims day " + std::to_string(day->date) + " of the daily reward";
      }
    if (!target) {
      target = ButtonFor({"DailyRewardController.OnHide"});
      why = "closes the daily reward: nothing to claim";
    }
    break;
  }
  if (!target)
    for (DailyOfferPanelController* panel : engine::Object::FindObjectsOfType<DailyOfferPanelController>())
      if (autoplay::InPlay(panel) && !panel->isClosing()) {
        target = ButtonFor({"DailyOfferPanelController.OnHide"});
        why = "closes the daily offer";
      }
  if (!target)
    for (ChristmasEventController* season : engine::Object::FindObjectsOfType<ChristmasEventController>())
      if (season->eventPanel && season->eventPanel->activeInHierarchy() && !season->isClosing()) {
        target = ButtonFor({"ChristmasEventController.OnClickClose"});
        why = "closes the seasonal packs";
      }
  if (!target || Resting(target)) return false;
  Tap(target, why);
  return true;
}
