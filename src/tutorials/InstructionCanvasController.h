// The menu's hint hand: hidden from its first frame until the menu points it
// at something after an idle while, and hidden again by the next tap.
#pragma once
#include "engine/Behaviour.h"
#include "engine/Object.h"

class InstructionCanvasController : public engine::Behaviour {
 public:
  engine::Ref<engine::Object> Hand;  // the hand's image
  TV_BEHAVIOUR(InstructionCanvasController, engine::Behaviour, Hand)

  void Start() override;
  // Moves under `parent` when one is given, puts the hand at the world
  // point (x, y) and shows itself.
  void InitUI(float x, float y, engine::Object* parent);
  void TurnOff();

 private:
  bool shownOnce_ = false;
};
