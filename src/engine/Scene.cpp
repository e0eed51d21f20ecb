#include "engine/Scene.h"

#include <map>
#include <set>

#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/Object.h"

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

struct SceneChange {
  SceneChange() { ++S().activating; }
  ~SceneChange() { --S().activating; }
  SceneChange(const SceneChange&) = delete;
  SceneChange& operator=(const SceneChange&) = delete;
};

class FileReader : public ReadContext {
 public:
  FileReader(std::string file, std::vector<std::shared_ptr<Object>>& roots) : file_(std::move(file)), roots_(roots) {}

  Object* ResolvePath(const std::string& path) override {
    if (!path.empty() && path[0] == '@') return Templates::Get(path.substr(1));
    const size_t slash = path.find('/');
    const std::string first = path.substr(0, slash);
    for (auto& r : roots_) {
      if (r->name() != first) continue;
      if (slash == std::string::npos) return r.get();
      if (Object* o = r->Find(path.substr(slash + 1))) return o;
    }
    return nullptr;
  }

  struct Pending {
    Behaviour* component;
    const Json* entry;
    std::string objectPath;
  };

  bool Build(const Json& entry, Object* parent, std::shared_ptr<Object>& out) {
    if (!entry.is_object()) return Fail(parent ? parent->Path() : "", "an object entry is not a JSON object");
    std::string name = entry.value("name", std::string("Object"));
    if (entry.contains("template")) {
      const std::string t = entry["template"].is_string() ? entry["template"].get<std::string>() : "";
      Object* proto = Templates::Get(t);
      if (!proto) return Fail(name, "unknown template \"" + t + "\"");
      out = Object::CopyDetached({proto}).front();
      if (entry.contains("name")) out->SetName(name);
    } else {
      out = std::make_shared<Object>(name);
      out->MarkDetached(true);
    }
    if (parent) parent->AdoptChild(out);
    const std::string path = out->Path();
    try {
      if (entry.contains("active")) {
        bool a = true;
        FieldTraits<bool>::Read(entry["active"], a, *this);
        out->SetActiveRaw(a);
      }
      if (entry.contains("position")) {
        Vec3 p = out->localPosition();
        FieldTraits<Vec3>::Read(entry["position"], p, *this);
        out->SetLocalPosition(p);
      }
      if (entry.contains("scale")) {
        Vec3 s = out->localScale();
        if (entry["scale"].is_number()) {
          float f = 1;
          FieldTraits<float>::Read(entry["scale"], f, *this);
          s = {f, f, f};
        } else {
          FieldTraits<Vec3>::Read(entry["scale"], s, *this);
        }
        out->SetLocalScale(s);
      }
      if (entry.contains("rotation")) {
        Vec3 r = out->localEulerAngles();
        if (entry["rotation"].is_number()) FieldTraits<float>::Read(entry["rotation"], r.z, *this);
        else FieldTraits<Vec3>::Read(entry["rotation"], r, *this);
        out->SetLocalEulerAngles(r);
      }
    } catch (const JsonError& e) {
      return Fail(path, e.what());
    }
    if (entry.contains("components")) {
      if (!entry["components"].is_array()) return Fail(path, "\"components\" is not an array");
      for (const Json& c : entry["components"]) {
        const std::string type = c.is_object() && c.contains("type") && c["type"].is_string() ? c["type"].get<std::string>() : "";
        auto b = BehaviourRegistry::Create(type);
        if (!b) return Fail(path, "unknown component type \"" + type + "\"");
        if (c.contains("enabled") && c["enabled"].is_boolean()) b->SetEnabledRaw(c["enabled"].get<bool>());
        pending_.push_back({b.get(), &c, path});
        out->AttachComponentRaw(std::move(b));
      }
    }
    if (entry.contains("children")) {
      if (!entry["children"].is_array()) return Fail(path, "\"children\" is not an array");
      for (const Json& child : entry["children"]) {
        std::shared_ptr<Object> c;
        if (!Build(child, out.get(), c)) return false;
      }
    }
    return true;
  }

  bool ReadFields() {
    for (Pending& p : pending_) {
      for (const FieldInfo& f : p.component->fields()) {
        auto it = p.entry->find(f.name);
        if (it == p.entry->end()) continue;
        try {
          f.read(p.component, *it, *this);
        } catch (const JsonError& e) {
          return Fail(p.objectPath, std::string(p.component->typeName()) + "." + f.name + ": " + e.what());
        }
      }
    }
    return true;
  }

  bool Fail(const std::string& objectPath, const std::string& what) {
    error = file_ + ": object \"" + objectPath + "\": " + what;
    return false;
  }

  std::string error;

 private:
  std::string file_;
  std::vector<std::shared_ptr<Object>>& roots_;
  std::vector<Pending> pending_;
};

}  // namespace

