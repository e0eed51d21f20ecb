// The continue offer with a choice: use an owned item (or buy one for 40
// rubies and use it at once) for the full effect, or watch a rewarded video
// for the smaller one. A video closed before its reward leaves the panel open.
#pragma once
#include <string>
#include <vector>

#include "data/SimpleEvent.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "level/GamePlayBuyRuby.h"
#include "ui/UIView.h"

class EndGameItemPanel;

class BuyOrWatchAdsItemPanel : public UIView {
 public:
  std::string adsName;
  int itemId = 0;
  std::string popUpClip;
  engine::Ref<GamePlayBuyRuby> endgameRubyPanelTemplate;
  engine::Ref<engine::Image> itemIcon;
  engine::Ref<engine::Image> itemIconAds;
  std::vector<std::string> itemSprites;
  std::vector<std::string> itemAdsSprites;
  engine::Ref<engine::Text> rubyText;
  engine::Ref<engine::Text> descriptionText;
  engine::Ref<engine::Text> descriptionAdsText;
  engine::Ref<engine::Text> conditionTitleText;
  engine::Ref<engine::Text> itemQuantityText;
  engine::Ref<engine::Text> reasonText;
  engine::Ref<engine::Button> videoRewardBtn;
  engine::Ref<engine::Button> buyItemBtn;
  engine::Ref<engine::Button> useItemBtn;
  TV_BEHAVIOUR(BuyOrWatchAdsItemPanel, UIView, adsName, itemId, popUpClip, endgameRubyPanelTemplate, itemIcon,
               itemIconAds, itemSprites, itemAdsSprites, rubyText, descriptionText, descriptionAdsText,
               conditionTitleText, itemQuantityText, reasonText, videoRewardBtn, buyItemBtn, useItemBtn)

  static constexpr int RubyPrice = 40;
  static constexpr float HideDelay = 0.2f;

  // The video's reward callback came; the close callback applies it.
  bool isWatchedAds = false;

  void Init(int item);
  void Start() override;
  void OnDestroy() override;

  void OnClickBuyAndUseItem();
  // The use button, and the end of a purchase.
  void UseItem();
  void OnClickWatchAds();
  void OnEarnReward();
  void OnCloseAds();
  void OnClickBuyRuby();
  void OnClickClose();
  void OnHide() override { OnClickClose(); }

 private:
  void UseOwned();
  void ShowRuby();
  SimpleEvent::Token rubyListener_ = 0;
};
