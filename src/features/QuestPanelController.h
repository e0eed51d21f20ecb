// The quest panel of the main menu and its rows. The panel is a copy of its
// template under the menu's camera canvas, made each time the quest button
// opens it and destroyed when it closes; the back key leaves it alone. It
// shows the time left of the set, the quests claimed out of three and the
// set's gift, which can be taken once every active quest is claimed.
//
// A row shows one active quest: its texts and bar, and one of four controls:
// the tick once claimed, else the claim button once complete, else a refresh
// for a rewarded video when one is offered, else a refresh for rubies.
#pragma once
#include <string>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "ui/UIView.h"

class Quest;

class QuestElementController : public engine::Behaviour {
 public:
  // Rubies the refresh costs, and the fewest that let it be paid.
  static constexpr int RefreshPrice = 5;
  static constexpr int RefreshRubiesNeeded = 6;
  static constexpr double RewardDelay = 0.1;

  std::string adsName = "default";
  int questIndex = 0;
  engine::Ref<engine::Text> tittle;
  engine::Ref<engine::Text> description;
  engine::Ref<engine::Text> progressText;
  engine::Ref<engine::Text> rewardText;
  engine::Ref<engine::RectTransform> progressBar;
  engine::Ref<engine::Object> claimBtn;
  engine::Ref<engine::Object> adsRefreshBtn;
  engine::Ref<engine::Object> rubyRefreshBtn;
  engine::Ref<engine::Object> tickIcon;
  // The bar's full width: its width when the row first updates.
  float originProgressWidth = 0;
  TV_BEHAVIOUR(QuestElementController, engine::Behaviour, adsName, questIndex, tittle, description, progressText,
               rewardText, progressBar, claimBtn, adsRefreshBtn, rubyRefreshBtn, tickIcon, originProgressWidth)

  void Start() override;
  // Texts, bar and the one control of the row's quest; a row without an
  // active quest hides.
  void UpdateElementDetail();
  void OnClickClaim();
  void OnClickAdsRefresh();
  void OnClickRubyRefresh();
  void OnEarnReward();
  void OnCloseAds() {}

 private:
  Quest* RowQuest() const;
  engine::Routine RenewAfterVideo();
  void UpdatePanel();
  bool widthTaken_ = false;
};

class QuestPanelController : public UIView {
 public:
  static constexpr float HideDelay = 0.2f;
  static constexpr int kQuestsPerSet = 3;

  engine::Ref<engine::Text> questTittle;
  engine::Ref<engine::Text> countDownText;
  engine::Ref<engine::Text> questProgressText;
  engine::Ref<engine::Object> claimBtn;
  engine::Ref<engine::Object> tick;
  engine::Ref<engine::Object> guideText;
  engine::Ref<engine::RectTransform> progressMask;
  engine::Ref<engine::SkeletonAnimation> giftBox;
  TV_BEHAVIOUR(QuestPanelController, UIView, questTittle, countDownText, questProgressText, claimBtn, tick, guideText,
               progressMask, giftBox)

  // Scaled time of the last countdown refresh, the stored draw stamp, the
  // mask's full width.
  float timeStamp = 0;
  float questTimeStamp = 0;
  float maskOriginWidth = 0;

  void Start() override;
  void Update() override;
  void UpdatePanelDisplay();
  // The gift: once per opening, and only while it is offered.
  void OnClickClaim();
  void OnClickClose();
  void OnHide() override { OnClickClose(); }
  // "12h 5m 3s"; hours are not folded into days, and a time past the end reads negative.
  static std::string CountDownText(double remaining);

 private:
  bool GiftOffered() const;
};
