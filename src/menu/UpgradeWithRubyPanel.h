// The menu's offer to pay an upgrade's missing gold in rubies, at 20 gold a
// ruby (at least one): it shows the gold in hand against the price and the
// rubies asked; paying spends the rubies and all the gold in hand and runs the
// upgrade it was opened for, once per opening; short of rubies it sends the
// player to the shop's ruby tab and stays open. One in the "MainMenu" scene.
#pragma once
#include <functional>
#include <string>

#include "engine/Object.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Graphic.h"
#include "ui/UIView.h"

class UpgradeWithRubyPanel : public UIView {
 public:
  static constexpr int GoldPerRuby = 20;
  static constexpr int ShopRubyTab = 3;
  static constexpr float HideDelay = 0.25f;

  int upgradeGold = 0;
  int ruby = 0;
  std::function<void()> aUpgradeUsingRuby;
  engine::Ref<engine::Object> panel;
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::Text> goldAmount;
  engine::Ref<engine::Text> rubyAmount;
  std::string popUpClip;
  std::string upgradeDestination;
  TV_BEHAVIOUR(UpgradeWithRubyPanel, UIView, upgradeGold, ruby, panel, anim, goldAmount, rubyAmount, popUpClip,
               upgradeDestination)

  // Opens the offer for a price of `price` gold; `callback` is the upgrade.
  void Init(int price, std::function<void()> callback, const std::string& upgradeDes);
  void OnClickUpgrade();
  void OnHide() override;

  // The rubies asked when `gold` is in hand for a price of `price`.
  static int RubiesFor(int price, int gold);
};
