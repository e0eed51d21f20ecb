/*
 * Starts a wait of ShowSeconds when the screen starts, then loads "Login"; LoadSplashScene does
 * the load for both paths.
 */
#include "app/SplashController.h"

#include "engine/Scene.h"

TV_REGISTER_BEHAVIOUR(SplashController);

void SplashController::Start() { StartCoroutine(DelayLoadLogin()); }

engine::Routine SplashController::DelayLoadLogin() {
  co_await engine::WaitForSeconds(ShowSeconds);
  LoadSplashScene();
}

void SplashController::LoadSplashScene() { engine::SceneManager::LoadScene("Login"); }
