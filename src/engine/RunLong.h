// The run-long singletons keep the first instance, which survives every scene
// load; what a later copy does (stay inert or remove itself) is each class's own rule.
#pragma once
#include "engine/Object.h"

// Makes self the instance if none is kept yet. True when self is the instance.
template <class T>
bool ClaimRunLongInstance(T*& instance, T* self) {
  if (instance == self) return true;
  if (instance) return false;
  instance = self;
  engine::Object::DontDestroyOnLoad(self->gameObject());
  return true;
}
