// Scenes and templates as data files, and loading them single or additive,
// at once or over frames with a progress value.
//
// A scene file (assets/Scenes/<Name>.json) and a template file
// (assets/Templates/<Name>.json) hold an object tree:
//   {"objects": [{"name": "Table", "active": true, "position": [0, 1, 0],
//                 "scale": [1, 1, 1], "rotation": 0,
//                 "components": [{"type": "Spinner", "speed": 90, "target": "Table/Plate"}],
//                 "children": [...],
//                 "template": "Coin"}]}
// References are paths from a root of the same file; "@Name" names a template.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/World.h"

namespace engine {

class Object;

enum class LoadSceneMode { Single, Additive };

class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool failed() const { return failed_; }
  const std::string& sceneName() const { return scene_; }
  // Held at 0.9 while false, like a loading screen that waits for its bar.
  bool allowSceneActivation = true;
  // Called once when the operation is done; each listener ends with its owner.
  Event<> completed;

 private:
  friend class SceneManager;
  std::string scene_;
  LoadSceneMode mode_ = LoadSceneMode::Single;
  bool unload_ = false;
  int stage_ = 0;
  float progress_ = 0;
  bool done_ = false;
  bool failed_ = false;
  std::vector<std::shared_ptr<Object>> prototypes_;
};

class Templates {
 public:
  // The template's prototype (outside every scene, never awoken); copy it with
  // Object::Instantiate. Null with a logged error when missing or invalid.
  static Object* Get(const std::string& name);
  static void Clear();
};

class SceneLoader {
 public:
  // Reads an object-tree file into detached prototypes. Errors name the file and the object.
  static bool LoadFile(const std::string& assetPath, std::vector<std::shared_ptr<Object>>& out, std::string& error);
};

class SceneManager {
 public:
  // Loads at once when called outside a frame; during a frame, at its end.
  // False (and nothing unloaded) when the scene is missing or invalid.
  static bool LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                        LoadSceneMode mode = LoadSceneMode::Single);
  static std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);
  static bool SceneExists(const std::string& name);
  static Scene* GetActiveScene();
  static Scene* GetSceneByName(const std::string& name);
  static std::vector<Scene*> loadedScenes();
  static void AddSceneLoadedListener(std::function<void(Scene*, LoadSceneMode)> fn);

  // The loop's end-of-frame step: runs queued loads and advances async ones.
  static void Update();
  static void Reset();
  static void SetInFrame(bool inFrame);

 private:
  static bool Activate(const std::string& name, LoadSceneMode mode, std::vector<std::shared_ptr<Object>> prototypes);
  // Runs the queued operations from the given index on, including those queued meanwhile.
  static void RunOps(size_t from);
};

}  // namespace engine
