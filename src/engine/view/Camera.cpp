/*
 * Finds the camera to draw with and converts between world and screen points. Camera copies its
 * position and size into a CameraView, which does the arithmetic, so drawing can go on with a
 * default view when no camera exists.
 */
#include "engine/view/Camera.h"

#include "engine/Screen.h"

namespace engine {

TV_REGISTER_BEHAVIOUR(Camera);

CameraView CameraView::Main() {
  Camera* c = Camera::main();
  return c ? c->view() : CameraView{};
}

float CameraView::pixelsPerUnit() const {
  // A height of 720 with size 5 gives 72 pixels per unit; the lower bound keeps a zero or negative
  // size from dividing by zero or flipping the view.
  return static_cast<float>(Screen::height()) / (2 * std::max(orthographicSize, 1e-4f));
}

Vec2 CameraView::WorldToScreen(Vec2 w) const {
  const float ppu = pixelsPerUnit();
  return {Screen::width() / 2.0f + (w.x - center.x) * ppu, Screen::height() / 2.0f + (w.y - center.y) * ppu};
}

Vec2 CameraView::ScreenToWorld(Vec2 s) const {
  const float ppu = pixelsPerUnit();
  return {(s.x - Screen::width() / 2.0f) / ppu + center.x, (s.y - Screen::height() / 2.0f) / ppu + center.y};
}

Camera* Camera::main() {
  Camera* any = nullptr;
  Camera* found = nullptr;
  World::VisitAll(false, [&](Object* o) {
    if (found) return;
    for (const auto& c : o->components()) {
      auto* cam = dynamic_cast<Camera*>(c.get());
      if (!cam || !cam->enabled()) continue;
      if (cam->isMain) {
        found = cam;
        return;
      }
      // The first enabled camera is the fallback when none is marked main.
      if (!any) any = cam;
    }
  });
  return found ? found : any;
}

CameraView Camera::view() const {
  const Vec3 p = gameObject()->position();
  return {p.xy(), orthographicSize, p.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  const CameraView v = view();
  const Vec2 s = v.WorldToScreen(world.xy());
  // Depth is relative to the camera: world z 0 seen from z -10 gives 10, and ScreenToWorldPoint
  // adds it back.
  return {s.x, s.y, world.z - v.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  const CameraView v = view();
  const Vec2 w = v.ScreenToWorld(screen.xy());
  return {w.x, w.y, v.z + screen.z};
}

float Camera::aspect() const { return Screen::aspect(); }
int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }

}  // namespace engine
