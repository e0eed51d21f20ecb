/*
 * Reads payload entries by index and kind. Every read first passes through one bounds check, which
 * logs and yields null when the entry is absent, so a bad index ends in a neutral value instead of
 * a crash. Integers and floats stand in for each other; other kinds are not converted to numbers.
 */
#include "engine/MessageBus.h"

#include <string>

#include "engine/Log.h"

namespace engine {

const MessageValue* MessagePayload::At(size_t i, const char* expected) const {
  if (data && i < data->size()) return &(*data)[i];
  Log::Error("Message " + std::to_string(code_) + ": no payload entry " + std::to_string(i) + " (expected " + expected +
             ")");
  return nullptr;
}

void MessagePayload::Mismatch(size_t i, const char* expected) const {
  Log::Error("Message " + std::to_string(code_) + ": entry " + std::to_string(i) + " is not " + expected);
}

int MessagePayload::IntAt(size_t i) const {
  const MessageValue* v = At(i, "an integer");
  if (!v) return 0;
  if (auto* x = std::get_if<int>(v)) return *x;
  // Truncates toward zero: 2.9 reads as 2 and -2.9 as -2.
  if (auto* f = std::get_if<float>(v)) return static_cast<int>(*f);
  Mismatch(i, "an integer");
  return 0;
}

float MessagePayload::FloatAt(size_t i) const {
  const MessageValue* v = At(i, "a number");
  if (!v) return 0;
  if (auto* f = std::get_if<float>(v)) return *f;
  if (auto* x = std::get_if<int>(v)) return static_cast<float>(*x);
  Mismatch(i, "a number");
  return 0;
}

Vec3 MessagePayload::PositionAt(size_t i) const {
  const MessageValue* v = At(i, "a position");
  if (!v) return {};
  if (auto* p = std::get_if<Vec3>(v)) return *p;
  Mismatch(i, "a position");
  return {};
}

Object* MessagePayload::ObjectAt(size_t i) const {
  const MessageValue* v = At(i, "an object");
  if (!v) return nullptr;
  if (auto* o = std::get_if<Ref<Object>>(v)) return o->get();
  // A component entry also answers here, through its game object; an empty reference gives null.
  if (auto* b = std::get_if<Ref<Behaviour>>(v)) return *b ? (*b)->gameObject() : nullptr;
  return nullptr;
}

Behaviour* MessagePayload::BehaviourAt(size_t i) const {
  const MessageValue* v = At(i, "a component");
  if (!v) return nullptr;
  if (auto* b = std::get_if<Ref<Behaviour>>(v)) return b->get();
  return nullptr;
}

}  // namespace engine
