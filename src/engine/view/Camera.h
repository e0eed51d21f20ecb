// The orthographic camera that looks at the world: its object's position is
// the centre of the view and orthographicSize is half the view's height in
// world units. Camera::main() is the first active camera marked main.
#pragma once
#include "engine/Object.h"

namespace engine {

// What a camera sees, as plain numbers; a default view when there is no camera.
struct CameraView {
  Vec2 center;
  float orthographicSize = 5;
  float z = -10;

  static CameraView Main();
  float pixelsPerUnit() const;
  // Screen points have their origin bottom-left, y up.
  Vec2 WorldToScreen(Vec2 world) const;
  Vec2 ScreenToWorld(Vec2 screen) const;
};

class Camera : public Behaviour {
 public:
  float orthographicSize = 5;
  Color backgroundColor{0.15f, 0.2f, 0.25f, 1};
  bool isMain = true;
  TV_BEHAVIOUR(Camera, Behaviour, orthographicSize, backgroundColor, isMain)

  static Camera* main();

  CameraView view() const;
  // z of the screen point: the distance in front of the camera.
  Vec3 WorldToScreenPoint(Vec3 world) const;
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  float aspect() const;
  int pixelWidth() const;
  int pixelHeight() const;
};

}  // namespace engine
