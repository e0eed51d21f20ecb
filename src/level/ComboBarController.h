// The combo bar as the customers see it: the running combo and the effect a
// served dish shows. The combo rules come with the level loop; until then the
// bar records the effects asked for.
#pragma once
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"

class ComboBarController : public engine::Behaviour {
 public:
  int combo = 0;
  TV_BEHAVIOUR(ComboBarController, engine::Behaviour, combo)

  struct Effect {
    int combo;
    engine::Vec3 position;
  };
  std::vector<Effect> effects;

  void SpawnComboEffect(int newCombo, engine::Vec3 position) { effects.push_back({newCombo, position}); }
};
