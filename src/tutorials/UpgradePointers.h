// The one-time tutorial pointers of the upgrade tabs and the booster buttons.
// A pointer is a copy of its template laid over the menu: a mask that leaves
// one control uncovered, a hand on it, and a tap area there that forwards the
// tap to the real control.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Ref.h"

namespace engine {
class RectTransform;
}

class PlateUpgradeTutorial;

// What both station pointers share: two highlights in turn, the station's and
// then the Upgrade button's, and a free upgrade of the selected station. Each
// pointer class lists these members for the templates in its own order.
class StationUpgradePointer : public engine::Behaviour {
 public:
  engine::Ref<engine::Object> clickMachinePanel;  // step one: the station highlighted
  engine::Ref<engine::Object> upgradePanel;       // step two: Upgrade highlighted
  engine::Ref<engine::RectTransform> mask1;
  engine::Ref<engine::RectTransform> hand1;
  engine::Ref<engine::Object> mask2;  // step two's, placed by the template
  engine::Ref<engine::Object> hand2;
  float refX = 0;
  std::string popUpClip;
  engine::Vec3 upgradeBtnPos;

  // Step one's tap: the Upgrade button's highlight replaces the station's.
  void OnClickMachine();

 protected:
  // Step one's mask and hand at (refX, 160) in front, the sound played.
  void Place();
  // The analytics event under the station's id, then the tab's own upgrade
  // of its selected station, which takes no gold.
  static void UpgradeFree(int stationId);
};

// Points at the toaster and then its Upgrade; chains into the plate pointer
// when told, and otherwise gives the back key back.
class BreadMachineUpgradeTutorial : public StationUpgradePointer {
 public:
  engine::Ref<PlateUpgradeTutorial> plateUpgradeTut;  // template
  bool canSpawnPlateTut = false;
  TV_BEHAVIOUR(BreadMachineUpgradeTutorial, engine::Behaviour, clickMachinePanel, upgradePanel, mask1, hand1, mask2,
               hand2, refX, plateUpgradeTut, popUpClip, upgradeBtnPos, canSpawnPlateTut)

  static constexpr int kStation = 110;
  BreadMachineUpgradeTutorial() { refX = -280; }

  // A copy of this template under `parent`, initialised.
  BreadMachineUpgradeTutorial* Spawn(engine::Vec3 buttonPos, engine::Object* parent, bool plateFollows);
  void Init(bool canShowPlateTutorial);
  void OnClickUpgrade();
};

// Points at the plates and then their Upgrade; the station's highlight comes
// a second of real time after the pointer opens.
class PlateUpgradeTutorial : public StationUpgradePointer {
 public:
  TV_BEHAVIOUR(PlateUpgradeTutorial, engine::Behaviour, clickMachinePanel, upgradePanel, refX, upgradeBtnPos, mask1,
               hand1, mask2, hand2, popUpClip)

  static constexpr int kStation = 100;
  static constexpr float kHighlightDelay = 1;
  PlateUpgradeTutorial() { refX = -125; }

  PlateUpgradeTutorial* Spawn(engine::Vec3 buttonPos, engine::Object* parent);
  void Init();
  void OnClickUpgrade();

 private:
  engine::Routine ShowHighlight();
};

// Points at a booster button of the level-select panel; its tap runs the
// button's own handler. The template's mask takes every other tap; its first
// child is the highlight over the button, the others (hand, text) keep their
// places beside it.
class ItemSelectTutorialPanel : public engine::Behaviour {
 public:
  std::string popUpClip;
  std::vector<engine::Ref<engine::Object>> children;
  TV_BEHAVIOUR(ItemSelectTutorialPanel, engine::Behaviour, popUpClip, children)

  static constexpr float kShowDelay = 0.5f;

  std::function<void()> onClickCallback;

  // A copy under the main menu's camera canvas (or `parent` when the menu
  // has none), its highlights shown after half a second of game time. With
  // a `button`, the highlight follows that button wherever the panel puts it.
  ItemSelectTutorialPanel* Spawn(engine::Object* parent, std::function<void()> onTap,
                                 engine::Object* button = nullptr);
  void LateUpdate() override;
  void OnClick();

 private:
  engine::Routine Reveal();

  engine::Ref<engine::Object> button_;
  std::vector<engine::Vec3> offsets_;  // of each child from the highlight, as authored
};

// The shop's free-booster pointer: a tap on it buys the booster through the
// row (for free, its claim being open) and then closes the claim.
class FreeItemTutorialPanel : public engine::Behaviour {
 public:
  std::string popUpClip;
  TV_BEHAVIOUR(FreeItemTutorialPanel, engine::Behaviour, popUpClip)

  int itemId = 0;
  std::function<void()> onClickCallback;

  FreeItemTutorialPanel* Spawn(int item, engine::Object* parent, std::function<void()> clickCallBack);
  void OnClick();
};
