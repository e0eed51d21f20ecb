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

}  // namespace engine
