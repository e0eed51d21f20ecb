// The continue offer of an item the player owns: use one (20 s, 3 customers
// or a second chance) and play on, or close and let the level end.
#pragma once
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/ui/Graphic.h"
#include "ui/UIView.h"

class UseItemPanel : public UIView {
 public:
  std::string popUpClip;
  engine::Ref<engine::Text> tittle;
  engine::Ref<engine::Text> itemQuantity;
  engine::Ref<engine::Text> reasonText;
  engine::Ref<engine::Image> itemIcon;
  std::vector<std::string> itemSprites;
  int itemId = 0;
  TV_BEHAVIOUR(UseItemPanel, UIView, popUpClip, tittle, itemQuantity, reasonText, itemIcon, itemSprites, itemId)

  static constexpr float HideDelay = 0.2f;

  // Set by the first use or close: the panel has given its answer.
  bool isTouch = false;

  void Init(int item);
  void OnClickUseItem();
  void OnClickClose();
  void OnHide() override { OnClickClose(); }
};
