/*
 * An index in range returns before owner is touched; the first miss logs through owner, later ones
 * only return false.
 */
#include "stations/SceneList.h"

#include "engine/Log.h"
#include "engine/Object.h"

bool SceneList::Has(size_t i, size_t n, const engine::Object* owner) {
  if (i < n) return true;
  if (!logged_) {
    logged_ = true;
    engine::Log::Error(owner->Path() + ": " + field_ + " holds " + std::to_string(n) + " entries, entry " +
                       std::to_string(i) + " is needed; it is skipped");
  }
  return false;
}
