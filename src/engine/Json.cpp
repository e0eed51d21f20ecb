/*
 * Measures bracket nesting in one pass with a counter and two string flags, without recursion or
 * allocation, so hostile depth costs no stack.
 */
#include "engine/Json.h"

namespace engine {

bool JsonNestsDeeperThan(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  for (const char c : text) {
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    switch (c) {
      case '"':
        inString = true;
        break;
      case '[':
      case '{':
        if (++depth > maxDepth) return true;
        break;
      case ']':
      case '}':
        // A stray closer at depth 0 is ignored; a negative depth would let later openers exceed
        // the limit.
        if (depth > 0) --depth;
        break;
      default:
        break;
    }
  }
  return false;
}

std::string JsonTooDeepReason(int maxDepth) {
  return "nests arrays or objects deeper than " + std::to_string(maxDepth) + " levels";
}

}  // namespace engine
