// The panel that opens on a won level with its gold and experience. A plain
// body for now: it shows its panel and keeps what it was given.
#pragma once
#include "engine/Object.h"
#include "ui/UIView.h"

class WinPanelController : public UIView {
 public:
  engine::Ref<engine::Object> panel;
  TV_BEHAVIOUR(WinPanelController, UIView, panel)

  int gold = 0;
  int experience = 0;
  bool opened = false;

  // The event restaurants' win panel answers with its own.
  virtual void Init(int goldReward, int experienceReward);
};
