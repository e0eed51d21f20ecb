// The loaded scenes and the objects in them: lifecycle calls in a stable
// order, end-of-frame destruction, and tree walks. Internal to the engine;
// game code uses Object, Behaviour and SceneManager.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace engine {

class Object;
class Behaviour;

class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }
  const std::vector<std::shared_ptr<Object>>& roots() const { return roots_; }
  bool isLoaded() const { return loaded_; }

 private:
  friend class World;
  friend class Object;
  friend class SceneManager;
  std::string name_;
  std::vector<std::shared_ptr<Object>> roots_;
  bool loaded_ = true;
};

class World {
 public:
  static Scene* dontDestroyScene();
  static Scene* activeScene();
  static void SetActiveScene(Scene* scene);
  static const std::vector<std::unique_ptr<Scene>>& scenes();
  static Scene* FindScene(const std::string& name);

  static void VisitAll(bool includeInactive, const std::function<void(Object*)>& fn);
  static void VisitSubtree(Object* root, bool includeInactive, const std::function<void(Object*)>& fn);
  static size_t objectCount();
  // Every component of the loaded scenes in the frame's (tree) order, active
  // or not; read again only when the tree has changed. Valid until it does.
  static const std::vector<Behaviour*>& Behaviours();
  // Changes whenever objects or components come, go or move in the tree.
  static uint64_t treeVersion();
  // Every component of the loaded scenes that `cast` accepts (non-null), in
  // the tree order, active or not, each with what `cast` made of it. One list
  // per type, read again only when the tree has changed, so finding objects
  // by type costs the matches, not a walk of the whole tree with a cast per
  // component. Valid until the tree changes.
  struct Match {
    Behaviour* component;
    void* cast;
  };
  using ComponentCast = void* (*)(Behaviour*);
  static const std::vector<Match>& ComponentsOfType(const std::type_info& type, ComponentCast cast);
  struct FrameLists;  // the passes' lists, inside World.cpp

 private:
  // The mutators and the frame's passes belong to the engine's own classes.
  friend class Object;
  friend class Behaviour;
  friend class Engine;
  friend class SceneManager;

  static void Reset();
  static Scene* CreateScene(const std::string& name);
  // Destroys every object of a scene (now, outside the frame's passes) and drops it.
  static void UnloadScene(Scene* scene);

  // Puts a new (or detached) object into the tree and runs its creation hooks.
  static void Attach(std::shared_ptr<Object> object, Object* parent, Scene* scene);
  // Moves an object to a new parent or scene root without lifecycle calls.
  static void Reparent(Object* object, Object* parent, Scene* scene);

  static void Activate(Object* object);    // after it became active in the hierarchy
  static void Deactivate(Object* object);  // before it stops being active
  static void EnableBehaviour(Behaviour* b);
  static void DisableBehaviour(Behaviour* b);
  static void AwakeComponent(Behaviour* b);

  static void QueueDestroy(Object* object, double atGameTime);
  static void QueueDestroy(Behaviour* b);

  // The frame's passes.
  static void StartPass();
  static void UpdatePass();
  static void LateUpdatePass();
  static void DestroyPass();
  static void SendApplicationPause(bool paused);
  static void SendApplicationQuit();
  static void MarkDirty();

 private:
  // The frame's lists, read again when the tree has changed.
  static const std::shared_ptr<FrameLists>& Lists();
  static void Collect(Object* o, FrameLists& lists);
  static void DestroyNow(Object* object);
  // Hooks change activation from inside these walks; the flag keeps every
  // OnEnable paired with exactly one OnDisable.
  static void SendEnable(Behaviour* b);
  static void SendDisable(Behaviour* b);
  static void SetSceneOfSubtree(Object* object, Scene* scene);
  // Takes an object out of its parent's children or its scene's roots.
  static void Unlink(Object* object);
};

}  // namespace engine
