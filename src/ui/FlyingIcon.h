// A reward icon that flies along a curve to a target (the shop button) and
// disappears there. The curve bows sideways by a random amount, so several
// icons fly apart; its parameter stops at the target, so an icon always lands.
#pragma once
#include "engine/Behaviour.h"
#include "engine/Math.h"

class FlyingIcon : public engine::Behaviour {
 public:
  TV_BEHAVIOUR(FlyingIcon, engine::Behaviour)

  // Close enough to the target to count as arrived.
  static constexpr float ArriveDistance = 0.3f;
  // Left after arriving, in real time.
  static constexpr float LingerSeconds = 0.05f;

  // speed 1 runs the whole curve in half a second of game time.
  void StartFly(engine::Vec3 target, float speed);
  void Update() override;

  bool isFlying() const { return flying_; }
  float progress() const { return t_; }

 private:
  engine::Vec3 p0_, p1_, p2_;
  float t_ = 0;
  float speed_ = 1;
  bool flying_ = false;
};
