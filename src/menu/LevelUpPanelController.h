// A new player level and its rubies. Its template ships with the menu; no
// screen of the game opens it. It is not on the back-key stack.
#pragma once
#include <string>

#include "engine/Object.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Graphic.h"
#include "features/RateUsController.h"
#include "ui/UIView.h"

class LevelUpPanelController : public UIView {
 public:
  std::string popUpClip;
  engine::Ref<engine::Text> levelText;
  engine::Ref<engine::Text> rewardText;
  engine::Ref<engine::Object> gemProp;
  engine::Ref<engine::Object> tapEffect;
  engine::Ref<engine::Animator> anim;
  engine::Ref<RateUsController> rateUsTemplate;
  int rewards = 0;
  TV_BEHAVIOUR(LevelUpPanelController, UIView, popUpClip, levelText, rewardText, gemProp, tapEffect, anim,
               rateUsTemplate, rewards)

  // A copy of this panel under `parent`, initialised.
  LevelUpPanelController* Spawn(int level, int rewards, engine::Object* parent);
  void Init(int level, int rewards);
  // Pays once per panel; the panel stays open.
  void OnClickClaim();
  // Closes the panel: after the delay, the rate-us popup at player level 3,
  // otherwise the menu's panels.
  void DelayDeactive();

  static constexpr float HideDelay = 1;
};
