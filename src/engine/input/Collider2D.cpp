/*
 * Tests world points against tap areas and ranks the areas that are hit. Box, capsule and polygon
 * bring the point into their own space and test it there, while the circle measures in world
 * units. Physics2D collects the hits from the object tree and sorts them with Above, and the
 * single-point query takes the first.
 */
#include "engine/input/Collider2D.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/view/Drawable.h"

namespace engine {

TV_REGISTER_BEHAVIOUR(BoxCollider2D);
TV_REGISTER_BEHAVIOUR(CircleCollider2D);
TV_REGISTER_BEHAVIOUR(CapsuleCollider2D);
TV_REGISTER_BEHAVIOUR(PolygonCollider2D);

bool Physics2D::queriesHitTriggers = true;

Vec2 Collider2D::ToLocal(Vec2 world) const {
  // The point is given the object's own z, so that it lies in the object's plane before the
  // transform is undone.
  const Vec3 p = gameObject()->InverseTransformPoint({world.x, world.y, gameObject()->position().z});
  return {p.x - offset.x, p.y - offset.y};
}

Vec2 Collider2D::worldCenter() const { return gameObject()->TransformPoint({offset.x, offset.y, 0}).xy(); }

bool BoxCollider2D::OverlapPoint(Vec2 world) const {
  const Vec2 p = ToLocal(world);
  // Points exactly on the edge count as inside.
  return std::fabs(p.x) <= size.x / 2 && std::fabs(p.y) <= size.y / 2;
}

bool CircleCollider2D::OverlapPoint(Vec2 world) const {
  // A circle stays round under uneven scale, sized by the larger axis.
  const Vec3 s = gameObject()->lossyScale();
  // Mirrored objects have negative scale, hence the absolute values: radius 0.5 at scale (2, -3)
  // gives 1.5.
  const float r = radius * std::max(std::fabs(s.x), std::fabs(s.y));
  return (world - worldCenter()).Length() <= r;
}

bool CapsuleCollider2D::OverlapPoint(Vec2 world) const {
  Vec2 p = ToLocal(world);
  Vec2 sz = size;
  // Swapping the axes of both point and size lets the rest treat every capsule as vertical.
  if (direction == CapsuleDirection::Horizontal) {
    std::swap(p.x, p.y);
    std::swap(sz.x, sz.y);
  }
  const float r = sz.x / 2;
  // Half the length of the straight part. Size 0.5 by 1 gives r = 0.25 and half = 0.25, so the
  // point (0, 0.45) has dy = 0.2 and is inside. A capsule wider than it is tall gets 0 and acts as
  // a circle.
  const float half = std::max(0.0f, sz.y / 2 - r);
  const float dy = std::max(0.0f, std::fabs(p.y) - half);
  return p.x * p.x + dy * dy <= r * r;
}

bool PolygonCollider2D::OverlapPoint(Vec2 world) const {
  const Vec2 p = ToLocal(world);
  bool inside = false;
  // Each edge joins a point to the one before it, the first to the last. With no points the loop
  // never runs and the answer is false.
  for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
    const Vec2 a = points[i], b = points[j];
    // Each edge crossed to the right of the point flips the answer, so an odd number means inside.
    // The uneven comparison counts a shared corner once and skips level edges, which also keeps
    // the division from being by zero.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

namespace {
struct Hit {
  Collider2D* collider;
  int layer, order;
  float z;
  int treeIndex;
};

bool Above(const Hit& a, const Hit& b) {
  if (a.layer != b.layer) return a.layer > b.layer;
  if (a.order != b.order) return a.order > b.order;
  if (a.z != b.z) return a.z < b.z;
  return a.treeIndex > b.treeIndex;
}
}  // namespace

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 world) {
  std::vector<Hit> hits;
  int index = 0;
  World::VisitAll(false, [&](Object* o) {
    // Counts visited objects, so a later one has the higher index and wins the last tie.
    ++index;
    for (const auto& c : o->components()) {
      auto* col = dynamic_cast<Collider2D*>(c.get());
      if (!col || !col->enabled() || (col->isTrigger && !queriesHitTriggers) || !col->OverlapPoint(world)) continue;
      const Drawable* d = o->GetComponent<Drawable>();
      if (!d) d = o->GetComponentInChildren<Drawable>();
      hits.push_back({col, d ? SortingLayers::Rank(d->sortingLayer) : SortingLayers::Rank("Default"),
                      d ? d->sortingOrder : 0, o->position().z, index});
    }
  });
  // Areas on the same object tie completely; the stable sort keeps them in component order.
  std::stable_sort(hits.begin(), hits.end(), Above);
  std::vector<Collider2D*> out;
  for (const Hit& h : hits) out.push_back(h.collider);
  return out;
}

Collider2D* Physics2D::OverlapPoint(Vec2 world) {
  auto all = OverlapPointAll(world);
  return all.empty() ? nullptr : all.front();
}

}  // namespace engine
