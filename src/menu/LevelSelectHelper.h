// The pre-level checks. Not built yet: no upgrade is ever affordable and no
// helper offer is ever made.
#pragma once
#include "engine/Behaviour.h"
#include "engine/Object.h"

class LevelSelectHelper : public engine::Behaviour {
 public:
  TV_BEHAVIOUR(LevelSelectHelper, engine::Behaviour)

  bool CanUpgradeIngredients() const { return false; }
  bool CanUpgradeMachine() const { return false; }
  bool CanShowHelper() const { return false; }
  void OpenHelperPanel();
};
