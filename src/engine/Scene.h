// Scenes and templates as data files, and loading them single or additive,
// at once or over frames with a progress value.
//
// A scene file (assets/Scenes/<Name>.json) and a template file
// (assets/Templates/<Name>.json, one "object" in place of "objects") hold an object tree:
//   {"objects": [{"name": "Table", "active": true, "position": [0, 1, 0],
//                 "scale": [1, 1, 1], "rotation": 0,
//                 "components": [{"type": "Spinner", "enabled": true, "speed": 90, "target": "Table/Plate"}],
//                 "children": [...]}]}
// References are paths from a root of the same file; "@Name" names a template.
//
// An entry with "template" is a copy of that template with values of its own:
//   {"name": "Stove2", "template": "Stove", "position": [3, 0, 0],
//    "components": [{"type": "Stove", "workTime": 4}, {"type": "Shaker"}],
//    "overrides": {"Lamp": {"active": false},
//                  "Tray/Plate": {"components": [{"type": "SpriteRenderer", "sprite": "Plate2"}]}},
//    "children": [{"name": "Sign"}]}
// A "components" entry of a type the template's object has sets that
// component's values (the first of the type); another type is added. "overrides"
// does the same for the template's children by path (with "active",
// "position", "scale", "rotation" and "components"); "children" are added
// after the template's own. Values the entry does not name stay the
// template's. A key, path or value name the template does not have is a load
// error, as is any value of the wrong kind: the error names file and object.
//
// All roots of a scene are in place before the first Awake, so an early root
// finds later ones by type or path.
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

class SceneReader;

// A scene load or unload under way. A load reads the file in its first frame
// and builds its objects in slices over the next ones; progress rises from 0
// to 0.9 as they are built, waits there while activation is not allowed, and
// is 1 once the scene is in.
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
  std::shared_ptr<SceneReader> reader_;
  std::vector<std::shared_ptr<Object>> roots_;  // built, not yet in the tree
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
  // How many object entries a load over frames builds per frame.
  static constexpr size_t ObjectsPerFrame = 32;
  static void Reset();
  static void SetInFrame(bool inFrame);

 private:
  // Puts built roots into a new scene: every root first, then their Awakes.
  static bool Activate(const std::string& name, LoadSceneMode mode, std::vector<std::shared_ptr<Object>> roots);
  // One frame's work on a load: opening the file, then a slice of objects.
  static void Advance(AsyncOperation& op);
  static void Fail(AsyncOperation& op);
  // Runs the queued operations from the given index on, including those queued meanwhile.
  static void RunOps(size_t from);
};

}  // namespace engine
