#include "tutorials/ReadyDerodirTutorial.h"

#include "engine/Event.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "level/GameController.h"

TV_REGISTER_BEHAVIOUR(ReadyDerodirTutorial);
TV_REGISTER_METHOD(ReadyDerodirTutorial, OnClickReadyTut);

void ReadyDerodirTutorial::Start() {
  if (!gameController) gameController = engine::Object::FindObjectOfType<GameController>();
  instructionTime = static_cast<float>(engine::Time::time());
}

void ReadyDerodirTutorial::Update() {
  const float now = static_cast<float>(engine::Time::time());
  if (now - instructionTime >= kIdleSeconds) CanShowTut();
  if (engine::Input::pointerPressedThisFrame()) instructionTime = now;
}

bool ReadyDerodirTutorial::CanShowTut() {
  if (isShow || (gameController && gameController->isEndGame)) return false;
  isShow = true;
  if (gameController) gameController->SetIsShowAds(true);
  if (readyDerodirTutorial) readyDerodirTutorial->SetActive(true);
  return true;
}

void ReadyDerodirTutorial::OnClickReadyTut() {
  if (gameController) gameController->SetIsShowAds(false);
  engine::Object::Destroy(gameObject());
}
