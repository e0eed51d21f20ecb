// The menu's hint hand. Its animation is not built yet: it remembers where it
// was asked to point, under which parent, and whether it is on.
#pragma once
#include "engine/Behaviour.h"
#include "engine/Object.h"

class InstructionCanvasController : public engine::Behaviour {
 public:
  TV_BEHAVIOUR(InstructionCanvasController, engine::Behaviour)

  void InitUI(float x, float y, engine::Object* parent);
  void TurnOff();

  bool isOn = false;
  float x = 0, y = 0;
  engine::Ref<engine::Object> parent;
};
