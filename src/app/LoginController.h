// The title screen's controller: Play loads the player's record and the run's
// definitions, which end with the change to the first scene. The title
// screen itself (language, consent, sign-in buttons) is not built yet; its
// placeholder presses Play as soon as it starts.
#pragma once
#include "engine/Behaviour.h"

class LoginController : public engine::Behaviour {
 public:
  bool isClicked = false;
  TV_BEHAVIOUR(LoginController, engine::Behaviour)

  void Start() override;
  // Starts the game once; ignored while a start is under way.
  void OnBtnPlayClick();

 private:
  engine::Routine StartGame();
};
