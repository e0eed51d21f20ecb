// The hint hand: a looping "click" over the thing to tap. It hides itself at
// its first frame and stays hidden until someone places it; the level's idle
// hint and the tutorials drive it.
#pragma once
#include <string>

#include "engine/Behaviour.h"
#include "engine/FieldKinds.h"
#include "engine/Math.h"
#include "engine/Object.h"

enum class HandState : int { TurnOn = 0, TurnOff = 1 };
TV_ENUM_NAMES(HandState, "TurnOn", "TurnOff");

class InstructionController : public engine::Behaviour {
 public:
  HandState handState = HandState::TurnOff;
  TV_BEHAVIOUR(InstructionController, engine::Behaviour, handState)

  void Start() override;

  // Shows the hand at (x, y), in front of the scene, playing animName looped.
  // The parent is not used: the hand keeps its own place in the tree.
  void Init(float x, float y, const std::string& animName, engine::Object* parent = nullptr);
  // Hides the hand and takes it out of any parent.
  void TurnOff();

 private:
  engine::Vec3 originScale_{1, 1, 1};
  bool scaleRecorded_ = false;
};
