// The delete-account confirmation the settings panel opens. Yes stays on
// screen until the account is gone and the scene changes. The back key leaves
// it alone.
#pragma once
#include "ui/UIView.h"

class ClearAllDataController : public UIView {
 public:
  TV_BEHAVIOUR(ClearAllDataController, UIView)

  static constexpr float HideDelay = 0.4f;

  void Start() override;
  void OnClickYes();
  void OnClickNo();

 private:
  bool asked_ = false;
};
