/*
 * Loads and unloads scenes and caches template prototypes, with one shared state behind the static
 * methods. A load first reads its file into detached roots and changes scenes only once that has
 * worked, so bad data leaves the running scenes alone. LoadScene does both at once when no frame
 * and no other scene change is running; otherwise the request joins the queue that RunOps works
 * through. A queued load passes stage 0 (file not opened), 1 (building) and 2 (roots ready), and
 * Activate then makes the roots live.
 */
#include "engine/Scene.h"

#include <cstdint>
#include <map>
#include <set>

#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/SceneReader.h"

namespace engine {

namespace {

struct SceneState {
  std::map<std::string, std::shared_ptr<Object>> templates;
  std::set<std::string> loadingTemplates;
  std::vector<std::shared_ptr<AsyncOperation>> ops;
  std::vector<std::function<void(Scene*, LoadSceneMode)>> listeners;
  bool inFrame = false;
  // Scene changes under way: hooks they run (OnDestroy of the old objects,
  // Awake of the new) may ask for another, which then waits its turn.
  int activating = 0;
};

SceneState& S() {
  static SceneState s;
  return s;
}

// Counts a scene change for as long as it is in scope, so an early return or an exception cannot
// leave the count raised.
struct SceneChange {
  SceneChange() { ++S().activating; }
  ~SceneChange() { --S().activating; }
  SceneChange(const SceneChange&) = delete;
  SceneChange& operator=(const SceneChange&) = delete;
};

}  // namespace

bool SceneLoader::LoadFile(const std::string& assetPath, std::vector<std::shared_ptr<Object>>& out,
                           std::string& error) {
  // Emptied first, so a failed load never leaves the caller with old objects.
  out.clear();
  SceneReader reader(assetPath);
  if (!reader.Open() || !reader.Build(SIZE_MAX)) {
    error = reader.error();
    return false;
  }
  out = reader.TakeRoots();
  return true;
}

Object* Templates::Get(const std::string& name) {
  SceneState& s = S();
  auto it = s.templates.find(name);
  if (it != s.templates.end()) return it->second.get();
  // Building a template can ask for further templates through this same method. A name still in
  // the set has come round to itself, as when A holds B and B holds A; null ends the recursion and
  // makes the inner build fail.
  if (s.loadingTemplates.count(name)) {
    Log::Error("Template \"" + name + "\" includes itself");
    return nullptr;
  }
  s.loadingTemplates.insert(name);
  std::vector<std::shared_ptr<Object>> roots;
  std::string error;
  const bool ok = SceneLoader::LoadFile("Templates/" + name, roots, error);
  s.loadingTemplates.erase(name);
  if (!ok || roots.empty()) {
    Log::Error("Template load failed: " + (ok ? "Templates/" + name + ": no object" : error));
    return nullptr;
  }
  // Only the first root is kept. The cache owns the prototype, so a pointer from Get must not be
  // held across Clear or Reset.
  s.templates[name] = roots.front();
  return roots.front().get();
}

void Templates::Clear() { S().templates.clear(); }

bool SceneManager::SceneExists(const std::string& name) { return Assets::Exists("Scenes/" + name); }

bool SceneManager::Activate(const std::string& name, LoadSceneMode mode, std::vector<std::shared_ptr<Object>> roots) {
  SceneChange busy;
  if (mode == LoadSceneMode::Single) {
    Scene* keep = World::dontDestroyScene();
    // The scenes are gathered before the first is unloaded, so that unloading cannot disturb the
    // walk over the world's list.
    std::vector<Scene*> old;
    for (auto& sc : World::scenes())
      if (sc.get() != keep) old.push_back(sc.get());
    for (Scene* sc : old) World::UnloadScene(sc);
  }
  Scene* scene = World::CreateScene(name);
  if (mode == LoadSceneMode::Single) World::SetActiveScene(scene);
  // All roots enter the scene before the first one wakes, so an Awake can already find objects
  // under the other roots.
  for (auto& r : roots) {
    r->MarkDetached(false);
    World::Reparent(r.get(), nullptr, scene);
  }
  // An Awake may hide, move or destroy a root that has not woken yet.
  for (auto& r : roots)
    if (!r->destroyed() && r->activeInHierarchy()) World::Activate(r.get());
  Log::Info("Scene loaded: " + name + (mode == LoadSceneMode::Additive ? " (additive)" : ""));
  // Works on a copy: a listener may add another during the calls, and the new one first hears of
  // the next load.
  auto listeners = S().listeners;
  for (auto& fn : listeners) fn(scene, mode);
  return true;
}

bool SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
  std::vector<std::shared_ptr<Object>> roots;
  std::string error;
  if (!SceneLoader::LoadFile("Scenes/" + name, roots, error)) {
    Log::Error("Scene load failed: " + error);
    return false;
  }
  SceneState& s = S();
  if (!s.inFrame && s.activating == 0) {
    // Loads requested by hooks during Activate land behind this index. With two operations already
    // waiting, a load asked for by an Awake gets index 2, and RunOps(2) runs it without touching
    // the two.
    const size_t queued = s.ops.size();
    const bool ok = Activate(name, mode, std::move(roots));
    RunOps(queued);
    return ok;
  }
  auto op = std::make_shared<AsyncOperation>();
  op->scene_ = name;
  op->mode_ = mode;
  op->roots_ = std::move(roots);
  op->stage_ = 2;  // activate at the end of this frame
  op->progress_ = 0.9f;
  S().ops.push_back(op);
  // Here true means read and queued; the old scene is still running.
  return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
  auto op = std::make_shared<AsyncOperation>();
  op->scene_ = name;
  op->mode_ = mode;
  if (!SceneExists(name)) {
    Log::Error("Scene load failed: Scenes/" + name + ": not found");
    // This operation is finished before it is returned and never enters the queue, so RunOps does
    // not fire its completed event.
    op->failed_ = true;
    op->done_ = true;
    return op;
  }
  S().ops.push_back(op);
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  op->scene_ = name;
  op->unload_ = true;
  // The name is looked up when the operation runs, so it can match a scene that an operation ahead
  // of it brings in.
  S().ops.push_back(op);
  return op;
}

