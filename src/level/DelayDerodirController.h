// A scene marker behind some stations' derodir backdrop; it does nothing by itself.
#pragma once
#include "engine/Behaviour.h"
#include "engine/Ref.h"

class DelayDerodirController : public engine::Behaviour {
 public:
  engine::Ref<engine::Object> bg;
  TV_BEHAVIOUR(DelayDerodirController, engine::Behaviour, bg)
};
