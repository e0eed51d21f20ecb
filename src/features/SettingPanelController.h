// The settings panel. Not built yet: its openings are noted.
#pragma once
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "ui/UIView.h"

class SettingPanelController : public UIView {
 public:
  TV_BEHAVIOUR(SettingPanelController, UIView)

  void OnShow() override;
  void OnClickRateUs();
};
