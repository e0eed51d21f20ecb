// The ice-cream truck: an idle producer of the ice-cream booster. Once the
// booster is unlocked a truck parks on every open zone of the globe, with a
// badge while a batch is ready; its panel shows the stock, the level, the
// countdown to the next batch, the claim and the upgrade. Rubies raise the
// truck through levels 0 to 6: bigger batches, more storage, shorter waits.
//
// The truck's clocks live in the player's record (level, the wait left as of
// a stamp); the countdown runs on real time and goes on when the panel closes,
// until the next opening, claim or upgrade restarts it or the scene ends.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Graphic.h"
#include "ui/UIView.h"

class RestaurantCollection;

class IceCreamController : public UIView {
 public:
  static constexpr int kIceCream = 102000;
  static constexpr int kClaimTutorial = 102001;
  static constexpr int kUpgradeTutorial = 102002;
  static constexpr int kTopLevel = 6;

  static constexpr int ICESCREAM_REPLENISH_TIME = 10800;
  // One entry per level: batch, storage, wait (s), the price of leaving it.
  static constexpr std::array<int, 7> ICECREAM_AMOUNT_MILESTONE = {5, 8, 11, 14, 17, 20, 23};
  static constexpr std::array<int, 7> ICECREAM_STORAGE_MILESTONE = {20, 30, 40, 50, 60, 70, 80};
  static constexpr std::array<int, 7> ICECREAM_WAITTIME_MILESTONE = {14400, 13500, 12600, 11700,
                                                                     10800, 9900,  9000};
  static constexpr std::array<int, 7> ICECREAM_UPGRADECOST_MILESTONE = {150, 200, 250, 300, 350, 400, 450};

  float timeStamp = 0;
  engine::Ref<engine::Object> IceCreamUpgradePanel;  // carries the "Appear"/"Disappear" animator
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::Object> BtnCountDown;
  engine::Ref<engine::Object> BtnClaim;
  engine::Ref<engine::Object> btnUpgrade;
  engine::Ref<engine::Object> btnMax;
  engine::Ref<engine::Text> quatityIceCream;
  engine::Ref<engine::Text> upgradeCost;
  engine::Ref<engine::Text> timeUpgrade;
  engine::Ref<engine::Text> crr_claimIce;
  engine::Ref<engine::Text> crr_storgeIce;
  engine::Ref<engine::Text> crr_timeupgrade;
  engine::Ref<engine::Text> next_claimIce;
  engine::Ref<engine::Text> next_storgeIce;
  engine::Ref<engine::Text> next_timeUpgrade;
  engine::Ref<engine::Text> claimTxt;
  std::vector<engine::Ref<engine::Object>> progressBarElement;
  std::vector<engine::Ref<engine::Object>> progressLevel;
  engine::Ref<engine::Object> iceCreamIcon;
  engine::Ref<engine::Object> EffectUpgradeIceCream;
  engine::Ref<engine::SkeletonGraphic> EffectCar;
  engine::Ref<engine::SkeletonGraphic> EffectHuman;
  engine::Ref<engine::SkeletonGraphic> machineSkeleton;
  engine::Ref<engine::Image> imgEffectLevel;
  std::vector<std::string> sprEffectLevel;
  engine::Ref<engine::Object> iceCreamClaimTemplate;
  engine::Ref<engine::Object> iceCreamUpgradeTemplate;
  std::string upgradeSfx;
  TV_BEHAVIOUR(IceCreamController, UIView, timeStamp, IceCreamUpgradePanel, animator, BtnCountDown, BtnClaim,
               btnUpgrade, btnMax, quatityIceCream, upgradeCost, timeUpgrade, crr_claimIce, crr_storgeIce,
               crr_timeupgrade, next_claimIce, next_storgeIce, next_timeUpgrade, claimTxt, progressBarElement,
               progressLevel, iceCreamIcon, EffectUpgradeIceCream, EffectCar, EffectHuman, machineSkeleton,
               imgEffectLevel, sprEffectLevel, iceCreamClaimTemplate, iceCreamUpgradeTemplate, upgradeSfx)

  // The zones of the globe, taken from the main menu at start.
  std::vector<engine::Ref<RestaurantCollection>> listRes;

  void Start() override;

  void InitIceCreamTruck();
  void ActiveIceCream();
  void OnBtnIceCreamCarClick();
  void OnSHowPanel();
  void OnBtnClaimClick();
  void OnBtnUpgradeClick();
  void OnHide() override;
  void Onmaxlevel();
  void SetTextIceCream();
  void SetProgressMileStone();
  int CalculateTimePassUnlimitedIceCream() const;

  // The stored level read into the tables' range.
  static int Level();
  // A wait as the level labels write it: 14400 s is 04h00'.
  static std::string WaitText(int seconds);

 private:
  engine::Routine DelayStart();
  engine::Routine ReplenishIceCream();
  engine::Routine RandoomIceCreamHumanAnimation();
  engine::Routine DelayInitUpgradePanel();
  engine::Routine DelayShowTutorial();

  // The countdown, the vendor loop, the claim tutorial's wait and the upgrade show.
  void StopSequences();
  void RestartCountdown();
  void CountdownTick();
  void ShowBadges(bool shown);
  void SkinTrucks(int level);
  void FinishUpgradeShow();
  void TakeZones();
  void SpawnTutorial(engine::Object* templ, const std::string& event, bool claims);

  engine::Coroutine countdown_;
  engine::Coroutine vendors_;
  engine::Coroutine tutorial_;
  engine::Coroutine upgradeShow_;
};

// A small panel that shows and hides itself; nothing opens it yet.
class IceCreamPanelController : public UIView {
 public:
  static constexpr float HideDelay = 0.2f;
  engine::Ref<engine::Animator> animator;
  TV_BEHAVIOUR(IceCreamPanelController, UIView, animator)

  void OnShow() override;
  void OnHide() override;
};
