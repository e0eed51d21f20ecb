#include "engine/Fields.h"

namespace engine {

Json ParseJson(std::string_view text) {
  if (JsonNestsDeeperThan(text)) throw JsonError("malformed JSON: " + JsonTooDeepReason());
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::exception& e) {
    throw JsonError(std::string("malformed JSON: ") + e.what());
  }
}

}  // namespace engine
