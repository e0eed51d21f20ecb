// The free-coin offer for a video. Not built yet: the popup keeps the amount
// it was opened with and notes the opening.
#pragma once
#include "engine/Behaviour.h"

class FreeCoinPanelController : public engine::Behaviour {
 public:
  TV_BEHAVIOUR(FreeCoinPanelController, engine::Behaviour)

  int amount = 0;
  void Init(int coins);
};
