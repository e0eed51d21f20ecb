// The main menu's shared reward popup: shows one cell per reward (gold,
// rubies, minutes of unlimited energy, items), optionally offers to double
// everything by watching a rewarded video, and on claim grants the rewards,
// reports them, lets the menu's counters fly and saves. The popup object stays
// in the scene and is opened again by every Init.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "data/ItemsData.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "ui/RewardItemController.h"
#include "ui/UIView.h"

class RewardPanelController : public UIView {
 public:
  std::string adsName;
  engine::Ref<engine::Object> rewardPanel;  // the visible popup, with the "Appear"/"Disappear" animator
  engine::Ref<engine::Object> shopIcon;
  engine::Ref<engine::Object> topRewardLayer;
  engine::Ref<engine::Object> bottomRewardLayer;  // used from four rewards up
  engine::Ref<engine::Button> claimBtn;
  engine::Ref<engine::Button> claim1Btn;
  engine::Ref<engine::Button> videoRewardBtn;
  engine::Ref<RewardItemController> itemReward;  // the cell to copy
  engine::Ref<engine::Object> itemIconTemplate;  // flies to the shop icon, with a FlyingIcon
  std::string popUpClip;
  TV_BEHAVIOUR(RewardPanelController, UIView, adsName, rewardPanel, shopIcon, topRewardLayer, bottomRewardLayer,
               claimBtn, claim1Btn, videoRewardBtn, itemReward, itemIconTemplate, popUpClip)

  static constexpr float HideDelay = 0.2f;
  static constexpr float DoubleDelay = 0.1f;
  static constexpr int MaxFlyingIcons = 5;

  std::function<void()> onCloseCallback;
  bool canClaimReward = false;
  int multiple = 1;
  std::vector<engine::Ref<engine::Object>> goList;
  std::vector<Items> tmpItemIds;

  // Opens the popup. Amounts missing from itemAmounts count as 0; adsName is
  // the doubling video's placement.
  void Init(int goldAmount, int rubyAmount, int unlimitEnergyTime, const std::vector<int>& itemIds,
            const std::vector<int>& itemAmounts, bool canDouble, const std::string& adsName,
            std::function<void()> closeCallBack);

  // Grants (times multiple) and closes; only the first call of an opening does anything.
  void OnClickClaim();
  // Asks for the doubling video; without one ready the popup stays as it is.
  void OnClickWatchAds();
  // The video was watched: doubles and claims a moment later.
  void OnEarnReward();
  // The back key: claims if not claimed yet, else closes.
  void OnHide() override;
  // Closes without granting.
  void HidePopup();

 private:
  void BuildCells();
  // Grants every reward; returns how many were items (not currencies).
  int Grant();
  void IncreaseGold(int amount);
  void IncreaseRuby(int amount);
  void IncreaseEnergy(int minutes);
  void FlyIcons(int count);
  void HideSequence();
  engine::Routine DoubleAndClaim();
};
