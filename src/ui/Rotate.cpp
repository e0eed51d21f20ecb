#include "ui/Rotate.h"

#include "engine/Object.h"
#include "engine/Time.h"

TV_REGISTER_BEHAVIOUR(Rotate);

void Rotate::Update() {
  engine::Vec3 e = gameObject()->localEulerAngles();
  // Angles grow counter-clockwise with y up; the wheel turns the other way.
  e.z -= DegreesPerSecond * engine::Time::deltaTime();
  gameObject()->SetLocalEulerAngles(e);
}
