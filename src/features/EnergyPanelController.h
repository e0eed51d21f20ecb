// The buy-energy popup: a refill to five points for 40 rubies, or one point
// for a rewarded video when one is ready and the placement's pacing allows
// it. Opened by the menu's energy counter (with a callback that flies the new
// points in) and by the lose panels' replay (without one). Short of rubies,
// the menu's shop opens on its ruby tab, or in a level the level's ruby popup;
// the energy popup stays open. Several may be open at once.
#pragma once
#include <functional>
#include <string>

#include "engine/Object.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "ui/UIView.h"

class EnergyPanelController : public UIView {
 public:
  static constexpr int RefillPrice = 40;
  static constexpr float HideDelay = 0.1f;

  std::string adsName;
  std::string popUpClip;
  engine::Ref<engine::Button> videoRewardBtn;
  engine::Ref<engine::Button> refillBtn;
  engine::Ref<engine::Animator> buyEnergyAnim;
  // The level's ruby popup, for an opening without a callback.
  engine::Ref<engine::Object> endgameRubyPanelTemplate;
  TV_BEHAVIOUR(EnergyPanelController, UIView, adsName, popUpClip, videoRewardBtn, refillBtn, buyEnergyAnim,
               endgameRubyPanelTemplate)

  // Run after a refill or a video point; empty when a lose panel opened it.
  std::function<void()> onBuyCompleted;

  // Called on the template: a copy under parent, on the back-key stack.
  EnergyPanelController* Spawn(engine::SceneNode parent, std::function<void()> onBuyCallback);
  void OnClickBuyEnergy();
  void OnClickShowVideo();
  void OnEarnReward();
  void OnCloseAds() {}
  void DelayRewardPlayer();
  void OnHide() override;
  void DelayClosePanel();

 private:
  // The buttons as the player finds them when the popup opens.
  void Setup();
  void Completed();
};
