#include "engine/Event.h"

#include "engine/Log.h"

namespace engine {

namespace {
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
    if ((*invoker)(c.get(), binding.arg, value)) return;
  }
  Log::Warning("Event binding " + binding.method + ": \"" + target->Path() + "\" has no such component");
}

}  // namespace engine
