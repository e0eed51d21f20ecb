// The log-out confirmation the settings panel opens. The back key leaves it
// alone.
#pragma once
#include "ui/UIView.h"

class LogOutController : public UIView {
 public:
  TV_BEHAVIOUR(LogOutController, UIView)

  static constexpr float HideDelay = 0.2f;

  void Start() override;
  void OnClickLogOut();
  void OnClickClose();
};
