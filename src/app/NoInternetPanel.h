// The no-internet popup of the sign-in buttons. It enters the back-key stack
// when shown and leaves it when closed, so its close pops its own entry.
#pragma once
#include "ui/UIView.h"

class NoInternetPanel : public UIView {
 public:
  TV_BEHAVIOUR(NoInternetPanel, UIView)

  void Start() override { OpenPanel(gameObject()); }
  void OnClickClose() { OnHide(); }
  void OnHide() override;
};
