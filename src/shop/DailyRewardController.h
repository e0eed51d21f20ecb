// The daily reward popup. Not built yet: nothing to claim.
#pragma once
#include "engine/Behaviour.h"
#include "engine/Object.h"

class DailyRewardController : public engine::Behaviour {
 public:
  TV_BEHAVIOUR(DailyRewardController, engine::Behaviour)

  static bool CanClaimReward();
};
