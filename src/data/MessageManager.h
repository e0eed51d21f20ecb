// The game's message bus as a run-long scene object: the first copy becomes
// the instance and survives scene loads, later copies remove themselves.
// Subscribing, sending and the order of dispatch are the engine bus's.
#pragma once
#include "data/IMessageHandle.h"
#include "data/Message.h"
#include "engine/Behaviour.h"

class MessageManager : public engine::Behaviour, public engine::MessageBus<BraskoMessageType> {
 public:
  TV_BEHAVIOUR(MessageManager, engine::Behaviour)

  static MessageManager* instance;
  static MessageManager* Instance() { return instance; }

  ~MessageManager() override;

  void OnEnable() override;
  void OnDestroy() override;
};
