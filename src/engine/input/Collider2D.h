// 2D tap areas: a box, circle, capsule or polygon in the object's own space,
// turned on and off with the enabled flag. Physics2D finds the areas under a
// world point; whether trigger areas count is its queriesHitTriggers setting
// (on by default, so the trigger flag does not change what takes taps unless
// a run turns it off).
#pragma once
#include <vector>

#include "engine/FieldKinds.h"
#include "engine/Object.h"

namespace engine {

class Collider2D : public Behaviour {
 public:
  bool isTrigger = false;
  Vec2 offset;
  TV_BEHAVIOUR(Collider2D, Behaviour, isTrigger, offset)

  // A point in world units inside the area.
  virtual bool OverlapPoint(Vec2 world) const = 0;
  // The area's centre in world units.
  Vec2 worldCenter() const;

 protected:
  // The point in the area's own space, offset removed.
  Vec2 ToLocal(Vec2 world) const;
};

class BoxCollider2D : public Collider2D {
 public:
  Vec2 size{1, 1};
  TV_BEHAVIOUR(BoxCollider2D, Collider2D, size)
  bool OverlapPoint(Vec2 world) const override;
};

class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;
  TV_BEHAVIOUR(CircleCollider2D, Collider2D, radius)
  bool OverlapPoint(Vec2 world) const override;
};

enum class CapsuleDirection { Vertical, Horizontal };

class CapsuleCollider2D : public Collider2D {
 public:
  Vec2 size{0.5f, 1};
  CapsuleDirection direction = CapsuleDirection::Vertical;
  TV_BEHAVIOUR(CapsuleCollider2D, Collider2D, size, direction)
  bool OverlapPoint(Vec2 world) const override;
};

class PolygonCollider2D : public Collider2D {
 public:
  std::vector<Vec2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
  TV_BEHAVIOUR(PolygonCollider2D, Collider2D, points)
  bool OverlapPoint(Vec2 world) const override;
};

class Physics2D {
 public:
  static bool queriesHitTriggers;

  // The topmost enabled area at a world point, or null. Topmost: the higher
  // sorting layer, then sorting order, of the object's renderer (on the
  // object, else the first below it; none counts as "Default" 0); then the
  // smaller z (nearer the camera); then the later in the tree (drawn last).
  static Collider2D* OverlapPoint(Vec2 world);
  // Every enabled area at the point, topmost first.
  static std::vector<Collider2D*> OverlapPointAll(Vec2 world);
};

}  // namespace engine

TV_ENUM_NAMES(engine::CapsuleDirection, "Vertical", "Horizontal");
