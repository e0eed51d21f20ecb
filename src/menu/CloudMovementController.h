// A cloud of the "Zones" sky: it drifts left and comes back in from the right.
#pragma once
#include "engine/Behaviour.h"

class CloudMovementController : public engine::Behaviour {
 public:
  float speed = 0;  // units per second
  TV_BEHAVIOUR(CloudMovementController, engine::Behaviour, speed)

  static constexpr float kLeftEdge = -15;
  static constexpr float kRightEdge = 15;

  void Update() override;
};
