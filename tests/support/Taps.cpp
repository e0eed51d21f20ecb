#include "support/Taps.h"

#include "engine/Engine.h"
#include "engine/input/Pointer.h"

namespace engine::testing {

namespace {
// The scripted finger plays its queue out over frames; these calls return
// after the frame that took its last event.
void PlayOut() {
  while (!Pointer::idle()) Engine::Step();
}
}  // namespace

void PressAt(Vec2 screen) {
  Pointer::Press(screen);
  PlayOut();
}

void ReleaseAt(Vec2 screen) {
  Pointer::Release(screen);
  PlayOut();
}

void TapAt(Vec2 screen) {
  PressAt(screen);
  ReleaseAt(screen);
}

void DragTo(Vec2 screen, int steps) {
  Pointer::DragTo(screen, steps);
  PlayOut();
}

void Drag(Vec2 from, Vec2 to, int steps) {
  PressAt(from);
  DragTo(to, steps);
  ReleaseAt(to);
}

Vec2 ScreenPointOf(const Object* o) { return Pointer::ScreenPositionOf(o); }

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
