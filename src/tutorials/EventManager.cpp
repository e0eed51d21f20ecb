/*
 * Subscribes in Awake to the run-started event; its first arrival sets hasInit, and later ones
 * return early.
 */
#include "tutorials/EventManager.h"

#include "data/DataEvents.h"
#include "engine/Object.h"

TV_REGISTER_BEHAVIOUR(EventManager);

void EventManager::Awake() {
  DataEvents::RunStarted().AddListener(this, [this] { InitiateGameEvent(); });
}

void EventManager::InitiateGameEvent() {
  if (hasInit) return;
  hasInit = true;
}
