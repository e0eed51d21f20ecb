#include "app/LoginController.h"

#include "data/DataController.h"
#include "data/PlayerClassifyController.h"
#include "engine/Log.h"
#include "services/APIController.h"

TV_REGISTER_BEHAVIOUR(LoginController);

void LoginController::Start() {
  isClicked = false;
  OnBtnPlayClick();
}

void LoginController::OnBtnPlayClick() {
  if (isClicked) return;
  isClicked = true;
  StartCoroutine(StartGame());
}

engine::Routine LoginController::StartGame() {
  co_await engine::WaitForSeconds(0.5);
  DataController* hub = DataController::Instance();
  if (!hub) {
    engine::Log::Error("LoginController: no DataController to start the game with");
    isClicked = false;
    co_return;
  }
  hub->firstOpen = true;
  hub->LoadData();
  if (PlayerClassifyController* classify = PlayerClassifyController::Instance()) classify->UpdatePlayerClassifyLevel();
  if (APIController* api = APIController::Instance()) api->LogPayingType();
  isClicked = false;
}
