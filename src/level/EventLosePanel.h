// The lose panel of an event level: the base panel with the five levels of
// the stage, and a replay that loads the event restaurant's scene.
#pragma once
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/ui/Graphic.h"
#include "level/LosePanelController.h"

class EventLosePanel : public LosePanelController {
 public:
  engine::Ref<engine::Text> countDownText;
  std::vector<engine::Ref<engine::Text>> levelsText;  // 5
  std::vector<engine::Ref<engine::Image>> levelsIcon;
  std::vector<engine::Ref<engine::Image>> ticks;
  std::vector<engine::Ref<engine::Image>> focusFrames;
  std::vector<std::string> levelIconSprites;  // 0 won, 1 next, 2 locked
  TV_BEHAVIOUR(EventLosePanel, LosePanelController, countDownText, levelsText, levelsIcon, ticks, focusFrames,
               levelIconSprites)

  void Init(int objectiveType, const std::string& objectiveProgress, bool isTargetViolate, bool isConditionViolate,
            int conditionType) override;
  void OnClickReplay() override;
};
