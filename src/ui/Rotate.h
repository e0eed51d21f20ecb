// Spins its object clockwise on screen at a steady 100 degrees a second of
// game time (loading wheels, shining rays behind rewards).
#pragma once
#include "engine/Behaviour.h"

class Rotate : public engine::Behaviour {
 public:
  TV_BEHAVIOUR(Rotate, engine::Behaviour)

  static constexpr float DegreesPerSecond = 100;

  void Update() override;
};
