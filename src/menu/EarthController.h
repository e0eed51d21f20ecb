// The globe of the main menu: a horizontal drag turns it, and letting go
// snaps it to a zone, the next or previous one when the drag was long enough.
// It stays still while a panel is open, the detail panel shows, or a zone
// switch is pending ("Is_Unlock").
#pragma once
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Tween.h"

class MainMenuController;

class EarthController : public engine::Behaviour {
 public:
  engine::Ref<engine::Object> horizontalPivot;  // what the drag turns
  engine::Ref<MainMenuController> mainMenu;
  float horizontalRotateSpeed = 1;  // degrees per pixel of drag
  float smoothTime = 1;
  std::vector<engine::Ref<engine::Object>> listZones;
  float ratio = 50;      // snapping speed, degrees per second
  float distance = 900;  // pixels of drag beyond which a release changes zone
  int dir = 1;
  TV_BEHAVIOUR(EarthController, engine::Behaviour, horizontalPivot, mainMenu, horizontalRotateSpeed, smoothTime,
               listZones, ratio, distance, dir)

  bool isTouch = false;
  engine::Vec3 lastMousePosition;
  engine::Vec2 currentMousePosition;
  float currentZ = 0;
  engine::TweenHandle moveTween;
  float deltaMousePosition = 0;

  void Start() override;
  void Update() override;

  // Degrees between two turns about the view axis, 0 to 180.
  static float AngleBetween(float fromZ, float toZ);

 private:
  bool Inert() const;
  void Snap(engine::Object* pivot);
};
