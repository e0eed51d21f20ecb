// A booster toggle of the level details. Not built yet: a change of the
// selected level is noted.
#pragma once
#include "engine/Behaviour.h"

class ItemBtnController : public engine::Behaviour {
 public:
  TV_BEHAVIOUR(ItemBtnController, engine::Behaviour)

  void OnSelectLevelChange();
};
