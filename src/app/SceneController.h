// Every scene change after the first screen: the "Loading" scene over the
// current one, the old scene out, the new one in, a progress bar that ends
// full, a fade, the screen report and "Loading" out again. Its waits are in
// real time, so it works while the game is frozen. Run-long; a later copy
// destroys its own object.
#pragma once
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

class LoadingSceneController;

class SceneController : public engine::Behaviour {
 public:
  TV_BEHAVIOUR(SceneController, engine::Behaviour)

  static SceneController* instance;
  static SceneController* Instance() { return instance; }

  static constexpr const char* LoadingScene = "Loading";

  ~SceneController() override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Asks for the deferred save first when saveData is true, then changes scene.
  void LoadScene(const std::string& sceneName, bool saveData);
  // The change itself, without a save.
  engine::Routine _LoadScene(std::string sceneName);

  // The scene most recently asked for.
  const std::string& lastRequestedScene() const { return lastRequestedScene_; }
  bool isLoading() const { return loading_; }

 private:
  // One change at a time, and only to a scene that exists; says why not.
  bool CanChangeTo(const std::string& sceneName);
  class ChangeEnd;
  void SetLoadingBar(float value);

  std::string lastRequestedScene_;
  std::string targetScene_;  // of the change running
  bool loading_ = false;
  engine::Ref<LoadingSceneController> loadingScene_;
  float loadingBarValue_ = 0;
};
