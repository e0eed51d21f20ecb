/*
 * Claims the shared instance when enabled, destroys the object of a copy that can't claim it, and
 * clears the pointer only for its holder.
 */
#include "data/MessageManager.h"

#include "engine/Object.h"
#include "engine/RunLong.h"

TV_REGISTER_BEHAVIOUR(MessageManager);

MessageManager* MessageManager::instance = nullptr;

MessageManager::~MessageManager() {
  if (instance == this) instance = nullptr;
}

void MessageManager::OnEnable() {
  if (!ClaimRunLongInstance(instance, this)) engine::Object::Destroy(gameObject());
}

void MessageManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}
