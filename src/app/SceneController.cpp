#include "app/SceneController.h"

#include "data/DataController.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Scene.h"

TV_REGISTER_BEHAVIOUR(SceneController);

SceneController* SceneController::instance = nullptr;

SceneController::~SceneController() {
  if (instance == this) instance = nullptr;
}

void SceneController::Awake() {
  if (instance) return;
  instance = this;
  engine::Object::DontDestroyOnLoad(gameObject());
}

void SceneController::Start() {
  if (instance != this) engine::Object::Destroy(gameObject());
}

void SceneController::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void SceneController::LoadScene(const std::string& sceneName, bool saveData) {
  if (saveData)
    if (DataController* hub = DataController::Instance()) hub->SaveData(false);
  StartCoroutine(_LoadScene(sceneName));
}

engine::Routine SceneController::_LoadScene(std::string sceneName) {
  lastRequestedScene_ = sceneName;
  engine::Log::Info("Loading scene \"" + sceneName + "\"");
  engine::SceneManager::LoadScene(sceneName);
  co_return;
}
