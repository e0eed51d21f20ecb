// The starter pack offer. Not built yet: an opening is noted.
#pragma once
#include "engine/Behaviour.h"
#include "engine/Object.h"

class StarterPackController : public engine::Behaviour {
 public:
  TV_BEHAVIOUR(StarterPackController, engine::Behaviour)

  static void OpenPackPanel();
};
