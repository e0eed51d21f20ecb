// The JSON value type of the engine, whole: key order is kept as written. Only
// the files that build, read or print values include this; headers make do
// with engine/JsonFwd.h.
#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/Fields.h"
#include "engine/JsonFwd.h"

namespace engine {

// The text of a JSON value. Invalid UTF-8 in a string (a device name, a
// typed text) is replaced rather than thrown on, since the text leaves the
// game (a save, a report) and a throw would lose it.
template <class BasicJson>
std::string JsonText(const BasicJson& j, int indent = -1) {
  return j.dump(indent, ' ', false, BasicJson::error_handler_t::replace);
}

// Parses a JSON text. Throws JsonError on a malformed or too deeply nested text.
Json ParseJson(std::string_view text);

template <class T>
Json ToJson(const T& value) {
  Json j;
  FieldTraits<T>::Write(value, j, WriteContext{});
  return j;
}

template <class T>
void FromJson(const Json& j, T& value) {
  ReadContext ctx;
  FieldTraits<T>::Read(j, value, ctx);
}

}  // namespace engine
