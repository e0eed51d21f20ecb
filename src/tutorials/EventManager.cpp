#include "tutorials/EventManager.h"

#include "engine/Object.h"

TV_REGISTER_BEHAVIOUR(EventManager);

void EventManager::InitiateGameEvent() {
  if (hasInit) return;
  hasInit = true;
}
