// The station and ingredient tabs of the detail panel. Not built yet: a tab
// is a copy of its restaurant's template that shows nothing of its own, no
// upgrade is ever available, and the calls are noted.
#pragma once
#include "engine/Behaviour.h"
#include "engine/Object.h"

class IngredientUpgradeController : public engine::Behaviour {
 public:
  TV_BEHAVIOUR(IngredientUpgradeController, engine::Behaviour)

  // A new tab from this template under `parent`.
  IngredientUpgradeController* Spawn(engine::Object* parent);
  // Closes the tab: it is destroyed.
  void HidePanel();
  bool IsIngredientUpgradeAvailable() const;
};

class MachineUpgradeController : public engine::Behaviour {
 public:
  TV_BEHAVIOUR(MachineUpgradeController, engine::Behaviour)

  MachineUpgradeController* Spawn(engine::Object* parent);
  void HidePanel();
  bool IsMachineUpgradeAvailable() const;
};
