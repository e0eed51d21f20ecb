// Grants purchases completed while the game was starting, once the player's
// record is ready, then removes itself.
#pragma once
#include <string>
#include <vector>

#include "engine/Behaviour.h"

class IAPSilentProcesser : public engine::Behaviour {
 public:
  TV_BEHAVIOUR(IAPSilentProcesser, engine::Behaviour)

  std::vector<std::string> iapPacks;
  bool canProcessIAP = false;

  // Waits for the data hub's DataEvents::RunStarted to set canProcessIAP.
  void Awake() override;
  void Start() override;

 private:
  engine::Routine ProcessWhenReady();
};
