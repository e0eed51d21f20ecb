// The buy-booster panel of a level: three of one booster for its ruby price,
// opened from the pause page for a booster the player has none of, or by the
// pudding button. Short of rubies it opens the level's ruby shop instead.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "data/SimpleEvent.h"
#include "engine/Object.h"
#include "engine/ui/Graphic.h"
#include "level/GamePlayBuyRuby.h"
#include "ui/UIView.h"

class GamePlayBuyItemPanelController : public UIView {
 public:
  int itemId = 0;
  std::string popUpClip;
  engine::Ref<GamePlayBuyRuby> endgameRubyPanelTemplate;
  engine::Ref<engine::Image> itemIcon;
  // By item: anti-overcook, double coin, instant cook, pudding, auto-serve.
  std::vector<std::string> itemSprites;
  engine::Ref<engine::Text> rubyText;
  engine::Ref<engine::Text> tittle;
  engine::Ref<engine::Text> costText;
  TV_BEHAVIOUR(GamePlayBuyItemPanelController, UIView, itemId, popUpClip, endgameRubyPanelTemplate, itemIcon,
               itemSprites, rubyText, tittle, costText)

  static constexpr int BuyAmount = 3;
  static constexpr float HideDelay = 0.2f;

  // Run once the panel has closed, after a purchase or not.
  std::function<void()> closeCallBack;
  float timeStamp = 0;

  // A copy of this template under parent, opened for the item.
  GamePlayBuyItemPanelController* Spawn(int item, engine::SceneNode parent, std::function<void()> callBack = {});
  void Init(int item);
  void Start() override;
  void OnDestroy() override;

  void OnClickBuy();
  // The same purchase as OnClickBuy: the booster is used where it is armed.
  void OnClickBuyAndUse();
  void OnClickBuyRuby();
  void OnHide() override;

 private:
  void Buy();
  void ShowRuby();
  SimpleEvent::Token rubyListener_ = 0;
};
