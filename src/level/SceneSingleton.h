// The level's factories are singletons of their scene: the first one is the
// instance until it goes, and a later copy removes its own object.
#pragma once
#include "engine/Object.h"

// True when self is (now) the instance; otherwise self's object is removed.
template <class T>
bool ClaimSceneInstance(T*& instance, T* self) {
  if (instance && instance != self) {
    engine::Object::Destroy(self->gameObject());
    return false;
  }
  instance = self;
  return true;
}

// For OnDestroy and the destructor: a run that ends removes objects without their OnDestroy.
template <class T>
void ReleaseSceneInstance(T*& instance, T* self) {
  if (instance == self) instance = nullptr;
}
