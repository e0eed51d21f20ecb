// Reads a definition text (a remote value or its shipped fallback) into a
// fresh record; a missing or unreadable text leaves the record at its defaults
// and says so, naming the definition.
#pragma once
#include <optional>
#include <string>

#include "engine/Fields.h"
#include "engine/Log.h"

template <class Record>
Record ReadDefinition(const std::optional<std::string>& text, const std::string& name) {
  if (!text) {
    engine::Log::Error("Definition \"" + name + "\" is missing; using its defaults");
    return Record{};
  }
  Record parsed;
  std::string error;
  if (!engine::TryFromJsonText(*text, parsed, &error)) {
    engine::Log::Error("Definition \"" + name + "\" does not read (" + error + "); using its defaults");
    return Record{};
  }
  return parsed;
}
