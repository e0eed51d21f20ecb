// The level map of the detail panel. Not built yet: its Play button is a
// scene object and no gift box is ever offered.
#pragma once
#include "engine/Behaviour.h"
#include "engine/Object.h"

class LevelSelectorController : public engine::Behaviour {
 public:
  engine::Ref<engine::Object> playBtn;
  TV_BEHAVIOUR(LevelSelectorController, engine::Behaviour, playBtn)

  bool IsEnableGiftBox() const { return false; }
};
