// The JSON value type of the engine: key order is kept as written.
#pragma once
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace engine {

using Json = nlohmann::ordered_json;

// A JSON text that does not parse, or a value of the wrong kind for a field.
struct JsonError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The text of a JSON value. Invalid UTF-8 in a string (a device name, a
// typed text) is replaced rather than thrown on, since the text leaves the
// game (a save, a report) and a throw would lose it.
template <class BasicJson>
std::string JsonText(const BasicJson& j, int indent = -1) {
  return j.dump(indent, ' ', false, BasicJson::error_handler_t::replace);
}

}  // namespace engine
