/*
 * Hands out transforms from a shared block pool and maps points between local and world space. The
 * two mappings undo each other along the parent chain, and only euler.z turns a point.
 */
#include "engine/Transform.h"

#include <cmath>
#include <new>

#include "engine/BlockPool.h"

namespace engine {

namespace {
// Made on first use and never destroyed: objects may die in static destructors.
BlockPool& Store() {
  static auto* store = new BlockPool(sizeof(Transform), 4096);
  return *store;
}
}  // namespace

Transform* Transform::Acquire() { return new (Store().Allocate()) Transform(); }

void Transform::Release(Transform* t) {
  if (!t) return;
  t->~Transform();
  Store().Free(t);
}

// With scale 2, z 90 and position (5,0), the point (1,0) becomes (2,0), then (0,2), then (5,2).
Vec3 Transform::TransformPoint(Vec3 p) const {
  const float rad = euler.z * mathf::Deg2Rad;
  const float c = std::cos(rad), s = std::sin(rad);
  const float sx = p.x * scale.x, sy = p.y * scale.y;
  Vec3 out{sx * c - sy * s + position.x, sx * s + sy * c + position.y, p.z * scale.z + position.z};
  return parent ? parent->TransformPoint(out) : out;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  // Outermost parent first, then this transform's steps undone in reverse order.
  Vec3 p = parent ? parent->InverseTransformPoint(world) : world;
  p -= position;
  const float rad = -euler.z * mathf::Deg2Rad;
  const float c = std::cos(rad), s = std::sin(rad);
  Vec3 r{p.x * c - p.y * s, p.x * s + p.y * c, p.z};
  // Keeps a zero scale from dividing by zero.
  auto safe = [](float v) { return std::fabs(v) < 1e-12f ? 1e-12f : v; };
  return {r.x / safe(scale.x), r.y / safe(scale.y), r.z / safe(scale.z)};
}

}  // namespace engine
