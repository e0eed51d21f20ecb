// A level scene's one-time "ready to cook" popup: after 8 s of game time
// without a press it shows once, unless the level has ended, and keeps the
// pause panel away while it is up. It does not freeze the level.
#pragma once
#include "engine/Behaviour.h"
#include "engine/Object.h"

class GameController;

class ReadyDerodirTutorial : public engine::Behaviour {
 public:
  engine::Ref<engine::Object> readyDerodirTutorial;  // the popup
  float instructionTime = 0;
  bool isShow = false;
  engine::Ref<GameController> gameController;
  TV_BEHAVIOUR(ReadyDerodirTutorial, engine::Behaviour, readyDerodirTutorial, instructionTime, isShow, gameController)

  static constexpr float kIdleSeconds = 8;

  void Start() override;
  void Update() override;
  // Shows the popup unless it was shown or the level is over.
  bool CanShowTut();
  void OnClickReadyTut();
};
