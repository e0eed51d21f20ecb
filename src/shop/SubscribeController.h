// The subscribe button of a scene: shown while the player has no subscription.
// Smallest body: the shop's subscription panel builds on it.
#pragma once
#include "engine/Behaviour.h"
#include "engine/Object.h"

class SubscribeController : public engine::Behaviour {
 public:
  engine::Ref<engine::Object> subscribeBtn;
  TV_BEHAVIOUR(SubscribeController, engine::Behaviour, subscribeBtn)

  void SetSubscribeBtnActive(bool status);
};
