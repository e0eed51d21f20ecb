// Arrow buttons beside a horizontal scroll view: each press glides the view
// one whole width left or right.
#pragma once
#include "engine/Behaviour.h"
#include "engine/ui/ScrollRect.h"

class ScrollBtnController : public engine::Behaviour {
 public:
  engine::Ref<engine::ScrollRect> scrollRect;
  TV_BEHAVIOUR(ScrollBtnController, engine::Behaviour, scrollRect)

  static constexpr float ScrollDuration = 0.25f;

  void OnLeftScroll() { ScrollBy(-1); }
  void OnRightScroll() { ScrollBy(1); }

 private:
  // Each press glides on its own; a press never cuts short one still running.
  void ScrollBy(float amount);
};
