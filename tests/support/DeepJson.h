// JSON texts that nest arrays far deeper than any file of ours: a few hundred kilobytes
// of brackets that overflow the stack of a recursive writer or walk.
#pragma once
#include <string>

namespace engine::testing {

inline std::string NestedArrays(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// An object whose one key holds the nested arrays, so the text is the right kind at its root.
inline std::string ObjectWithNestedArrays(const std::string& key, int depth = 100'000) {
  return "{\"" + key + "\": " + NestedArrays(depth) + "}";
}

}  // namespace engine::testing
