// The panel of a lost level: the objective reached (in red when missed) and
// the condition, kept or broken, with the choice between replaying for one
// energy and going back to the main menu to upgrade.
#pragma once
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Graphic.h"
#include "features/EnergyPanelController.h"
#include "ui/UIView.h"

class LosePanelController : public UIView {
 public:
  engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
  engine::Ref<engine::Object> endPanelFrame;
  std::vector<std::string> objectiveSprites;  // by objective type - 1
  std::vector<std::string> conditionSprites;  // by condition type - 1
  std::vector<std::string> tickSprites;       // 0: condition broken, 1: kept
  engine::Ref<engine::Text> objectiveProgressText;
  engine::Ref<engine::Image> objectiveIcon;
  engine::Ref<engine::Image> conditionIcon;
  engine::Ref<engine::Image> conditionTick;
  engine::Ref<EnergyPanelController> energyPanelTemplate;
  TV_BEHAVIOUR(LosePanelController, UIView, skeletonAnimation, endPanelFrame, objectiveSprites, conditionSprites,
               tickSprites, objectiveProgressText, objectiveIcon, conditionIcon, conditionTick, energyPanelTemplate)

  engine::AnimationState* skeletonState = nullptr;
  // What the end of the level reported; the panel shows the condition's part.
  bool isTargetViolate = false;
  bool isConditionViolate = false;

  // The event restaurants' lose panel adds its strip of levels and replays
  // in the event restaurant.
  virtual void Init(int objectiveType, const std::string& objectiveProgress, bool isTargetViolate,
                    bool isConditionViolate, int conditionType);
  virtual void OnClickReplay();
  void OnClickUpgrade();
  void OnHide() override { OnClickUpgrade(); }
  void DelayLoadMainmenu();

 private:
  engine::Routine Opening();
  engine::Routine LoadMainMenuLater();
};
