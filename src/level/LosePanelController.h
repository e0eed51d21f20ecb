// The panel that opens on a lost level: what the objective reached and which
// of the objective and the condition failed. A plain body for now: it shows
// its panel and keeps what it was given.
#pragma once
#include <string>

#include "engine/Object.h"
#include "ui/UIView.h"

class LosePanelController : public UIView {
 public:
  engine::Ref<engine::Object> panel;
  TV_BEHAVIOUR(LosePanelController, UIView, panel)

  int objectiveType = 0;
  std::string objectiveProgress;
  bool isTargetViolate = false;
  bool isConditionViolate = false;
  int conditionType = 0;
  bool opened = false;

  void Init(int objectiveType_, const std::string& objectiveProgress_, bool isTargetViolate_, bool isConditionViolate_,
            int conditionType_);
};
