/*
 * Places and hides the hint hand, with handState telling callers which it is. Start and Init may
 * come in either order, so whichever runs first records the rest scale.
 */
#include "level/InstructionController.h"

#include "engine/anim/SkeletonAnimation.h"

TV_REGISTER_BEHAVIOUR(InstructionController);

void InstructionController::Start() {
  if (!scaleRecorded_) {
    originScale_ = gameObject()->localScale();
    scaleRecorded_ = true;
  }
  // A hand placed before its first frame stays where it was put.
  if (handState == HandState::TurnOff) gameObject()->SetActive(false);
}

void InstructionController::Init(float x, float y, const std::string& animName, engine::Object* /*parent*/) {
  if (!scaleRecorded_) {
    originScale_ = gameObject()->localScale();
    scaleRecorded_ = true;
  }
  gameObject()->SetPosition({x, y, -0.5f});
  // Restores the recorded scale, so a change since the last showing doesn't carry over.
  gameObject()->SetLocalScale(originScale_);
  handState = HandState::TurnOn;
  if (auto* skeleton = gameObject()->GetComponent<engine::SkeletonAnimation>())
    skeleton->state().SetAnimation(0, animName, true);
  gameObject()->SetActive(true);
}

void InstructionController::TurnOff() {
  handState = HandState::TurnOff;
  gameObject()->SetParent(nullptr);
  gameObject()->SetActive(false);
}
