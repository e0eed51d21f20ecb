#include "support/Taps.h"

#include "engine/Engine.h"
#include "engine/input/Collider2D.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::testing {

void PressAt(Vec2 screen) {
  Input::PointerMove(screen);
  Input::PointerDown(screen);
  Engine::Step();
}

void ReleaseAt(Vec2 screen) {
  Input::PointerUp(screen);
  Engine::Step();
}

void TapAt(Vec2 screen) {
  PressAt(screen);
  ReleaseAt(screen);
}

void DragTo(Vec2 screen, int steps) {
  const Vec2 from = Input::mousePosition();
  for (int i = 1; i <= steps; ++i) {
    Input::PointerMove(from + (screen - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    Engine::Step();
  }
}

void Drag(Vec2 from, Vec2 to, int steps) {
  PressAt(from);
  DragTo(to, steps);
  ReleaseAt(to);
}

Vec2 ScreenPointOf(const Object* o) {
  UILayout::Update();
  if (Canvas::Of(o)) return EventSystem::ScreenPoint(o, RectTransform::RectOf(o).center());
  if (const auto* c = o->GetComponent<Collider2D>()) return CameraView::Main().WorldToScreen(c->worldCenter());
  return CameraView::Main().WorldToScreen(o->position().xy());
}

bool TapObject(const Object* o) {
  if (!o) return false;
  TapAt(ScreenPointOf(o));
  return true;
}

bool TapObject(const std::string& path) { return TapObject(Object::FindByPath(path)); }

void PressBack() {
  Input::PressBack();
  Engine::Step();
}

void TypeText(const std::string& text) {
  Input::Type(text);
  Engine::Step();
}

void PressKey(Key key) {
  Input::PressKey(key);
  Engine::Step();
}

}  // namespace engine::testing