bool SceneLoader::LoadFile(const std::string& assetPath, std::vector<std::shared_ptr<Object>>& out,
                           std::string& error) {
  out.clear();
  auto text = Assets::ReadText(assetPath);
  if (!text) {
    error = assetPath + ": not found";
    return false;
  }
  Json doc;
  try {
    doc = ParseJson(*text);
  } catch (const JsonError& e) {
    error = assetPath + ": " + e.what();
    return false;
  }
  const Json* list = nullptr;
  Json single;
  if (doc.is_object() && doc.contains("objects") && doc["objects"].is_array()) {
    list = &doc["objects"];
  } else if (doc.is_object() && doc.contains("object")) {
    single = Json::array({doc["object"]});
    list = &single;
  } else {
    error = assetPath + ": expected {\"objects\": [...]}";
    return false;
  }
  FileReader reader(assetPath, out);
  for (const Json& entry : *list) {
    std::shared_ptr<Object> root;
    if (!reader.Build(entry, nullptr, root)) {
      error = reader.error;
      out.clear();
      return false;
    }
    out.push_back(root);
  }
  if (!reader.ReadFields()) {
    error = reader.error;
    out.clear();
    return false;
  }
  return true;
}

Object* Templates::Get(const std::string& name) {
  SceneState& s = S();
  auto it = s.templates.find(name);
  if (it != s.templates.end()) return it->second.get();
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
  s.templates[name] = roots.front();
  return roots.front().get();
}

void Templates::Clear() { S().templates.clear(); }

bool SceneManager::SceneExists(const std::string& name) { return Assets::Exists("Scenes/" + name); }

bool SceneManager::Activate(const std::string& name, LoadSceneMode mode,
                            std::vector<std::shared_ptr<Object>> prototypes) {
  SceneChange busy;
  if (mode == LoadSceneMode::Single) {
    Scene* keep = World::dontDestroyScene();
    std::vector<Scene*> old;
    for (auto& sc : World::scenes())
      if (sc.get() != keep) old.push_back(sc.get());
    for (Scene* sc : old) World::UnloadScene(sc);
  }
  Scene* scene = World::CreateScene(name);
  if (mode == LoadSceneMode::Single) World::SetActiveScene(scene);
  std::vector<Object*> raw;
  for (auto& p : prototypes) raw.push_back(p.get());
  auto copies = Object::CopyDetached(raw);
  for (auto& c : copies) World::Attach(c, nullptr, scene);
  Log::Info("Scene loaded: " + name + (mode == LoadSceneMode::Additive ? " (additive)" : ""));
  auto listeners = S().listeners;
  for (auto& fn : listeners) fn(scene, mode);
  return true;
}

bool SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
  std::vector<std::shared_ptr<Object>> prototypes;
  std::string error;
  if (!SceneLoader::LoadFile("Scenes/" + name, prototypes, error)) {
    Log::Error("Scene load failed: " + error);
    return false;
  }
  SceneState& s = S();
  if (!s.inFrame && s.activating == 0) {
    const size_t queued = s.ops.size();
    const bool ok = Activate(name, mode, std::move(prototypes));
    RunOps(queued);
    return ok;
  }
  auto op = std::make_shared<AsyncOperation>();
  op->scene_ = name;
  op->mode_ = mode;
  op->prototypes_ = std::move(prototypes);
  op->stage_ = 2;  // activate at the end of this frame
  op->progress_ = 0.9f;
  S().ops.push_back(op);
  return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
  auto op = std::make_shared<AsyncOperation>();
  op->scene_ = name;
  op->mode_ = mode;
  if (!SceneExists(name)) {
    Log::Error("Scene load failed: Scenes/" + name + ": not found");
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
  S().ops.push_back(op);
  return op;
}

void SceneManager::Update() { RunOps(0); }

void SceneManager::RunOps(size_t from) {
  SceneState& s = S();
  for (size_t i = from; i < s.ops.size(); ++i) {
    std::shared_ptr<AsyncOperation> op = s.ops[i];
    if (op->done_) continue;
    if (op->unload_) {
      SceneChange busy;
      World::UnloadScene(World::FindScene(op->scene_));
      op->progress_ = 1;
      op->done_ = true;
    } else if (op->stage_ == 0) {
      std::string error;
      if (!SceneLoader::LoadFile("Scenes/" + op->scene_, op->prototypes_, error)) {
        Log::Error("Scene load failed: " + error);
        op->failed_ = true;
        op->done_ = true;
      } else {
        op->stage_ = 2;
        op->progress_ = 0.9f;
      }
    } else if (op->stage_ == 2 && op->allowSceneActivation) {
      Activate(op->scene_, op->mode_, std::move(op->prototypes_));
      op->prototypes_.clear();
      op->progress_ = 1;
      op->done_ = true;
    }
    if (op->done_ && op->completed.listenerCount() > 0) {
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
  SceneState& s = S();
  s.templates.clear();
  s.loadingTemplates.clear();
  s.ops.clear();
  s.listeners.clear();
  s.inFrame = false;
}

void SceneManager::SetInFrame(bool inFrame) { S().inFrame = inFrame; }

}  // namespace engine
