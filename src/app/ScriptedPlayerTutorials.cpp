// The scripted player in a tutorial level: while a step runner lives it taps
// nothing but the button of the panel the runner shows, once the panel has
// been on screen for the reaction delay; the level's own rules wait until
// the runner has ended.
#include "app/ScriptedPlayer.h"
#include "app/ScriptedPlayerRules.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "tutorials/TutorialChain.h"

namespace autoplay {

engine::Object* TutorialPanelButton(const TutorialChain& runner) {
  engine::Object* panel = runner.shownPanel();
  if (!panel || !panel->activeInHierarchy()) return nullptr;
  auto* button = panel->GetComponentInChildren<engine::Button>();
  return button && button->interactable ? button->gameObject() : nullptr;
}

}  // namespace autoplay

bool ScriptedPlayer::ActOnTutorial() {
  TutorialChain* runner = TutorialChain::Live();
  if (!runner) return false;
  engine::Object* button = autoplay::TutorialPanelButton(*runner);
  const double now = engine::Time::unscaledTime();
  if (!button) {
    tutorialPanel_ = nullptr;
    return true;
  }
  if (tutorialPanel_.get() != button) {
    tutorialPanel_ = button;
    tutorialPanelSince_ = now;
  }
  if (now - tutorialPanelSince_ < reactionDelay || Resting(button)) return true;
  Tap(button, std::string("tutorial step of ") + runner->typeName());
  return true;
}
