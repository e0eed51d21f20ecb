#include "engine/Event.h"

#include <map>

#include "engine/Log.h"

namespace engine {

namespace {
std::map<std::string, Methods::Invoker>& Registry() {
  static std::map<std::string, Methods::Invoker> r;
  return r;
}
}  // namespace

void Methods::Register(const std::string& typeName, const std::string& method, Invoker invoker) {
  Registry()[typeName + "." + method] = std::move(invoker);
}

const Methods::Invoker* Methods::Find(const std::string& qualifiedName) {
  auto it = Registry().find(qualifiedName);
  return it == Registry().end() ? nullptr : &it->second;
}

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
    if ((*invoker)(c.get(), binding.arg, value)) return;
  }
  Log::Warning("Event binding " + binding.method + ": \"" + target->Path() + "\" has no such component");
}

}  // namespace engine
