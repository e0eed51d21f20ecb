#include "engine/Behaviour.h"

#include <map>

#include "engine/Log.h"
#include "engine/Object.h"

namespace engine {

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (destroyed_) return;
  if (enabled) World::EnableBehaviour(this);
  else World::DisableBehaviour(this);
}

bool Behaviour::isActiveAndEnabled() const { return enabled_ && object_ && object_->activeInHierarchy(); }

Coroutine Behaviour::StartCoroutine(Routine routine) {
  if (destroyed_ || !object_ || !object_->activeInHierarchy()) {
    Log::Warning(std::string("Timed sequence not started: ") + typeName() + " on \"" +
                 (object_ ? object_->name() : std::string("?")) + "\" is inactive");
    return Coroutine{};
  }
  return RoutineScheduler::Start(std::move(routine), this);
}

void Behaviour::StopCoroutine(const Coroutine& c) { RoutineScheduler::Stop(c); }

void Behaviour::StopAllCoroutines() { owned_.StopAll(true); }

namespace {
std::map<std::string, BehaviourRegistry::Factory>& Factories() {
  static std::map<std::string, BehaviourRegistry::Factory> f;
  return f;
}
}  // namespace

void BehaviourRegistry::Register(const std::string& name, Factory factory) { Factories()[name] = factory; }

std::shared_ptr<Behaviour> BehaviourRegistry::Create(const std::string& name) {
  auto it = Factories().find(name);
  return it == Factories().end() ? nullptr : it->second();
}

bool BehaviourRegistry::Has(const std::string& name) { return Factories().count(name) > 0; }

}  // namespace engine
