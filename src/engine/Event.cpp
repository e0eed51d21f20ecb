/*
 * Connects events in scene files to component methods by name. Registration fills one table of
 * invokers keyed "Type.Method"; reading a binding checks its name against that table, and
 * Methods::Call looks it up again when the event fires. Problems found while reading throw
 * JsonError, while those found during a call are logged and the call is dropped.
 */
#include "engine/Event.h"

#include "engine/Json.h"
#include "engine/Log.h"

namespace engine {

namespace {
// Built on first use, since the registrars that fill it are themselves static objects whose order
// across source files is not fixed.
NameRegistry<Methods::Invoker>& Registry() {
  static NameRegistry<Methods::Invoker> r("Method");
  return r;
}
}  // namespace

bool Methods::Register(const std::string& typeName, const std::string& method, const std::string& owner,
                       Invoker invoker) {
  return Registry().Add(typeName + "." + method, std::move(invoker), owner);
}

const Methods::Invoker* Methods::Find(const std::string& qualifiedName) { return Registry().Find(qualifiedName); }

void Methods::Call(const EventBinding& binding, const EventArg& value) {
  const Invoker* invoker = Find(binding.method);
  if (!invoker) {
    Log::Error("Event binding " + binding.method + ": no such method is registered");
    return;
  }
  Object* target = binding.target.get();
  if (!target || target->destroyed()) {
    Log::Warning("Event binding " + binding.method + " has no target any more");
    return;
  }
  for (const auto& c : target->components()) {
    // An invoker returns false for a component of another type, so the search goes on. It returns
    // true once the type matches, even if the argument did not fit, so that case ends here without
    // the warning below.
    if ((*invoker)(c.get(), binding.arg.get(), value)) return;
  }
  Log::Warning("Event binding " + binding.method + ": \"" + target->Path() + "\" has no such component");
}

namespace detail {

namespace {
// As the JSON library converts: a number to any arithmetic type (and a
// boolean to a number), a boolean only from a boolean, a string from a string.
template <class T>
bool Fixed(const Json& fixed, T& out) {
  // get throws on a kind mismatch, which becomes false here: 2 fits a float, the string "2" does
  // not fit an int.
  try {
    out = fixed.get<T>();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}
}  // namespace

bool FixedArg(const Json& fixed, bool& out) { return Fixed(fixed, out); }
bool FixedArg(const Json& fixed, int& out) { return Fixed(fixed, out); }
bool FixedArg(const Json& fixed, int64_t& out) { return Fixed(fixed, out); }
bool FixedArg(const Json& fixed, float& out) { return Fixed(fixed, out); }
bool FixedArg(const Json& fixed, double& out) { return Fixed(fixed, out); }
bool FixedArg(const Json& fixed, std::string& out) { return Fixed(fixed, out); }

}  // namespace detail

void FieldTraits<EventBinding>::Write(const EventBinding& v, Json& j, const WriteContext& c) {
  j = Json::object();
  FieldTraits<Ref<Object>>::Write(v.target, j["target"], c);
  j["method"] = v.method;
  // A null argument is left out, matching Read, which treats null and absent alike.
  if (v.arg && !v.arg->is_null()) j["arg"] = *v.arg;
}

void FieldTraits<EventBinding>::Read(const Json& j, EventBinding& v, ReadContext& c) {
  if (!j.is_object()) throw JsonError("expected {\"target\": path, \"method\": \"Type.Method\"}");
  if (j.contains("target")) FieldTraits<Ref<Object>>::Read(j["target"], v.target, c);
  if (!j.contains("method") || !j["method"].is_string()) throw JsonError("a binding needs a \"method\"");
  v.method = j["method"].get<std::string>();
  // An unknown name fails while the scene is read rather than at the first click, so methods must
  // be registered before any scene that binds them is read.
  if (!Methods::Find(v.method)) throw JsonError("no method \"" + v.method + "\" is registered");
  if (j.contains("arg") && !j["arg"].is_null()) v.arg = std::make_shared<const Json>(j["arg"]);
  else v.arg.reset();
}

}  // namespace engine
