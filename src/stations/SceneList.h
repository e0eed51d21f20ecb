// Per-level lists that a scene fills by hand (skewer slots, spawn points,
// glasses, animators) may come shorter than the station level asks for. An
// entry past the end is skipped with one log line per list and object, so a
// short list costs an empty slot, never a read out of range.
#pragma once
#include <cstddef>
#include <string>

namespace engine {
class Object;
}

class SceneList {
 public:
  explicit SceneList(const char* field) : field_(field) {}
  // True when index i is inside a list of size n; else logs once for owner.
  bool Has(size_t i, size_t n, const engine::Object* owner);

 private:
  const char* field_;
  bool logged_ = false;
};
