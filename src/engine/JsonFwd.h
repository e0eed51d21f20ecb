// The engine's JSON value type, named but not defined: headers that only pass
// values by reference include this one. Code that builds, reads or prints
// values includes engine/Json.h, which brings the whole library.
#pragma once
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

using Json = nlohmann::ordered_json;

// A JSON text that does not parse, or a value of the wrong kind for a field.
struct JsonError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Arrays and objects nested deeper than this are refused in text from outside the program
// (save files, preferences, settings, remote values, scenes, replies). The parser keeps its
// own stack, but writing a value out and every walk over it recurse once a level, so a
// small file of brackets would overflow the stack long before memory ran short. Our own
// files nest a dozen levels at most.
inline constexpr int kMaxJsonDepth = 128;

// True when text opens arrays or objects more than maxDepth deep. A linear scan that
// skips strings; it does not check the rest of the grammar, so run it before parsing.
bool JsonNestsDeeperThan(std::string_view text, int maxDepth = kMaxJsonDepth);

// The log's words for text refused by JsonNestsDeeperThan.
std::string JsonTooDeepReason(int maxDepth = kMaxJsonDepth);

}  // namespace engine
