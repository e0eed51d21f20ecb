// The two popups that offer currency for a rewarded video: free coins (opened
// by the restaurant detail panel with its amount) and free rubies (opened by
// the menu's shop when it closes on the ruby tab, 3 to 5 rubies). A watched
// video closes the popup and pays through the shared reward popup.
#pragma once
#include <string>

#include "engine/Object.h"
#include "ui/UIView.h"

class VideoRewardPopup : public UIView {
 public:
  static constexpr float CloseSeconds = 0.2f;

  std::string popUpClip;
  std::string adsName;  // the placement, set in the template
  engine::Ref<engine::Object> videoRewardBtn;
  TV_BEHAVIOUR(VideoRewardPopup, UIView, popUpClip, adsName, videoRewardBtn)

  void OnClickClaim();
  void OnHide() override;

 protected:
  void Open();
  virtual int Gold() const { return 0; }
  virtual int Rubies() const { return 0; }

 private:
  void OnEarned();
};

class FreeCoinPanelController : public VideoRewardPopup {
 public:
  int rewardGoldAmount = 0;
  TV_BEHAVIOUR(FreeCoinPanelController, VideoRewardPopup, rewardGoldAmount)

  void Init(int rewardAmount);

 protected:
  int Gold() const override { return rewardGoldAmount; }
};

class FreeRubyPanelController : public VideoRewardPopup {
 public:
  int rewardRubyAmount = 0;
  TV_BEHAVIOUR(FreeRubyPanelController, VideoRewardPopup, rewardRubyAmount)

  void Init();

 protected:
  int Rubies() const override { return rewardRubyAmount; }
};
