// The scripted player before a tutorial: a pointer's highlight, a tutorial
// level's step panel or the ready-to-cook popup is tapped where it points,
// as a new player does; nothing else on screen is touched meanwhile.
#include <cstdint>
#include <string>
#include <vector>

#include "app/ScriptedPlayer.h"
#include "app/ScriptedPlayerRules.h"
#include "engine/World.h"

namespace autoplay {

const std::vector<TutorialTap>& TutorialTaps() {
  static const std::vector<TutorialTap> taps = {
      {"BreadMachineUpgradeTutorial.OnClickMachine", "looks at the toaster the pointer shows"},
      {"BreadMachineUpgradeTutorial.OnClickUpgrade", "takes the toaster's free upgrade"},
      {"PlateUpgradeTutorial.OnClickMachine", "looks at the plates the pointer shows"},
      {"PlateUpgradeTutorial.OnClickUpgrade", "takes the plates' free upgrade"},
      {"Level6_2TutorialPanel.OnClickLevelBtnTut", "taps the level the pointer shows"},
      {"Level6_2TutorialPanel.OnClickPlay", "taps Play where the pointer shows"},
      {"MysteryBoxTutorialPanel.OnClick", "opens the key box the pointer shows"},
      {"ItemSelectTutorialPanel.OnClick", "taps the booster the pointer shows"},
      {"FreeItemTutorialPanel.OnClick", "claims the free booster"},
      {"ToolPanelTutorial.OnClick", "opens the station upgrades the pointer shows"},
      {"ReadyDerodirTutorial.OnClickReadyTut", "reads the ready-to-cook popup"},
      {"FirstPlayTutorial.OnClickCharacterPanel", "meets the cook"},
      {"FirstPlayTutorial.OnClickOrderTut", "reads the customer's order"},
      {"FirstPlayTutorial.OnClickBreadTut", "taps the bread tray"},
      {"FirstPlayTutorial.OnClickBreadMachineTut", "taps the toaster"},
      {"FirstPlayTutorial.OnClickJamTut", "taps the jam"},
      {"FirstPlayTutorial.OnClickSandwichJameTut", "serves the jam toast"},
      {"ComboTutorialController.OnClickCharacterTut", "reads the combo's introduction"},
      {"ComboTutorialController.OnClickCoffeCup", "serves the drink"},
      {"ComboTutorialController.OnClickBread", "serves the first plate"},
      {"ComboTutorialController.OnClickBreadJam", "serves the second plate"},
      {"ComboTutorialController.OnClickComboTut", "reads how the combo works"},
      {"IceCreamTutorialController.OnClickOrderTut", "reads the order"},
      {"IceCreamTutorialController.OnClickIceCreamMachineTut", "starts the ice-cream station"},
      {"IceCreamTutorialController.OnClickIceCreamTut", "serves the ice cream"},
      {"IceCreamSelectTutorial.OnClickCharacterTut", "reads the ice-cream booster's introduction"},
      {"IceCreamSelectTutorial.OnClickUseIceCream", "gives the customer an ice cream"},
      {"IceCreamSelectTutorial.OnClickAutoTut", "reads how the ice cream works"},
      {"PuddingTutorialController.OnClickUsePudding", "uses the pudding"},
      // What a booster pointer's tap may bring up: the booster's unlock message.
      {"ItemMessagePanel.OnHide", "closes the message"},
  };
  return taps;
}

}  // namespace autoplay

bool ScriptedPlayer::ActOnPointers() {
  // Looked for at every look in every scene, though a pointer is rarely up:
  // the taps whose handlers have a button at all are listed once per tree.
  static uint64_t listedAt = 0;
  static std::vector<size_t> bound;
  const std::vector<autoplay::TutorialTap>& taps = autoplay::TutorialTaps();
  if (listedAt != engine::World::treeVersion()) {
    bound.clear();
    for (size_t i = 0; i < taps.size(); ++i)
      if (!autoplay::ButtonsBoundTo(taps[i].method).empty()) bound.push_back(i);
    listedAt = engine::World::treeVersion();
  }
  for (size_t i : bound) {
    const autoplay::TutorialTap& tap = taps[i];
    engine::Object* target = ButtonFor({tap.method});
    if (!target) continue;
    // Just tapped: give it a moment to answer rather than tapping what lies under it.
    if (Resting(target)) return true;
    Tap(target, tap.why);
    return true;
  }
  return false;
}
