// The first continue offer of an item: three of it for free, once per
// player. Claiming (also with the back key) adds them and passes on to the
// use-item panel, where the player uses one.
#pragma once
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/ui/Graphic.h"
#include "ui/UIView.h"

class FreeItemPanel : public UIView {
 public:
  std::string popUpClip;
  engine::Ref<engine::Text> description;
  engine::Ref<engine::Image> itemIcon;
  std::vector<std::string> itemSprites;
  int itemId = 0;
  TV_BEHAVIOUR(FreeItemPanel, UIView, popUpClip, description, itemIcon, itemSprites, itemId)

  static constexpr int FreeAmount = 3;
  static constexpr float HideDelay = 0.2f;

  bool isTouch = false;

  void Init(int item);
  void OnClickClaimFreeItem();
  void OnHide() override { OnClickClaimFreeItem(); }
};
