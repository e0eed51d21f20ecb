/*
 * Draws the patience left: a fill of 0.4 picks the second bar sprite and scales the mask's height
 * to 0.4.
 */
#include "level/SeatController.h"

TV_REGISTER_BEHAVIOUR(SeatController);

void SeatController::Play(const std::string& anim) {
  if (orderAnimator) orderAnimator->Play(anim);
}

void SeatController::UpdateWaitBar(float fillAmount) {
  if (frontBar && frontBars.size() >= 3)
    frontBar->sprite = frontBars[fillAmount > 0.5f ? 0 : fillAmount > 0.2f ? 1 : 2];
  if (spriteMask) spriteMask->SetLocalScale({1, fillAmount, 1});
}
