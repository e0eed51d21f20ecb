// A booster's button on the pause page: toggles the booster on for the rest
// of the attempt (armed when the pause panel goes on), shows a tick for one
// armed in the menu, the count owned (refreshed every second of real time
// while shown), a plus and the buy panel when none is owned, and the unlock
// message of a locked booster.
#pragma once
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/ui/Graphic.h"

class GamePlayItemBtn : public engine::Behaviour {
 public:
  int itemId = 0;
  engine::Ref<engine::Object> tick;
  engine::Ref<engine::Object> recommendTag;
  engine::Ref<engine::Object> plusIcon;
  std::vector<std::string> boostSprites;  // 0: locked, 1: unlocked
  engine::Ref<engine::Text> itemCount;    // its parent is the count's badge
  engine::Event<> onClickBuy;
  engine::Ref<engine::Image> boosterImage;
  TV_BEHAVIOUR(GamePlayItemBtn, engine::Behaviour, itemId, tick, recommendTag, plusIcon, boostSprites, itemCount,
               onClickBuy, boosterImage)

  static constexpr float RefreshSeconds = 1;

  bool isActive = false;
  bool activeFromMenu = false;
  int quatity = 0;

  // Each time the pause page shows the button.
  void OnEnable() override;
  void OnClick();

 private:
  engine::Routine Refresh();
  void ShowCount();
  void ShowBadge(bool shown);
};
