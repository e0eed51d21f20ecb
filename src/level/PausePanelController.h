// The pause panel over a level: it freezes the game, lets the player arm
// more boosters for the rest of the attempt, and goes on or quits the level
// (after a confirming page). It stays in the scene and is shown again at each
// pause.
#pragma once
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Graphic.h"
#include "level/GamePlayBuyItemPanelController.h"
#include "ui/UIView.h"

class PausePanelController : public UIView {
 public:
  std::string popUpClip;
  engine::Ref<engine::Object> pausePanel;
  engine::Ref<engine::Object> quitPanel;
  engine::Ref<GamePlayBuyItemPanelController> buyItemPanelController;
  engine::Ref<engine::Text> message;
  engine::Ref<engine::Animator> pauseAnim;
  engine::Ref<engine::Animator> quitAnim;
  TV_BEHAVIOUR(PausePanelController, UIView, popUpClip, pausePanel, quitPanel, buyItemPanelController, message,
               pauseAnim, quitAnim)

  static constexpr float HideDelay = 0.2f;

  // Boosters toggled on in this opening, in toggle order.
  std::vector<int> activeItems;

  void Init();
  void InitWithoutAds() { Init(); }
  // The pause pacing's interstitial; the pause button's alone.
  void ShowInterstitialPause();
  void OnClickContinue();
  void OnHide() override { OnClickContinue(); }
  void OnClickExit();
  void OnClickQuit();
  void OnClickOpenBuyItemPanel(int itemId);
  void AddItem(int itemId) { activeItems.push_back(itemId); }
  void RemoveItem(int itemId);
  static void SetIsFirstWinState(const std::string& levelState);
};
