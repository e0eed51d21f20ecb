#include "app/LoadingSceneController.h"

#include "engine/Tween.h"

TV_REGISTER_BEHAVIOUR(LoadingSceneController);

void LoadingSceneController::UpdateLoadingBar(float fillPercent) { fill = fillPercent; }

float LoadingSceneController::FadeOutScene() {
  engine::Tween::Value(1, 0, 0.35f, [this](float v) { alpha = v; }, gameObject())
      .SetEase(engine::Ease::OutQuad)
      .SetId("RotateCircle")
      .SetRealtime();
  return 0.25f;
}
