#include "menu/EarthController.h"

#include <cmath>

#include "data/PlayerClassifyController.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/input/Input.h"
#include "menu/DetailPanelController.h"
#include "menu/MainMenuController.h"
#include "menu/ZoneKeys.h"
#include "ui/UIController.h"

TV_REGISTER_BEHAVIOUR(EarthController);

namespace {

// A remote value that is not above 0 would stall the snap (ratio), turn taps
// into zone changes (distance) or freeze the drag: the scene's value stays.
void TakeRemote(float remote, float& field, const char* name) {
  if (remote > 0) {
    field = remote;
    return;
  }
  engine::Log::Warning(std::string("EarthController: earth_data ") + name + " " + std::to_string(remote) +
                       " is not above 0; keeping " + std::to_string(field));
}

}  // namespace

void EarthController::Start() {
  // A turn ends with its globe: a switch left pending by an earlier visit
  // would keep this one still for good.
  engine::Prefs::SetInt("Is_Unlock", 0);
  PlayerClassifyController* classify = PlayerClassifyController::Instance();
  if (!classify) return;
  const EarthData& data = classify->earthData;
  TakeRemote(data.rotationSpeed, horizontalRotateSpeed, "rotationSpeed");
  TakeRemote(data.returnSpeed, ratio, "returnSpeed");
  TakeRemote(data.distance, distance, "distance");
}

float EarthController::AngleBetween(float fromZ, float toZ) {
  // The angle of the turn that takes one rotation to the other, by the short way.
  float d = std::fmod(std::fabs(toZ - fromZ), 360.0f);
  if (d > 180) d = 360 - d;
  return d;
}

bool EarthController::Inert() const {
  UIController* ui = UIController::Instance();
  if (ui && ui->StackLenght() > 0) return true;
  auto* detail = engine::Object::FindObjectOfType<DetailPanelController>();
  if (detail && detail->isOpened) return true;
  return engine::Prefs::GetInt("Is_Unlock", 0) == 1;
}

void EarthController::Update() {
  if (Inert()) {
    isTouch = false;
    return;
  }
  engine::Object* pivot = horizontalPivot ? horizontalPivot.get() : gameObject();
  const engine::Vec2 touch = engine::Input::mousePosition();
  if (engine::Input::GetMouseButtonDown(0)) {
    moveTween.Kill();
    isTouch = true;
    lastMousePosition = {touch.x, touch.y, 0};
    currentZ = pivot->localEulerAngles().z;
  } else if (engine::Input::GetMouseButtonUp(0)) {
    isTouch = false;
    Snap(pivot);
  }
  if (isTouch) {
    currentMousePosition = touch;
    deltaMousePosition = lastMousePosition.x - touch.x;
    pivot->SetLocalEulerAngles({0, 0, currentZ + deltaMousePosition * horizontalRotateSpeed});
  }
}

void EarthController::Snap(engine::Object* pivot) {
  const int stored = engine::Prefs::GetInt(MainMenuController::ZONE_INDEX, -1);
  int zone = stored;
  if (deltaMousePosition < -distance) {
    zone = stored - 1;
    if (zone < 0) zone = zonekeys::kZoneCount - 1;
  } else if (deltaMousePosition > distance) {
    zone = stored + 1;
    if (zone >= zonekeys::kZoneCount) zone = 0;
  }
  const float target = 90.0f * zone;
  const float angle = AngleBetween(pivot->localEulerAngles().z, target);
  moveTween = engine::Tween::Rotate(gameObject(), {0, 0, target}, angle / ratio);
  if (zone != stored)
    if (auto* menu = engine::Object::FindObjectOfType<MainMenuController>()) menu->OnChooseZone(zone, false);
}
