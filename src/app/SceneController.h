// Scene changes after the first screen, optionally saving the record first.
// Run-long; a later copy destroys its own object.
#pragma once
#include <string>

#include "engine/Behaviour.h"

class SceneController : public engine::Behaviour {
 public:
  TV_BEHAVIOUR(SceneController, engine::Behaviour)

  static SceneController* instance;
  static SceneController* Instance() { return instance; }

  ~SceneController() override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Asks for the deferred save first when saveData is true, then changes scene.
  void LoadScene(const std::string& sceneName, bool saveData);
  engine::Routine _LoadScene(std::string sceneName);

  // The scene most recently asked for.
  const std::string& lastRequestedScene() const { return lastRequestedScene_; }

 private:
  std::string lastRequestedScene_;
};
