#include "menu/CloudMovementController.h"

#include <cmath>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Time.h"

TV_REGISTER_BEHAVIOUR(CloudMovementController);

void CloudMovementController::Update() {
  engine::Object* cloud = gameObject();
  const engine::Vec3 at = cloud->position();
  if (at.x > kLeftEdge) {
    // Along its own x axis, so a tilted cloud drifts along its tilt.
    const float step = speed * static_cast<float>(engine::Time::deltaTime());
    const float rad = cloud->worldRotation() * engine::mathf::Deg2Rad;
    cloud->SetPosition({at.x - step * std::cos(rad), at.y - step * std::sin(rad), at.z});
  } else {
    cloud->SetPosition({kRightEdge, at.y, at.z});
  }
}
