// Entry of a per-level array of a definition. Definitions hold three entries and
// levels run 1 to 3, but a record can carry any level; an index outside the
// array answers the neutral value and says which definition is short.
#pragma once
#include <string>
#include <vector>

#include "engine/Log.h"

template <class T>
T PerLevelEntry(const std::vector<T>& values, int index, T neutral, const char* owner, int ownerId, const char* field) {
  if (index >= 0 && static_cast<size_t>(index) < values.size()) return values[static_cast<size_t>(index)];
  engine::Log::Error(std::string(owner) + " " + std::to_string(ownerId) + ": no entry " + std::to_string(index) +
                     " in " + field + " (" + std::to_string(values.size()) + " entries)");
  return neutral;
}
