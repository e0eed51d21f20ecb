// Where an object is: local position, Euler angles and scale, and a link to
// the parent's. Every object's lives in one dense store, so the frame's writers
// (tweens, updates) touch a small packed block instead of the whole object.
#pragma once
#include "engine/Math.h"

namespace engine {

// A cache line each: a tween or an update that writes one fetches one line.
struct alignas(64) Transform {
  Vec3 position{};
  Vec3 scale{1, 1, 1};
  Vec3 euler{};
  Transform* parent = nullptr;  // the parent object's, kept by the object
  // The object's kept activity flags, here so that a pass that finds the
  // object's transform learns from the same line whether its components run.
  bool chainActive = true;  // it and every parent active: kept by SetActive and SetParent
  bool detached = false;    // a prototype outside every scene: never awoken
  bool activeInHierarchy() const { return chainActive && !detached; }

  // Scale, rotate about z, translate: then the same for every parent.
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 WorldPosition() const { return parent ? parent->TransformPoint(position) : position; }
  void SetWorldPosition(Vec3 world) { position = parent ? parent->InverseTransformPoint(world) : world; }

  // A fresh one from the store, and back; an object holds one for its lifetime.
  static Transform* Acquire();
  static void Release(Transform* t);
};

// An object's transform, taken from the store for exactly the object's lifetime.
class TransformSlot {
 public:
  TransformSlot() : t_(Transform::Acquire()) {}
  ~TransformSlot() { Transform::Release(t_); }
  TransformSlot(const TransformSlot&) = delete;
  TransformSlot& operator=(const TransformSlot&) = delete;
  Transform* operator->() const { return t_; }
  Transform& operator*() const { return *t_; }
  Transform* get() const { return t_; }

 private:
  Transform* t_;
};

}  // namespace engine
