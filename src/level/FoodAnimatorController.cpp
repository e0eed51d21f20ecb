/*
 * Looks up the animator whenever the object is enabled; without one, the play requests here do
 * nothing.
 */
#include "level/FoodAnimatorController.h"

#include "engine/Object.h"

TV_REGISTER_BEHAVIOUR(FoodAnimatorController);

void FoodAnimatorController::OnEnable() { anim = gameObject()->GetComponent<engine::Animator>(); }

void FoodAnimatorController::OnDisable() {
  if (anim) anim->Play("Idle");
}

void FoodAnimatorController::Play(const std::string& animationState) {
  if (anim) anim->Play(animationState);
}
