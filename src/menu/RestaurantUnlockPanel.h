// The panel of a locked restaurant on the globe: its name, its picture and
// how many keys it still wants, or "coming soon" past the last one built.
#pragma once
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/ui/Graphic.h"
#include "ui/UIView.h"

class RestaurantUnlockPanel : public UIView {
 public:
  std::string popUpClip;
  engine::Ref<engine::Image> resImage;
  std::vector<std::string> resSprites;  // entry n - 2 is restaurant n's picture
  engine::Ref<engine::Text> resName;
  engine::Ref<engine::Text> unlockCondition;
  TV_BEHAVIOUR(RestaurantUnlockPanel, UIView, popUpClip, resImage, resSprites, resName, unlockCondition)

  int chapter = 0;

  // Restaurants from this number on are announced, not described.
  static constexpr int kFirstComingSoon = 18;

  void Init(int chapter);
  void OnClickClose() { OnHide(); }
  void OnHide() override;
  void OnClickFind();

 private:
  void ShowComingSoon();
};
