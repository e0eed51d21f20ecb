// A seat: where a customer sits, its order board with five icon slots, the
// heart and tick above it and the patience bar.
#pragma once
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/anim/Animator.h"
#include "engine/view/SpriteRenderer.h"

class SeatController : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Object>> productsPos;
  engine::Ref<engine::Object> spriteMask;
  engine::Ref<engine::Object> orderBoard;
  engine::Ref<engine::Object> heartIcon;
  engine::Ref<engine::Object> tickIcon;
  engine::Ref<engine::Animator> orderAnimator;
  std::vector<std::string> frontBars;
  engine::Ref<engine::SpriteRenderer> frontBar;
  TV_BEHAVIOUR(SeatController, engine::Behaviour, productsPos, spriteMask, orderBoard, heartIcon, tickIcon,
               orderAnimator, frontBars, frontBar)

  void Play(const std::string& anim);
  // Plenty, middling or little patience, and the mask's height.
  void UpdateWaitBar(float fillAmount);
};
