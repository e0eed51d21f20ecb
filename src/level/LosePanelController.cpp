#include "level/LosePanelController.h"

TV_REGISTER_BEHAVIOUR(LosePanelController);

void LosePanelController::Init(int objectiveType_, const std::string& objectiveProgress_, bool isTargetViolate_,
                               bool isConditionViolate_, int conditionType_) {
  objectiveType = objectiveType_;
  objectiveProgress = objectiveProgress_;
  isTargetViolate = isTargetViolate_;
  isConditionViolate = isConditionViolate_;
  conditionType = conditionType_;
  opened = true;
  OpenPanel(panel.get());
}
