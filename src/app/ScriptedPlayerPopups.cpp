// The scripted player before the menu's popups: the buy-energy popup is
// answered with a refill when the rubies reach, else with the video, else
// closed; the rate-us popup gets five stars and continue.
#include <string>

#include "app/ScriptedPlayer.h"
#include "app/ScriptedPlayerRules.h"
#include "data/DataController.h"
#include "engine/Json.h"
#include "engine/ui/Button.h"
#include "features/EnergyPanelController.h"
#include "features/RateUsController.h"

namespace {

bool Offered(const engine::Ref<engine::Button>& button) {
  return button && button->interactable && autoplay::InPlay(button.get());
}

}  // namespace

engine::Object* ScriptedPlayer::ButtonWithArg(std::string_view method, int arg) {
  engine::Button* button = autoplay::FirstShown(autoplay::ButtonsBoundTo(method), [&](const engine::Button& b) {
    for (const auto& binding : b.onClick.bindings)
      if (binding.method == method && binding.arg && binding.arg->is_number_integer() &&
          binding.arg->get<int>() == arg)
        return true;
    return false;
  });
  return button ? button->gameObject() : nullptr;
}

bool ScriptedPlayer::ActOnMenuPopups() {
  for (EnergyPanelController* popup : engine::Object::FindObjectsOfType<EnergyPanelController>()) {
    if (!autoplay::InPlay(popup) || popup->isClosing()) continue;
    const DataController* hub = DataController::Instance();
    engine::Object* target = nullptr;
    std::string why;
    if (hub && hub->Ruby() >= EnergyPanelController::RefillPrice && Offered(popup->refillBtn)) {
      target = popup->refillBtn->gameObject();
      why = "refills the energy with " + std::to_string(hub->Ruby()) + " rubies";
    } else if (Offered(popup->videoRewardBtn)) {
      target = popup->videoRewardBtn->gameObject();
      why = "watches a video for a point of energy";
    } else if (popup->videoRewardBtn && popup->videoRewardBtn->gameObject()->activeInHierarchy() &&
               Resting(popup->videoRewardBtn->gameObject())) {
      // The video just asked for: its reward closes the popup. One that never
      // came leaves both buttons off, and the popup is closed below.
      return false;
    } else {
      target = ButtonFor({"EnergyPanelController.OnHide"});
      why = "closes the buy-energy popup: no rubies and no video";
    }
    if (!target || Resting(target)) return false;
    Tap(target, why);
    return true;
  }
  for (RateUsController* rate : engine::Object::FindObjectsOfType<RateUsController>()) {
    if (!rate->RateusPanel || !rate->RateusPanel->activeInHierarchy()) continue;
    engine::Object* target = rate->currentStar == 5 ? ButtonFor({"RateUsController.OnClickContinue"})
                                                    : ButtonWithArg("RateUsController.OnClickStar", 5);
    if (!target || Resting(target)) return false;
    Tap(target, rate->currentStar == 5 ? "goes on after rating" : "rates five stars");
    return true;
  }
  // The booster suggestion before a level: it plays on without the booster.
  if (engine::Object* play = ButtonFor({"ItemHelperController.OnClickContinue"}); play && !Resting(play)) {
    Tap(play, "plays on without the suggested booster");
    return true;
  }
  return false;
}
