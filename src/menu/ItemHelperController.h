// The booster suggestion that a tap on Play may open instead of the level: it
// shows the recommended booster; Continue starts the level, Equip taps that
// booster's buttons (which arms it, or disarms it when armed already) and
// leaves the player on the level map.
#pragma once
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/ui/Graphic.h"
#include "ui/UIView.h"

class ItemHelperController : public UIView {
 public:
  static constexpr int DoubleCoin = 110000;
  static constexpr float CloseDelay = 0.2f;

  std::vector<std::string> itemIcons;  // 0: anti-overcook, 1: double coin
  engine::Ref<engine::Image> itemImage;
  int itemId = 0;
  TV_BEHAVIOUR(ItemHelperController, UIView, itemIcons, itemImage, itemId)

  void Start() override;
  void OnClickContinue();
  void OnClickEquipAndContinue();
  void OnHide() override;
};
