// A short notice over a level or a menu, such as a locked booster's unlock
// message: it opens with its message and closes by the panel contract.
#pragma once
#include <string>

#include "engine/Object.h"
#include "engine/ui/Graphic.h"
#include "ui/UIView.h"

class ItemMessagePanel : public UIView {
 public:
  std::string popUpClip;
  engine::Ref<engine::Object> messagePage;  // with the "Appear"/"Disappear" animator
  engine::Ref<engine::Text> messageText;
  float hideDelay = 0.25f;
  TV_BEHAVIOUR(ItemMessagePanel, UIView, popUpClip, messagePage, messageText, hideDelay)

  void Show(const std::string& message);
  void OnHide() override;
};
