/*
 * Fits screen-space canvases to the screen or camera and lays out the rectangles under them.
 * UILayout::Update makes one pass over a cached list of canvases and rectangles, rebuilt when the
 * world's tree version changes. Each active canvas is placed and compared with what was last seen
 * of it, and a rectangle is synced only if a canvas ahead of it, its parent or its own layout
 * changed. The group queries stand apart and walk up from an object on every call.
 */
#include "engine/ui/Canvas.h"

#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/Screen.h"
#include "engine/ui/RectTransform.h"

namespace engine {

TV_REGISTER_BEHAVIOUR(Canvas);
TV_REGISTER_BEHAVIOUR(CanvasScaler);
TV_REGISTER_BEHAVIOUR(CanvasGroup);
TV_REGISTER_BEHAVIOUR(GraphicRaycaster);
TV_REGISTER_BEHAVIOUR(RectMask2D);

// The search starts at the parent, so a canvas does not count against itself, and disabled
// canvases above it are ignored.
bool Canvas::isRootCanvas() const {
  for (const Object* p = gameObject() ? gameObject()->parent() : nullptr; p; p = p->parent())
    if (const Canvas* c = p->GetKind<Canvas>(); c && c->enabled()) return false;
  return true;
}

float Canvas::scaleFactor() const {
  if (renderMode == RenderMode::WorldSpace) return 1;
  const auto* scaler = gameObject()->GetKind<CanvasScaler>();
  return scaler && scaler->enabled() ? scaler->ScaleFactor() : 1.0f;
}

// In canvas units, not pixels: a screen 1920 wide at a scale factor of 2 gives a width of 960. In
// world space the rectangle's sizeDelta is used as it is.
Vec2 Canvas::size() const {
  if (renderMode == RenderMode::WorldSpace) {
    const auto* r = gameObject()->GetKind<RectTransform>();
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
    // World units per canvas unit. With an orthographic size of 5, a screen 1000 high and f = 2,
    // this is 10 / 1000 * 2 = 0.02; the canvas is then 500 units high and spans the view's 10.
    const float unit = 2 * v.orthographicSize / static_cast<float>(Screen::height()) * f;
    o->SetLocalScale({unit, unit, 1});
  }
  o->SetLocalEulerAngles({});
}

// Keeps overwriting the result on the way up, so the outermost enabled canvas wins, not the
// nearest.
Canvas* Canvas::Of(const Object* o) {
  Canvas* found = nullptr;
  for (const Object* p = o; p; p = p->parent())
    if (auto* c = p->GetKind<Canvas>(); c && c->enabled()) found = c;
  return found;
}

float CanvasScaler::ScaleFactor() const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  // Blends width and height matching in log space, so 0.5 is the geometric mean.
  const float w = std::log2(Screen::width() / referenceResolution.x);
  const float h = std::log2(Screen::height() / referenceResolution.y);
  // With a width ratio of 2, a height ratio of 1 and a match of 0.5, the logs are 1 and 0, and the
  // result is 2^0.5, about 1.41.
  return std::pow(2.0f, mathf::LerpUnclamped(w, h, mathf::Clamp01(matchWidthOrHeight)));
}

namespace {
// Visits enabled groups from the object upwards. A group that ignores its parents is still applied
// itself before the walk ends; a disabled one is skipped along with that setting.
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

namespace {
struct LayoutEntry {
  Object* object;
  Canvas* canvas;       // a canvas, or
  RectTransform* rect;  // a rectangle
  int parent;           // the entry of the parent's rectangle, or -1
};

struct LayoutState {
  uint64_t treeVersion = 0;
  std::vector<LayoutEntry> entries;
  std::vector<uint8_t> moved;  // this pass: the entry's rectangle changed its size or pivot
};

LayoutState& L() {
  static LayoutState l;
  return l;
}

// Links each rectangle to its parent's entry by index. The link is found only if the parent's
// rectangle came earlier in the behaviour list; otherwise it stays -1.
void ReadTree(LayoutState& l) {
  l.entries.clear();
  std::unordered_map<const Object*, int> rectOf;
  for (Behaviour* b : World::Behaviours()) {
    Object* o = b->gameObject();
    if (b->kind() == Behaviour::Kind::Canvas) {
      l.entries.push_back({o, static_cast<Canvas*>(b), nullptr, -1});
    } else if (b->kind() == Behaviour::Kind::RectTransform) {
      auto parent = o->parent() ? rectOf.find(o->parent()) : rectOf.end();
      const int at = static_cast<int>(l.entries.size());
      l.entries.push_back({o, nullptr, static_cast<RectTransform*>(b), parent == rectOf.end() ? -1 : parent->second});
      rectOf.emplace(o, at);  // the first one is the object's rectangle
    }
  }
}
}  // namespace

void UILayout::Update() {
  LayoutState& l = L();
  if (l.treeVersion != World::treeVersion()) {
    ReadTree(l);
    l.treeVersion = World::treeVersion();
  }
  if (l.entries.empty()) return;
  l.moved.assign(l.entries.size(), 0);
  // A canvas that changed size or rank moves every rectangle after it.
  bool all = false;
  // List order matters: the flag set by a canvas reaches only later entries, and a parent's moved
  // mark must be settled before its child reads it.
  for (size_t i = 0; i < l.entries.size(); ++i) {
    const LayoutEntry& e = l.entries[i];
    if (!e.object->activeInHierarchy()) {
      // An inactive rectangle is not synced, only marked stale. An inactive canvas keeps its old
      // seen values, so a change made meanwhile shows up once it is active again.
      if (e.rect) e.rect->layoutStale_ = true;
      continue;
    }
    if (Canvas* c = e.canvas) {
      if (c->enabled()) c->Place();
      const bool root = c->isRootCanvas();
      const Vec2 size = c->size();
      if (c->enabled() != c->seenEnabled_ || root != c->seenRoot_ || !(size == c->seenSize_)) all = true;
      c->seenEnabled_ = c->enabled();
      c->seenRoot_ = root;
      c->seenSize_ = size;
      continue;
    }
    RectTransform* r = e.rect;
    if (all || (e.parent >= 0 && l.moved[e.parent]) || r->LayoutChanged()) {
      r->Sync();
      // Being synced is not enough to pass the change on; children follow only if the size or
      // pivot really differs.
      l.moved[i] = r->NoteLaidOut();
    }
  }
}

}  // namespace engine
