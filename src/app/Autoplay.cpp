#include "app/Autoplay.h"

#include <memory>

#include "app/GDPRPopup.h"
#include "app/LoginController.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace app {

namespace {

struct Finger {
  engine::Ref<engine::Object> pressed;  // held down since the last frame
  engine::Ref<engine::Object> tapped;   // the last thing tapped, not tapped twice
  int idleFrames = 0;
};

engine::Vec2 ScreenPointOf(const engine::Object* o) {
  engine::UILayout::Update();
  return engine::EventSystem::ScreenPoint(o, engine::RectTransform::RectOf(o).center());
}

engine::Object* NextTarget() {
  if (auto* popup = engine::Object::FindObjectOfType<GDPRPopup>()) return popup->gameObject()->Find("Window/Agree");
  if (auto* login = engine::Object::FindObjectOfType<LoginController>())
    if (!login->isClicked && login->playButton) return login->playButton.get();
  return nullptr;
}

}  // namespace

void InstallAutoplay() {
  auto finger = std::make_shared<Finger>();
  engine::Engine::AddPreUpdateHook([finger](double) {
    if (finger->pressed) {
      engine::Input::PointerUp(ScreenPointOf(finger->pressed.get()));
      finger->tapped = finger->pressed;
      finger->pressed = nullptr;
      finger->idleFrames = 0;
      return;
    }
    // A few frames between taps, as a hand needs them.
    if (++finger->idleFrames < 30) return;
    engine::Object* target = NextTarget();
    if (!target || !target->activeInHierarchy() || finger->tapped == target) return;
    const engine::Vec2 point = ScreenPointOf(target);
    engine::Log::Info("Autoplay: tapping " + target->Path());
    engine::Input::PointerMove(point);
    engine::Input::PointerDown(point);
    finger->pressed = target;
  });
}

}  // namespace app
