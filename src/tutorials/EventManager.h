// The registry of the one-time gameplay tips: at start-up it restores their
// completion and subscribes the pending ones to the message bus. Found by a
// search of the scene; it keeps no instance.
#pragma once

#include "engine/Behaviour.h"

class EventManager : public engine::Behaviour {
 public:
  TV_BEHAVIOUR(EventManager, engine::Behaviour)

  bool hasInit = false;

  // Listens for the data hub's DataEvents::RunStarted.
  void Awake() override;

  // Runs once per run; later calls return at once.
  void InitiateGameEvent();
};
