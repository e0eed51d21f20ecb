// The pre-level checks. Not built yet: no upgrade is ever affordable.
#pragma once
#include "engine/Behaviour.h"
#include "engine/Object.h"

class LevelSelectHelper : public engine::Behaviour {
 public:
  TV_BEHAVIOUR(LevelSelectHelper, engine::Behaviour)

  bool CanUpgradeIngredients() const { return false; }
  bool CanUpgradeMachine() const { return false; }
};
