// The first screen. It stays for 4 s of game time and then loads "Login" as
// the only scene, directly: the loading screen serves the scene changes after it.
#pragma once
#include "engine/Behaviour.h"

class SplashController : public engine::Behaviour {
 public:
  TV_BEHAVIOUR(SplashController, engine::Behaviour)

  static constexpr double ShowSeconds = 4;

  void Start() override;

  engine::Routine DelayLoadLogin();
  // Loads "Login" at once; for a control that skips the wait.
  void LoadSplashScene();
};
