// A restaurant's detail panel in the main menu: its name, the level map tab
// and the ingredient and station upgrade tabs with their dots, the level-6-2
// pointer on opening and, on a close after which nothing was upgraded, a
// free-coin offer for a video. A back-key panel.
#pragma once
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Graphic.h"
#include "shop/FreeRubyPanelController.h"
#include "menu/LevelSelectorController.h"
#include "menu/UpgradeTabs.h"
#include "tutorials/MenuPointers.h"
#include "ui/UIView.h"

class DetailPanelController : public UIView {
 public:
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::Object> overlayCanvas;
  engine::Ref<engine::Text> restaurantName;
  engine::Ref<engine::Object> ingredientNotiIcon;
  engine::Ref<engine::Object> machineNotiIcon;
  engine::Ref<FreeCoinPanelController> freeCoinPanel;                  // template
  std::vector<engine::Ref<MachineUpgradeController>> machineUpgrades;  // restaurant c: element c - 1
  std::vector<engine::Ref<IngredientUpgradeController>> ingredientUpgrades;
  engine::Ref<LevelSelectorController> levelSelectorController;
  engine::Ref<engine::Object> mainMenuController;       // the menu, for its tab index
  engine::Ref<Level6_2TutorialPanel> level6_2Tutorial;  // template
  std::string popUpClip;
  engine::Ref<engine::Object> Panel;
  engine::Ref<engine::Object> btnCheat;
  TV_BEHAVIOUR(DetailPanelController, UIView, animator, overlayCanvas, restaurantName, ingredientNotiIcon,
               machineNotiIcon, freeCoinPanel, machineUpgrades, ingredientUpgrades, levelSelectorController,
               mainMenuController, level6_2Tutorial, popUpClip, Panel, btnCheat)

  static constexpr float OpenDelay = 0.1f;
  static constexpr float CloseDelay = 0.25f;
  static constexpr int Level6_2Tutorial = 62;

  engine::Ref<IngredientUpgradeController> activeIngredientUpgrade;
  engine::Ref<MachineUpgradeController> activeMachineUpgrade;
  int panelIndexCur = 1;
  bool hasShowFreeCoin = false;
  bool isOpened = false;

  IngredientUpgradeController* ActiveIngredientUpgrade() const { return activeIngredientUpgrade.get(); }
  void SetActiveIngredientUpgrade(IngredientUpgradeController* tab) { activeIngredientUpgrade = tab; }
  MachineUpgradeController* ActiveMachineUpgrade() const { return activeMachineUpgrade.get(); }
  void SetActiveMachineUpgrade(MachineUpgradeController* tab) { activeMachineUpgrade = tab; }

  // Tab 1 the level map, 2 ingredients, anything else stations.
  void OpenDetailPanel(int panelIndex);
  void OnClickLevelSelect();
  void OnClickIngredientUpgrade();
  void OnClickMachineUpgrade();
  void OnHide() override;
  void OnShow() override;
  void CheatKey();

 private:
  engine::Routine Opening(int panelIndex);
  void StartLevel6_2Pointer(int chapter);
  void CloseTabs(bool ingredient, bool machine);
  // Where a new upgrade tab goes: under the body, before its last two children.
  engine::Object* TabParent() const;
  void PlaceTab(engine::Object* tab) const;
  void OfferFreeCoins();
  void SetMenuTab(int tab) const;
  engine::Coroutine opening_;
};
