// The pause panel of a level: the back key, the pause button and leaving the
// application open it over the frozen level. A plain body for now: it freezes
// the game and shows its panel.
#pragma once
#include "engine/Object.h"
#include "ui/UIView.h"

class PausePanelController : public UIView {
 public:
  engine::Ref<engine::Object> panel;
  TV_BEHAVIOUR(PausePanelController, UIView, panel)

  void Init();
  // The interstitial advertisement that may come with the pause; none yet.
  void ShowInterstitialPause() {}
  // Closes the panel and lets the level run again.
  void OnClickContinue();
  void OnHide() override { OnClickContinue(); }
};
