/*
 * Shows progress on the loading bar and fades the animation out, leaving it to the caller to wait
 * for the returned time.
 */
#include "app/LoadingSceneController.h"

#include "engine/Tween.h"
#include "engine/ui/RectTransform.h"

TV_REGISTER_BEHAVIOUR(LoadingSceneController);

void LoadingSceneController::UpdateLoadingBar(float fillPercent) {
  if (!loadingForground) return;
  // The fraction is not clamped here and drives both the fill and the width: 0.5 gives 693 of the
  // 1386 units.
  loadingForground->fillAmount = fillPercent;
  if (auto* rect = loadingForground->gameObject()->GetComponent<engine::RectTransform>())
    rect->sizeDelta = {fillPercent * BarWidth, BarHeight};
}

float LoadingSceneController::FadeOutScene() {
  // Real time: scene changes also happen while the game is frozen.
  engine::Tween::Value(this, 1, 0, 0.35f,
                       [this](float alpha) {
                         if (_anim) _anim->color = engine::Color(1, 1, 1, alpha);
                       })
      .SetEase(engine::Ease::OutQuad)
      .SetId("RotateCircle")
      .SetRealtime();
  return 0.25f;
}
