// The continue offer after a failed attempt: one item, taken from the stock
// (20 s, 3 customers, a second chance), for a video (10 s, 1 customer, a
// second chance), or declined, which ends the level. A plain body for now:
// it shows its panel and applies the player's answer through the level.
#pragma once
#include "engine/Object.h"
#include "engine/Behaviour.h"

class EndGameItemPanel : public engine::Behaviour {
 public:
  engine::Ref<engine::Object> panel;
  TV_BEHAVIOUR(EndGameItemPanel, engine::Behaviour, panel)

  // The item on offer; 0 while none is.
  int itemId = 0;

  void Init(int item);
  void OnClickUseItem();
  void OnClickWatchAds();
  void OnClickClose();

 private:
  void Close();
};
