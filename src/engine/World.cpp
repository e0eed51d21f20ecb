#include "engine/World.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <typeindex>
#include <unordered_map>

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Time.h"

namespace engine {

// Every component in the frame's order, and those of them whose class has
// an Update or a LateUpdate. A pass holds its lists; a change meanwhile makes new ones.
struct World::FrameLists {
  std::vector<Behaviour*> all, updates, lates;
  uint64_t gen = 0;
};

namespace {
struct WorldState {
  std::vector<std::unique_ptr<Scene>> scenes;
  Scene* dontDestroy = nullptr;
  Scene* active = nullptr;
  uint64_t version = 1;
  uint64_t cachedVersion = 0;
  uint64_t listGen = 0;
  std::shared_ptr<World::FrameLists> lists;
  // Behaviours enabled since the last start pass that may want their Start.
  std::vector<std::weak_ptr<Behaviour>> startQueue;
  std::vector<std::weak_ptr<Object>> destroyQueue;
  std::vector<std::pair<double, std::weak_ptr<Object>>> delayed;
  std::vector<std::weak_ptr<Behaviour>> componentQueue;
  // The tree's components of one concrete type, in the tree's order.
  using Group = std::vector<Behaviour*>;
  struct TypeList {
    uint64_t version = 0;
    std::vector<World::Match> matches;
    // What the cast makes of a component of each concrete type: the offset of
    // the result, or none. It depends on the two types only, so each concrete
    // type is cast once (a failing cast compares type names), when its group
    // first has a member; `groupsSeen` counts the groups of `groupOrder` met.
    size_t groupsSeen = 0;
    std::vector<std::pair<const Group*, std::ptrdiff_t>> accepted;
    std::vector<const Group*> untried;  // empty when met
  };
  std::unordered_map<std::type_index, TypeList> byType;
  // The groups by concrete type; a group stays (empty) once its type has left
  // the tree, and `groupOrder` lists them as they came.
  std::unordered_map<const std::type_info*, Group> groups;
  std::vector<const Group*> groupOrder;
  uint64_t groupsAt = 0;
};

WorldState& W() {
  static WorldState w;
  return w;
}

// Children are copied before a walk so that hooks may add or remove objects.
void Walk(Object* o, bool includeInactive, const std::function<void(Object*)>& fn) {
  if (!includeInactive && !o->activeSelf()) return;
  fn(o);
  std::vector<std::shared_ptr<Object>> kids = o->children();
  for (auto& c : kids) Walk(c.get(), includeInactive, fn);
}
}  // namespace

void World::Reset() {
  WorldState& w = W();
  for (auto& s : w.scenes) s->roots_.clear();
  w.scenes.clear();
  w.dontDestroy = nullptr;
  w.active = nullptr;
  w.lists.reset();
  w.startQueue.clear();
  w.destroyQueue.clear();
  w.delayed.clear();
  w.componentQueue.clear();
  w.byType.clear();
  w.groups.clear();
  w.groupOrder.clear();
  ++w.version;
}

Scene* World::CreateScene(const std::string& name) {
  WorldState& w = W();
  w.scenes.push_back(std::make_unique<Scene>(name));
  Scene* s = w.scenes.back().get();
  if (!w.active) w.active = s;
  ++w.version;
  return s;
}

Scene* World::dontDestroyScene() {
  WorldState& w = W();
  if (!w.dontDestroy) {
    // The survivors come first in the frame order: they are the run-long services.
    w.scenes.insert(w.scenes.begin(), std::make_unique<Scene>("DontDestroyOnLoad"));
    w.dontDestroy = w.scenes.front().get();
    ++w.version;
  }
  return w.dontDestroy;
}

Scene* World::activeScene() {
  WorldState& w = W();
  if (!w.active) {
    for (auto& s : w.scenes)
      if (s.get() != w.dontDestroy) return w.active = s.get();
    w.active = CreateScene("Untitled");
  }
  return w.active;
}

void World::SetActiveScene(Scene* scene) { W().active = scene; }

const std::vector<std::unique_ptr<Scene>>& World::scenes() { return W().scenes; }

Scene* World::FindScene(const std::string& name) {
  for (auto& s : W().scenes)
    if (s->name() == name && s.get() != W().dontDestroy) return s.get();
  return nullptr;
}

void World::UnloadScene(Scene* scene) {
  WorldState& w = W();
  if (!scene || scene == w.dontDestroy) return;
  std::vector<std::shared_ptr<Object>> roots = scene->roots_;
  for (auto& r : roots) DestroyNow(r.get());
  if (w.active == scene) w.active = nullptr;
  std::erase_if(w.scenes, [&](const std::unique_ptr<Scene>& s) { return s.get() == scene; });
  ++w.version;
  // Another loaded scene takes over; with none left, one is made only when asked for.
  if (!w.active)
    for (auto& s : w.scenes)
      if (s.get() != w.dontDestroy) {
        w.active = s.get();
        break;
      }
}

void World::Unlink(Object* object) {
  if (!object->parent_ && !object->scene_) return;
  auto& list = object->parent_ ? object->parent_->children_ : object->scene_->roots_;
  std::erase_if(list, [&](const std::shared_ptr<Object>& c) { return c.get() == object; });
}

void World::SetSceneOfSubtree(Object* object, Scene* scene) {
  object->scene_ = scene;
  for (auto& c : object->children_) SetSceneOfSubtree(c.get(), scene);
}

void World::Reparent(Object* object, Object* parent, Scene* scene) {
  std::shared_ptr<Object> keep = object->shared_from_this();
  Unlink(object);
  object->LinkParent(parent);
  if (parent) {
    parent->children_.push_back(keep);
    scene = parent->scene_;
  } else {
    if (!scene) scene = activeScene();
    scene->roots_.push_back(keep);
  }
  SetSceneOfSubtree(object, scene);
  object->RefreshActive();
  ++W().version;
}

void World::Attach(std::shared_ptr<Object> object, Object* parent, Scene* scene) {
  std::function<void(Object*)> undetach = [&](Object* o) {
    o->xf_->detached = false;
    for (auto& c : o->children_) undetach(c.get());
  };
  undetach(object.get());
  object->LinkParent(nullptr);
  object->scene_ = nullptr;
  Object* raw = object.get();
  if (parent) {
    parent->children_.push_back(std::move(object));
    raw->LinkParent(parent);
    scene = parent->scene_;
  } else {
    if (!scene) scene = activeScene();
    scene->roots_.push_back(std::move(object));
  }
  SetSceneOfSubtree(raw, scene);
  raw->RefreshActive();
  ++W().version;
  if (raw->activeInHierarchy()) Activate(raw);
}

void World::AwakeComponent(Behaviour* b) {
  if (b->awoken_ || b->destroyed_) return;
  b->awoken_ = true;
  b->Awake();
}

void World::SendEnable(Behaviour* b) {
  if (b->enableSent_ || b->destroyed_) return;
  b->enableSent_ = true;
  if (!b->started_) W().startQueue.push_back(b->weak_from_this());
  b->OnEnable();
}

void World::SendDisable(Behaviour* b) {
  if (!b->enableSent_) return;
  b->enableSent_ = false;
  b->OnDisable();
}

void World::Activate(Object* object) {
  Walk(object, false, [](Object* o) {
    std::vector<std::shared_ptr<Behaviour>> comps = o->components_;
    for (auto& b : comps) {
      // A hook that hides the object again leaves the rest for its next activation.
      if (!o->activeInHierarchy()) return;
      if (b->destroyed_) continue;
      AwakeComponent(b.get());
      if (b->enabled_ && o->activeInHierarchy()) SendEnable(b.get());
    }
  });
}

void World::Deactivate(Object* object) {
  Walk(object, false, [](Object* o) {
    std::vector<std::shared_ptr<Behaviour>> comps = o->components_;
    for (auto& b : comps) {
      Ownership::StopRoutines(b.get());
      SendDisable(b.get());
    }
  });
}

void World::EnableBehaviour(Behaviour* b) {
  Object* o = b->gameObject();
  if (!o || !o->activeInHierarchy()) return;
  AwakeComponent(b);
  if (b->enabled_ && o->activeInHierarchy()) SendEnable(b);
}

void World::DisableBehaviour(Behaviour* b) { SendDisable(b); }

void World::QueueDestroy(Object* object, double atGameTime) {
  if (!object) return;
  if (atGameTime > Time::time()) {
    W().delayed.emplace_back(atGameTime, object->weak_from_this());
    return;
  }
  if (object->destroyPending_) return;
  // Marked at once so that nothing calls them again this frame; their
  // OnDisable/OnDestroy still run in the destroy pass.
  Walk(object, true, [](Object* o) {
    o->destroyPending_ = true;
    for (auto& b : o->components_) b->destroyed_ = true;
    Ownership::StopAll(o);
  });
  W().destroyQueue.push_back(object->weak_from_this());
}

void World::QueueDestroy(Behaviour* b) {
  if (!b || b->destroyed_) return;
  b->destroyed_ = true;
  Ownership::StopAll(b);
  W().componentQueue.push_back(b->weak_from_this());
}

void World::DestroyNow(Object* object) {
  std::shared_ptr<Object> keep = object->shared_from_this();
  Walk(object, true, [&](Object* o) {
    std::vector<std::shared_ptr<Behaviour>> comps = o->components_;
    o->destroyPending_ = true;
    for (auto& b : comps) b->destroyed_ = true;
    Ownership::StopAll(o);
    for (auto& b : comps) {
      if (b->awoken_) {
        SendDisable(b.get());
        b->OnDestroy();
      }
      b->awoken_ = false;
    }
  });
  // Frames and closures end while every component of the subtree is still whole.
  Walk(object, true, [](Object* o) { Ownership::DropAll(o); });
  Unlink(object);
  object->LinkParent(nullptr);
  object->RefreshActive();
  ++W().version;
}

void World::Collect(Object* o, FrameLists& l) {
  for (auto& b : o->components_) {
    Behaviour::Book& book = b->book();
    book.orderIndex = static_cast<uint32_t>(l.all.size());
    book.orderGen = l.gen;
    l.all.push_back(b.get());
    if (b->hooks_ & Behaviour::kUpdateHook) l.updates.push_back(b.get());
    if (b->hooks_ & Behaviour::kLateUpdateHook) l.lates.push_back(b.get());
  }
  for (auto& c : o->children_) Collect(c.get(), l);
}

const std::shared_ptr<World::FrameLists>& World::Lists() {
  WorldState& w = W();
  if (!w.lists || w.cachedVersion != w.version) {
    if (!w.lists || w.lists.use_count() > 1) w.lists = std::make_shared<FrameLists>();
    FrameLists& l = *w.lists;
    l.all.clear();
    l.updates.clear();
    l.lates.clear();
    l.gen = ++w.listGen;
    for (auto& s : w.scenes)
      for (auto& r : s->roots_) Collect(r.get(), l);
    w.cachedVersion = w.version;
  }
  return w.lists;
}

const std::vector<Behaviour*>& World::Behaviours() { return Lists()->all; }

uint64_t World::treeVersion() { return W().version; }

const std::vector<World::Match>& World::ComponentsOfType(const std::type_info& type, ComponentCast cast) {
  WorldState& w = W();
  WorldState::TypeList& list = w.byType[std::type_index(type)];
  if (list.version == w.version) return list.matches;
  const std::vector<Behaviour*>& all = Behaviours();
  if (w.groupsAt != w.version) {
    for (auto& group : w.groups) group.second.clear();
    for (Behaviour* b : all) {
      auto [it, fresh] = w.groups.try_emplace(&typeid(*b));
      if (fresh) w.groupOrder.push_back(&it->second);
      it->second.push_back(b);
    }
    w.groupsAt = w.version;
  }
  // The concrete types met since the last look are tried once they have a member.
  for (; list.groupsSeen < w.groupOrder.size(); ++list.groupsSeen) list.untried.push_back(w.groupOrder[list.groupsSeen]);
  std::erase_if(list.untried, [&](const WorldState::Group* group) {
    if (group->empty()) return false;
    if (void* t = cast(group->front()))
      list.accepted.emplace_back(group, static_cast<char*>(t) - reinterpret_cast<char*>(group->front()));
    return true;
  });
  list.matches.clear();
  int groupsMatched = 0;
  for (const auto& [members, offset] : list.accepted) {
    if (members->empty()) continue;
    ++groupsMatched;
    for (Behaviour* b : *members) list.matches.push_back({b, reinterpret_cast<char*>(b) + offset});
  }
  // Each group is in the tree's order; several are merged back into it.
  if (groupsMatched > 1)
    std::sort(list.matches.begin(), list.matches.end(), [](const Match& a, const Match& b) {
      return a.component->book().orderIndex < b.component->book().orderIndex;
    });
  list.version = w.version;
  return list.matches;
}

void World::StartPass() {
  WorldState& w = W();
  if (w.startQueue.empty()) return;
  // The waiting ones in the frame's order. One that a Start enables later in
  // that order starts in this pass too; one earlier, or new, in the next.
  const std::shared_ptr<FrameLists> keep = Lists();
  const uint64_t gen = keep->gen;
  using Entry = std::pair<uint32_t, Behaviour*>;
  std::vector<Entry> batch;
  auto take = [&](bool first, uint32_t after) {
    std::vector<std::weak_ptr<Behaviour>> queue;
    queue.swap(w.startQueue);
    for (auto& wp : queue) {
      auto b = wp.lock();
      if (!b || b->started_ || b->destroyed_) continue;
      const Behaviour::Book& book = b->book();
      if (book.orderGen == gen && (first || book.orderIndex > after)) {
        batch.emplace_back(book.orderIndex, b.get());
        std::push_heap(batch.begin(), batch.end(), std::greater<>());
      } else if (!first) {
        w.startQueue.push_back(std::move(wp));
      }
    }
  };
  take(true, 0);
  while (!batch.empty()) {
    std::pop_heap(batch.begin(), batch.end(), std::greater<>());
    const auto [at, b] = batch.back();
    batch.pop_back();
    // Not wanted now, it comes back with its next OnEnable.
    if (b->started_ || b->destroyed_ || !b->awoken_ || !b->isActiveAndEnabled()) continue;
    b->started_ = true;
    b->Start();
    if (!w.startQueue.empty()) take(false, at);
  }
}

namespace {
// A pass walks behaviours and their transforms wherever they lie; asking for
// each a few steps before it is reached overlaps their fetches. A behaviour
// answers whether it runs from its own line and its transform's, so the pass
// never reads the object. The lists hold still during a pass (a change makes
// new ones), so the pointers read ahead are as good as the one being called.
template <class Call>
void RunHook(const std::vector<Behaviour*>& list, Call call) {
  // Far enough ahead for a fetch from memory to land while the pass works
  // through the ones in between, for the behaviour and then, through it, its transform.
  constexpr size_t kBehaviourAhead = 48, kTransformAhead = 24;
  const size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    if (i + kBehaviourAhead < n) {
      const char* b = reinterpret_cast<const char*>(list[i + kBehaviourAhead]);
      __builtin_prefetch(b);
      __builtin_prefetch(b + 64);
    }
    if (i + kTransformAhead < n)
      if (const Transform* t = list[i + kTransformAhead]->transform()) __builtin_prefetch(t, 1);
    Behaviour* b = list[i];
    if (b->RunsNow()) call(b);
  }
}
}  // namespace

