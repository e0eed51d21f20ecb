// The rate-us popup. Not built yet: a spawn is noted and nothing shows.
#pragma once
#include "engine/Behaviour.h"
#include "engine/Object.h"

class RateUsController : public engine::Behaviour {
 public:
  TV_BEHAVIOUR(RateUsController, engine::Behaviour)

  static void Spawn(engine::Object* parent, bool fromSetting);
};
