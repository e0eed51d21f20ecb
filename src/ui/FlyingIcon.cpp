/*
 * StartFly fixes a quadratic Bezier curve in the plane z = 0; Update moves the object along it
 * until it is near the end, then schedules its destruction.
 */
#include "ui/FlyingIcon.h"

#include <algorithm>

#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Tween.h"

TV_REGISTER_BEHAVIOUR(FlyingIcon);

void FlyingIcon::StartFly(engine::Vec3 target, float speed) {
  const engine::Vec3 from = gameObject()->position();
  p0_ = {from.x, from.y, 0};
  p2_ = {target.x, target.y, 0};
  const float bow = engine::Random::Range(-6.0f, 0.0f);
  // From (0, 0) to (6, 3) with a bow of -2, the control point is (1, 1).
  p1_ = {(p0_.x + p2_.x) / 2 + bow, (p0_.y + p2_.y) / 3, 0};
  t_ = 0;
  speed_ = speed;
  flying_ = true;
}

void FlyingIcon::Update() {
  if (!flying_) return;
  const engine::Vec3 at = gameObject()->position();
  const engine::Vec2 gap{at.x - p2_.x, at.y - p2_.y};
  if (gap.Length() < ArriveDistance) {
    flying_ = false;
    engine::Ref<engine::Object> self = gameObject();
    // The object may be gone before the delay ends, so the callback checks its reference first.
    engine::Tween::DelayedCall(gameObject(), LingerSeconds, [self] {
      if (self) engine::Object::Destroy(self.get());
    });
    return;
  }
  const float u = 1 - t_;
  gameObject()->SetPosition(p0_ * (u * u) + p1_ * (2 * u * t_) + p2_ * (t_ * t_));
  t_ = std::min(1.0f, t_ + 2 * speed_ * engine::Time::deltaTime());
}
