#include "engine/view/DrawCollector.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <unordered_map>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UIControl.h"

namespace engine {

namespace {

// The sort keys are read once while gathering, so comparing items needs no lookup of layers or
// positions.
struct Keyed {
  DrawCollector::Item item;
  int layer, order;
  float z;
  int index;
};

// What a component is as a drawable depends on its concrete type alone: each
// type is cast once (a failing cast compares type names) and its offset kept.
Drawable* AsDrawable(Behaviour* b) {
  static constexpr std::ptrdiff_t kNone = PTRDIFF_MIN;
  static std::unordered_map<const std::type_info*, std::ptrdiff_t> offsets;
  auto [it, fresh] = offsets.try_emplace(&typeid(*b), kNone);
  if (fresh)
    if (auto* d = dynamic_cast<Drawable*>(b)) it->second = reinterpret_cast<char*>(d) - reinterpret_cast<char*>(b);
  return it->second == kNone ? nullptr : reinterpret_cast<Drawable*>(reinterpret_cast<char*>(b) + it->second);
}

Canvas* EnabledCanvas(const Object* o) {
  auto* c = o->GetComponent<Canvas>();
  return c && c->enabled() ? c : nullptr;
}

void Gather(Object* o, int& index, std::vector<Keyed>& world, std::vector<std::pair<Canvas*, int>>& overlays) {
  if (!o->activeSelf()) return;
  ++index;
  if (Canvas* c = EnabledCanvas(o)) {
    // A root canvas draws its whole subtree itself.
    if (c->renderMode == RenderMode::ScreenSpaceOverlay) overlays.emplace_back(c, index);
    else world.push_back({{nullptr, c}, SortingLayers::Rank(c->sortingLayer), c->sortingOrder, o->position().z, index});
    return;
  }
  for (const auto& comp : o->components()) {
    auto* d = AsDrawable(comp.get());
    if (d && d->enabled())
      world.push_back({{d, nullptr}, SortingLayers::Rank(d->sortingLayer), d->sortingOrder, o->position().z, index});
  }
  for (const auto& child : o->children()) Gather(child.get(), index, world, overlays);
}

void GatherAll(std::vector<Keyed>& world, std::vector<std::pair<Canvas*, int>>& overlays) {
  int index = 0;
  for (const auto& s : World::scenes()) {
    std::vector<std::shared_ptr<Object>> roots = s->roots();
    for (const auto& r : roots) Gather(r.get(), index, world, overlays);
  }
  std::stable_sort(world.begin(), world.end(), [](const Keyed& a, const Keyed& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.z != b.z) return a.z > b.z;
    return a.index < b.index;
  });
  std::stable_sort(overlays.begin(), overlays.end(), [](const auto& a, const auto& b) {
    if (a.first->sortingOrder != b.first->sortingOrder) return a.first->sortingOrder < b.first->sortingOrder;
    return a.second < b.second;
  });
}

// The context is passed by value: tints, scaling and clips reach this object and its children but
// not its siblings.
void DrawUI(Object* o, DrawContext ctx) {
  if (!o->activeSelf()) return;
  if (const auto* m = o->GetComponent<RectMask2D>(); m && m->enabled()) {
    const UIRect r = RectTransform::RectOf(o);
    ctx.ClipTo(ctx.Place(o, r.center(), r.size()));
  }
  // Group alpha and control looks are all applied before anything is drawn, so the order of
  // components on an object cannot leave a visual without them.
  for (const auto& c : o->components()) {
    if (!c->enabled()) continue;
    if (const auto* g = dynamic_cast<const CanvasGroup*>(c.get())) ctx.MultiplyAlpha(g->alpha);
    if (const auto* u = dynamic_cast<const UIControl*>(c.get())) u->ApplyLook(ctx);
  }
  for (const auto& c : o->components()) {
    if (!c->enabled()) continue;
    if (const auto* v = dynamic_cast<const Visual*>(c.get())) v->Draw(ctx);
  }
  for (const auto& child : o->children()) DrawUI(child.get(), ctx);
}

}  // namespace

std::vector<Canvas*> DrawCollector::TapOrder() {
  std::vector<Keyed> world;
  std::vector<std::pair<Canvas*, int>> overlays;
  GatherAll(world, overlays);
  std::vector<Canvas*> out;
  for (auto it = overlays.rbegin(); it != overlays.rend(); ++it) out.push_back(it->first);
  for (auto it = world.rbegin(); it != world.rend(); ++it)
    if (it->item.canvas) out.push_back(it->item.canvas);
  return out;
}

void DrawCollector::Collect(DrawList& out) {
  // Layout comes first because drawing reads the rectangles.
  UILayout::Update();
  std::vector<Keyed> world;
  std::vector<std::pair<Canvas*, int>> overlays;
  GatherAll(world, overlays);
  const DrawContext worldCtx(out, DrawContext::Space::World, CameraView::Main());
  for (const Keyed& k : world) {
    if (k.item.drawable) {
      // A fresh copy for each drawable keeps its changes from leaking into the next.
      DrawContext ctx = worldCtx;
      k.item.drawable->Draw(ctx);
    } else {
      DrawUI(k.item.canvas->gameObject(), worldCtx);
    }
  }
  const DrawContext overlayCtx(out, DrawContext::Space::Overlay, CameraView::Main());
  for (const auto& [c, i] : overlays) DrawUI(c->gameObject(), overlayCtx);
}

Color DrawCollector::ClearColor() {
  const Camera* c = Camera::main();
  // Without a camera the colour comes from a default-made one, so the default is written in one
  // place.
  return c ? c->backgroundColor : Camera{}.backgroundColor;
}

}  // namespace engine
