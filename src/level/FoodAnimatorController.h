// The animator of a food or an order icon. It rests at "Idle" whenever it is
// hidden, so that a pooled food comes back at rest.
#pragma once
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/anim/Animator.h"

class FoodAnimatorController : public engine::Behaviour {
 public:
  engine::Ref<engine::Animator> anim;
  TV_BEHAVIOUR(FoodAnimatorController, engine::Behaviour, anim)

  void OnEnable() override;
  void OnDisable() override;
  void Play(const std::string& animationState);
};
