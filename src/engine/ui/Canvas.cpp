#include "engine/ui/Canvas.h"

#include <cmath>
#include <functional>

#include "engine/Screen.h"
#include "engine/ui/RectTransform.h"

namespace engine {

TV_REGISTER_BEHAVIOUR(Canvas);
TV_REGISTER_BEHAVIOUR(CanvasScaler);
TV_REGISTER_BEHAVIOUR(CanvasGroup);
TV_REGISTER_BEHAVIOUR(GraphicRaycaster);
TV_REGISTER_BEHAVIOUR(RectMask2D);

bool Canvas::isRootCanvas() const {
  for (const Object* p = gameObject() ? gameObject()->parent() : nullptr; p; p = p->parent())
    if (const Canvas* c = p->GetComponent<Canvas>(); c && c->enabled()) return false;
  return true;
}

float Canvas::scaleFactor() const {
  if (renderMode == RenderMode::WorldSpace) return 1;
  const auto* scaler = gameObject()->GetComponent<CanvasScaler>();
  return scaler && scaler->enabled() ? scaler->ScaleFactor() : 1.0f;
}

Vec2 Canvas::size() const {
  if (renderMode == RenderMode::WorldSpace) {
    const auto* r = gameObject()->GetComponent<RectTransform>();
    return r ? r->sizeDelta : Vec2{};
  }
  const float f = scaleFactor();
  return {Screen::width() / f, Screen::height() / f};
}

void Canvas::Place() {
  Object* o = gameObject();
  if (!o || o->detached() || !isScreenSpace() || !isRootCanvas()) return;
  const float f = scaleFactor();
  if (renderMode == RenderMode::ScreenSpaceOverlay) {
    o->SetPosition({Screen::width() / 2.0f, Screen::height() / 2.0f, 0});
    o->SetLocalScale({f, f, 1});
  } else {
    const Camera* cam = worldCamera ? worldCamera.get() : Camera::main();
    const CameraView v = cam ? cam->view() : CameraView{};
    o->SetPosition({v.center.x, v.center.y, v.z + planeDistance});
    const float unit = 2 * v.orthographicSize / static_cast<float>(Screen::height()) * f;
    o->SetLocalScale({unit, unit, 1});
  }
  o->SetLocalEulerAngles({});
}

Canvas* Canvas::Of(const Object* o) {
  Canvas* found = nullptr;
  for (const Object* p = o; p; p = p->parent())
    if (auto* c = p->GetComponent<Canvas>(); c && c->enabled()) found = c;
  return found;
}

float CanvasScaler::ScaleFactor() const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  // Blends width and height matching in log space, so 0.5 is the geometric mean.
  const float w = std::log2(Screen::width() / referenceResolution.x);
  const float h = std::log2(Screen::height() / referenceResolution.y);
  return std::pow(2.0f, mathf::LerpUnclamped(w, h, mathf::Clamp01(matchWidthOrHeight)));
}

namespace {
template <class Fn>
void ForGroups(const Object* o, Fn fn) {
  for (const Object* p = o; p; p = p->parent()) {
    const auto* g = p->GetComponent<CanvasGroup>();
    if (!g || !g->enabled()) continue;
    fn(*g);
    if (g->ignoreParentGroups) return;
  }
}
}  // namespace

float CanvasGroup::AlphaAt(const Object* o) {
  float a = 1;
  ForGroups(o, [&](const CanvasGroup& g) { a *= g.alpha; });
  return a;
}

bool CanvasGroup::InteractableAt(const Object* o) {
  bool ok = true;
  ForGroups(o, [&](const CanvasGroup& g) { ok = ok && g.interactable; });
  return ok;
}

bool CanvasGroup::BlocksRaycastsAt(const Object* o) {
  bool ok = true;
  ForGroups(o, [&](const CanvasGroup& g) { ok = ok && g.blocksRaycasts; });
  return ok;
}

void UILayout::Update() {
  std::function<void(Object*)> visit = [&](Object* o) {
    if (!o->activeSelf()) return;
    for (const auto& c : o->components()) {
      if (auto* canvas = dynamic_cast<Canvas*>(c.get()); canvas && canvas->enabled()) canvas->Place();
      else if (auto* r = dynamic_cast<RectTransform*>(c.get())) r->Sync();
    }
    for (const auto& child : o->children()) visit(child.get());
  };
  for (const auto& s : World::scenes())
    for (const auto& r : s->roots()) visit(r.get());
}

}  // namespace engine
