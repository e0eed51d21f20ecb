/*
 * Carries out a component's enable switch and its timed sequences, and keeps the table that makes
 * components from their class names. Hook calls are left to World, and running sequences to
 * RoutineScheduler.
 */
#include "engine/Behaviour.h"

#include "engine/Log.h"
#include "engine/Object.h"

namespace engine {

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // A destroyed component still records the flag but takes no further part in the world's enable
  // and disable handling.
  if (destroyed_) return;
  if (enabled) World::EnableBehaviour(this);
  else World::DisableBehaviour(this);
}

Coroutine Behaviour::StartCoroutine(Routine routine) {
  // Only the object's activity counts, not enabled(): a disabled component on an active object can
  // still start a sequence.
  if (destroyed_ || !xf_ || !xf_->activeInHierarchy()) {
    Log::Warning(std::string("Timed sequence not started: ") + typeName() + " on \"" +
                 (gameObject() ? gameObject()->name() : std::string("?")) + "\" is inactive");
    return Coroutine{};
  }
  return RoutineScheduler::Start(std::move(routine), this);
}

void Behaviour::StopCoroutine(const Coroutine& c) { RoutineScheduler::Stop(c); }

void Behaviour::StopAllCoroutines() { Ownership::StopRoutines(this); }

namespace {
NameRegistry<BehaviourRegistry::Factory>& Factories() {
  // Built on first use, because registrars in other source files run during static initialisation,
  // in no fixed order between files.
  static NameRegistry<BehaviourRegistry::Factory> f("Behaviour");
  return f;
}
}  // namespace

bool BehaviourRegistry::Register(const std::string& name, Factory factory, const std::string& owner) {
  return Factories().Add(name, factory, owner);
}

std::shared_ptr<Behaviour> BehaviourRegistry::Create(const std::string& name) {
  const Factory* factory = Factories().Find(name);
  return factory ? (*factory)() : nullptr;
}

bool BehaviourRegistry::Has(const std::string& name) { return Factories().Find(name) != nullptr; }

}  // namespace engine
