/*
 * Scrolls by moving the content object while the viewport stays still. Measure brings both
 * rectangles into the viewport's space, and the normalised position is derived from them, not
 * stored. Dragging and setting a position both go through MoveContent and then Report, which holds
 * back repeats.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/input/EventSystem.h"

namespace engine {

TV_REGISTER_BEHAVIOUR(ScrollRect);

Object* ScrollRect::View() const { return viewport ? viewport->gameObject() : gameObject(); }

bool ScrollRect::Measure(Bounds& b) const {
  if (!content || !content->gameObject()) return false;
  Object* view = View();
  Object* c = content->gameObject();
  const UIRect vr = RectTransform::RectOf(view);
  const UIRect cr = content->rect();
  const Vec3 a = view->InverseTransformPoint(c->TransformPoint({cr.xMin, cr.yMin, 0}));
  const Vec3 z = view->InverseTransformPoint(c->TransformPoint({cr.xMin + cr.width, cr.yMin + cr.height, 0}));
  b.viewMin = vr.min();
  b.viewSize = vr.size();
  // Scaling or turning can swap the two corners, so the lower edge is picked per axis.
  b.contentMin = {std::min(a.x, z.x), std::min(a.y, z.y)};
  b.contentSize = {std::fabs(z.x - a.x), std::fabs(z.y - a.y)};
  return true;
}

Vec2 ScrollRect::normalizedPosition() const {
  Bounds b;
  if (!Measure(b)) return {};
  const float hx = b.contentSize.x - b.viewSize.x, hy = b.contentSize.y - b.viewSize.y;
  // The share of the hidden length that lies before the view: a view from 0 to 100 over content
  // 300 long starting at -50 gives 50 / 200 = 0.25. Content that fits has nothing hidden and reads
  // 0.
  return {hx > 0 ? mathf::Clamp01((b.viewMin.x - b.contentMin.x) / hx) : 0,
          hy > 0 ? mathf::Clamp01((b.viewMin.y - b.contentMin.y) / hy) : 0};
}

void ScrollRect::MoveContent(Vec2 offset) {
  Object* view = View();
  Object* c = content->gameObject();
  const Vec3 origin = view->TransformPoint({0, 0, 0});
  const Vec3 moved = view->TransformPoint({offset.x, offset.y, 0});
  // Subtracting the transformed origin leaves only the offset, with the viewport's scale and
  // rotation applied, as a world-space step.
  c->SetPosition(c->position() + (moved - origin));
}

void ScrollRect::SetNormalizedPosition(Vec2 n) {
  Bounds b;
  if (!Measure(b)) return;
  n = {mathf::Clamp01(n.x), mathf::Clamp01(n.y)};
  const float hx = std::max(0.0f, b.contentSize.x - b.viewSize.x);
  const float hy = std::max(0.0f, b.contentSize.y - b.viewSize.y);
  Vec2 offset;
  // The reverse of normalizedPosition: 0.25 of 200 hidden puts the content's edge at -50, and the
  // offset is the way there from its present edge.
  if (horizontal) offset.x = (b.viewMin.x - n.x * hx) - b.contentMin.x;
  if (vertical) offset.y = (b.viewMin.y - n.y * hy) - b.contentMin.y;
  MoveContent(offset);
  Report();
}

void ScrollRect::OnDrag(const PointerEvent& e) {
  if (!content || !isActiveAndEnabled()) return;
  Object* view = View();
  const Vec2 now = EventSystem::LocalPoint(view, e.position);
  // Both points are converted before the content moves, which turns the screen delta into the
  // viewport's units.
  const Vec2 before = EventSystem::LocalPoint(view, e.position - e.delta);
  const Vec2 n0 = normalizedPosition();
  MoveContent({horizontal ? now.x - before.x : 0, vertical ? now.y - before.y : 0});
  // Held inside the content's edges.
  Bounds b;
  Measure(b);
  Vec2 fix;
  if (horizontal) {
    // The lowest edge that still fills the view: 100 - 300 = -200, so the content's edge stays
    // within -200 to 0. Content smaller than the view gets a range of one point and is held at the
    // left or, vertically, the bottom.
    const float lo = b.viewMin.x + b.viewSize.x - std::max(b.contentSize.x, b.viewSize.x);
    fix.x = mathf::Clamp(b.contentMin.x, lo, b.viewMin.x) - b.contentMin.x;
  }
  if (vertical) {
    const float lo = b.viewMin.y + b.viewSize.y - std::max(b.contentSize.y, b.viewSize.y);
    fix.y = mathf::Clamp(b.contentMin.y, lo, b.viewMin.y) - b.contentMin.y;
  }
  if (!(fix == Vec2{})) MoveContent(fix);
  if (!(normalizedPosition() == n0)) Report();
}

void ScrollRect::Report() {
  const Vec2 n = normalizedPosition();
  if (n == reported_) return;
  // Stored before listeners run, so a nested report of the same position ends at once. The
  // starting -1 lies outside 0..1, so the first report always passes.
  reported_ = n;
  onValueChanged.Invoke(n);
}

}  // namespace engine