void SceneManager::Update() { RunOps(0); }

// The first frame opens the file and builds a first slice, so a small scene is
// ready at once; a large one takes a frame per slice. Parsing counts as a
// tenth of the way to 0.9, building as the rest.
void SceneManager::Advance(AsyncOperation& op) {
  constexpr float kParsed = 0.1f, kReady = 0.9f;
  if (op.stage_ == 0) {
    op.reader_ = std::make_shared<SceneReader>("Scenes/" + op.scene_);
    op.stage_ = 1;
    if (!op.reader_->Open()) return Fail(op);
  }
  if (!op.reader_->Build(ObjectsPerFrame)) return Fail(op);
  // Reaching stage 2 does not activate the scene in the same pass; RunOps does that on a later
  // one, once allowSceneActivation permits.
  if (op.reader_->finished()) {
    op.roots_ = op.reader_->TakeRoots();
    op.reader_.reset();
    op.stage_ = 2;
    op.progress_ = kReady;
  } else {
    // With half of the entries built this gives 0.1 + 0.8 * 0.5 = 0.5.
    op.progress_ = kParsed + (kReady - kParsed) * op.reader_->builtShare();
  }
}

void SceneManager::Fail(AsyncOperation& op) {
  // The message belongs to the reader, so it is logged before the reader is released.
  Log::Error("Scene load failed: " + op.reader_->error());
  op.reader_.reset();
  op.failed_ = true;
  op.done_ = true;
}

void SceneManager::RunOps(size_t from) {
  SceneState& s = S();
  // Hooks and callbacks can append to the list, so the loop uses an index and holds its own
  // reference to the operation.
  for (size_t i = from; i < s.ops.size(); ++i) {
    std::shared_ptr<AsyncOperation> op = s.ops[i];
    if (op->done_) continue;
    if (op->unload_) {
      SceneChange busy;
      World::UnloadScene(World::FindScene(op->scene_));
      op->progress_ = 1;
      op->done_ = true;
    } else if (op->stage_ < 2) {
      Advance(*op);
    } else if (op->allowSceneActivation) {
      Activate(op->scene_, op->mode_, std::move(op->roots_));
      op->roots_.clear();
      op->progress_ = 1;
      op->done_ = true;
    }
    if (op->done_ && op->completed.listenerCount() > 0) {
      // The event is swapped out so that its listeners run once. The SceneChange guards have ended
      // by now, so outside a frame a LoadScene from a listener runs at once.
      Event<> fire;
      std::swap(fire, op->completed);
      fire.Invoke();
    }
  }
  // An inner run (a load asked for by a completion callback) leaves the list to the outer one.
  if (from == 0) std::erase_if(s.ops, [](const std::shared_ptr<AsyncOperation>& o) { return o->done_; });
}

Scene* SceneManager::GetActiveScene() { return World::activeScene(); }

Scene* SceneManager::GetSceneByName(const std::string& name) { return World::FindScene(name); }

std::vector<Scene*> SceneManager::loadedScenes() {
  Scene* keep = World::dontDestroyScene();
  std::vector<Scene*> out;
  for (auto& sc : World::scenes())
    if (sc.get() != keep) out.push_back(sc.get());
  return out;
}

void SceneManager::AddSceneLoadedListener(std::function<void(Scene*, LoadSceneMode)> fn) {
  S().listeners.push_back(std::move(fn));
}

void SceneManager::Reset() {
  // The count of running changes is not cleared, since each SceneChange takes back its own.
  SceneState& s = S();
  s.templates.clear();
  s.loadingTemplates.clear();
  s.ops.clear();
  s.listeners.clear();
  s.inFrame = false;
}

void SceneManager::SetInFrame(bool inFrame) { S().inFrame = inFrame; }

}  // namespace engine
