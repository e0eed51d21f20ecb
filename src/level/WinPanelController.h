// The panel of a won level: the gold reward (with the key card when this win
// earns the restaurant's key), the offer to double the gold for a rewarded
// video, and the way back to the main menu, with an interstitial where the
// pacing allows and no doubling video was just watched.
#pragma once
#include <string>

#include "engine/Object.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "level/ComboTextController.h"
#include "ui/UIView.h"

class GameController;

class WinPanelController : public UIView {
 public:
  std::string adsName = "x2Win";
  engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
  engine::Ref<engine::Object> endPanelFrame;
  engine::Ref<engine::Text> goldText;
  engine::Ref<engine::Text> x2CoinText;
  engine::Ref<engine::ParticleSystem> confettiBlast;
  engine::Ref<engine::ParticleSystem> confettiDrop;
  engine::Ref<engine::Button> videoRewardBtn;
  engine::Ref<engine::Button> continueBtn;
  engine::Ref<ComboTextController> goldTextTemplate;
  engine::Ref<engine::Animator> anim;
  TV_BEHAVIOUR(WinPanelController, UIView, adsName, skeletonAnimation, endPanelFrame, goldText, x2CoinText,
               confettiBlast, confettiDrop, videoRewardBtn, continueBtn, goldTextTemplate, anim)

  engine::AnimationState* skeletonState = nullptr;
  engine::Ref<GameController> gameController;

  // The event restaurants' win panel adds its own strip of levels.
  virtual void Init(int goldCollected, int xpReward);
  void OnClickContinue();
  void OnHide() override { OnClickContinue(); }
  void OnClickShowRewardedVideo();
  void OnEarnReward();
  void OnCloseAds();
  void DelayLoadMainmenu();

 private:
  engine::Routine Opening();
  engine::Routine Doubling();
  engine::Routine LoadMainMenuLater();
  bool keyCard_ = false;
  bool doubled_ = false;
};
