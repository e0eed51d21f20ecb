// The loading screen's own widget, in the "Loading" scene: a bar that fills
// as the scene change goes on and an animation that fades out at its end.
// The images other than the bar are scene dressing.
#pragma once
#include "engine/Behaviour.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Graphic.h"

class LoadingSceneController : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> loadingForground;
  engine::Ref<engine::Image> loadingBackground;
  engine::Ref<engine::Image> background;
  engine::Ref<engine::SkeletonGraphic> _anim;
  TV_BEHAVIOUR(LoadingSceneController, engine::Behaviour, loadingForground, loadingBackground, background, _anim)

  // The bar's size when full, in canvas units.
  static constexpr float BarWidth = 1386;
  static constexpr float BarHeight = 43.8f;

  void UpdateLoadingBar(float fillPercent);
  // Starts the fade and gives the seconds the caller waits before going on;
  // the fade itself runs a little longer.
  float FadeOutScene();
};
