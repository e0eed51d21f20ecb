// The loading screen's own widget, in the "Loading" scene: a bar that fills
// and an animation that fades out at the end of a scene change.
#pragma once
#include "engine/Behaviour.h"

class LoadingSceneController : public engine::Behaviour {
 public:
  TV_BEHAVIOUR(LoadingSceneController, engine::Behaviour)

  void UpdateLoadingBar(float fillPercent);
  // Starts the fade and gives the seconds to wait before going on.
  float FadeOutScene();

  float fill = 0;
  float alpha = 1;
};
