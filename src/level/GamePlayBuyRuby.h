// The ruby shop of a level, opened when rubies run short in a booster or
// continue panel: the packs for the player's payer class, or the class's
// ruby panel with a way to the full shop when the remote flag asks for it.
// The packs and their purchases are the shop's own objects.
#pragma once
#include <vector>

#include "engine/Object.h"
#include "ui/UIView.h"

class GamePlayBuyRuby : public UIView {
 public:
  std::vector<engine::Ref<engine::Object>> firstPacks;
  std::vector<engine::Ref<engine::Object>> secondPacks;
  engine::Ref<engine::Object> ShopFull;
  std::vector<engine::Ref<engine::Object>> rubyPanelTemplates;
  TV_BEHAVIOUR(GamePlayBuyRuby, UIView, firstPacks, secondPacks, ShopFull, rubyPanelTemplates)

  int playerClassLevel = 0;

  void Start() override;
  void OnClickMoreShop();
  void OnHide() override;
};