void World::UpdatePass() {
  const std::shared_ptr<FrameLists> keep = Lists();
  RunHook(keep->updates, [](Behaviour* b) { b->Update(); });
}

void World::LateUpdatePass() {
  const std::shared_ptr<FrameLists> keep = Lists();
  RunHook(keep->lates, [](Behaviour* b) { b->LateUpdate(); });
}

void World::DestroyPass() {
  WorldState& w = W();
  const double now = Time::time();
  std::vector<std::pair<double, std::weak_ptr<Object>>> due;
  for (auto it = w.delayed.begin(); it != w.delayed.end();) {
    if (it->first <= now + 1e-9) {
      due.push_back(*it);
      it = w.delayed.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& [t, wp] : due)
    if (auto o = wp.lock()) QueueDestroy(o.get(), 0);
  // Destroy hooks may destroy more; run until nothing is left.
  while (!w.destroyQueue.empty() || !w.componentQueue.empty()) {
    std::vector<std::weak_ptr<Object>> objs;
    objs.swap(w.destroyQueue);
    for (auto& wp : objs)
      if (auto o = wp.lock()) DestroyNow(o.get());
    std::vector<std::weak_ptr<Behaviour>> comps;
    comps.swap(w.componentQueue);
    for (auto& wp : comps) {
      auto b = wp.lock();
      if (!b || !b->gameObject()) continue;
      Ownership::StopAll(b.get());
      Object* o = b->gameObject();
      if (b->awoken_) {
        SendDisable(b.get());
        b->OnDestroy();
      }
      Ownership::DropAll(b.get());
      std::erase_if(o->components_, [&](const std::shared_ptr<Behaviour>& c) { return c == b; });
      b->Detach();
      ++w.version;
    }
  }
}

void World::SendApplicationPause(bool paused) {
  const std::shared_ptr<FrameLists> keep = Lists();
  for (Behaviour* b : keep->all)
    if (b->awoken_ && !b->destroyed_ && b->isActiveAndEnabled()) b->OnApplicationPause(paused);
}

void World::SendApplicationQuit() {
  const std::shared_ptr<FrameLists> keep = Lists();
  for (Behaviour* b : keep->all)
    if (b->awoken_ && !b->destroyed_ && b->isActiveAndEnabled()) b->OnApplicationQuit();
}

void World::VisitAll(bool includeInactive, const std::function<void(Object*)>& fn) {
  for (auto& s : W().scenes) {
    std::vector<std::shared_ptr<Object>> roots = s->roots_;
    for (auto& r : roots) Walk(r.get(), includeInactive, fn);
  }
}

void World::VisitSubtree(Object* root, bool includeInactive, const std::function<void(Object*)>& fn) {
  Walk(root, includeInactive, fn);
}

void World::MarkDirty() { ++W().version; }

size_t World::objectCount() {
  size_t n = 0;
  VisitAll(true, [&](Object*) { ++n; });
  return n;
}

}  // namespace engine
