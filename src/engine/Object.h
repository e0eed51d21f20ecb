// A node of the scene tree: name, active flag, parent, ordered children, a 2D
// transform and the components (behaviours) that give it life. Objects are
// owned by their parent or scene; everyone else holds a Ref.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Fields.h"
#include "engine/Math.h"
#include "engine/Owned.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

namespace engine {

class Behaviour;
class Scene;

class Object : public std::enable_shared_from_this<Object> {
 public:
  explicit Object(std::string name);
  ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // A new object outside the tree, from the engine's object pool.
  static std::shared_ptr<Object> Make(std::string name);
  // Creates an object under a parent, or as a root of the active scene.
  static Object* Create(const std::string& name, Object* parent = nullptr);
  // Deep copy of an object's subtree with every component's values;
  // references inside the copied subtree point to the copies.
  static Object* Instantiate(Object* original, Object* parent = nullptr);
  static Object* Instantiate(Object* original, Object* parent, Vec3 worldPosition);
  // Removes the object at the end of this frame (or after delay seconds of game time).
  static void Destroy(Object* object, float delay = 0);
  static void Destroy(Behaviour* component);
  static void DontDestroyOnLoad(Object* object);
  // Active objects only, across the loaded scenes (the run-long ones first). A
  // plain name is looked for in the whole tree, depth first in tree order;
  // "Root/Child/Grandchild" is a path from a root.
  static Object* FindByPath(const std::string& path);
  // The object at a path from one of these roots, the first that matches.
  static Object* FindInRoots(const std::vector<std::shared_ptr<Object>>& roots, const std::string& path,
                             bool activeOnly);

  template <class T>
  static T* FindObjectOfType(bool includeInactive = false);
  template <class T>
  static std::vector<T*> FindObjectsOfType(bool includeInactive = false);
  // The same objects' components, active or not, in the tree's order, without
  // a copy: for code that looks every frame. Valid until the tree changes
  // (World::treeVersion()); positions in it stay meaningful until then.
  template <class T>
  class TypedList;
  template <class T>
  static TypedList<T> AllObjectsOfType();

  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  std::string Path() const;

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return xf_->activeInHierarchy(); }
  void SetActive(bool active);

  Object* parent() const { return parent_; }
  const std::vector<std::shared_ptr<Object>>& children() const { return children_; }
  size_t childCount() const { return children_.size(); }
  Object* GetChild(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
  // Re-parents, keeping the world position unless told otherwise; null makes it a root.
  void SetParent(Object* parent, bool worldPositionStays = true);
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  // A descendant by relative path ("Child/Grandchild"), active or not.
  Object* Find(const std::string& relativePath) const;
  bool IsChildOf(const Object* ancestor) const;
  Scene* scene() const;
  // Marked for destruction: it gets no more calls and Refs to it read null.
  bool destroyed() const { return destroyPending_; }

  Vec3 localPosition() const { return xf_->position; }
  void SetLocalPosition(Vec3 p) { xf_->position = p; }
  Vec3 localScale() const { return xf_->scale; }
  void SetLocalScale(Vec3 s) { xf_->scale = s; }
  Vec3 localEulerAngles() const { return xf_->euler; }
  void SetLocalEulerAngles(Vec3 e) { xf_->euler = e; }
  Vec3 position() const { return xf_->WorldPosition(); }
  void SetPosition(Vec3 world) { xf_->SetWorldPosition(world); }
  // Engine internal: the object's entry in the transform store, valid while it lives.
  Transform* transform() const { return xf_.get(); }
  Vec3 lossyScale() const;
  float worldRotation() const;
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;

  template <class T>
  T* AddComponent();
  Behaviour* AddComponentByName(const std::string& typeName);
  template <class T>
  T* GetComponent() const;
  // A component of one of the engine's own kinds (T::kKind), found without a cast.
  template <class T>
  T* GetKind() const;
  template <class T>
  T* GetComponentInParent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  const std::vector<std::shared_ptr<Behaviour>>& components() const { return components_; }

  // A readable dump of the subtree and its declared fields, for debugging.
  Json Dump() const;

  bool detached() const { return xf_->detached; }

  // Engine internals: building subtrees that are not in the tree yet.
  static std::vector<std::shared_ptr<Object>> CopyDetached(const std::vector<Object*>& originals);
  void SetActiveRaw(bool active) {
    activeSelf_ = active;
    RefreshActive();
  }
  void AdoptChild(std::shared_ptr<Object> child);
  void MarkDetached(bool detached);
  void AttachComponentRaw(std::shared_ptr<Behaviour> b);

 private:
  friend class Behaviour;
  friend class World;
  friend class SceneLoader;
  friend class SceneManager;
  friend class SubtreeCopier;
  friend class Ownership;

  // The tree hands out no strong pointers; Refs and the engine use weak ones.
  using std::enable_shared_from_this<Object>::shared_from_this;

  void AttachComponent(std::shared_ptr<Behaviour> b);
  // The parent link, on the object and on its transform.
  void LinkParent(Object* parent) {
    parent_ = parent;
    xf_->parent = parent ? parent->xf_.get() : nullptr;
  }
  // Brings the kept flags of the subtree in step with the active flags up the chain.
  void RefreshActive();

  // What the frame reads of every object comes first, within one cache line.
  TransformSlot xf_;  // declared first, so it goes last, after the children
  bool activeSelf_ = true;
  bool destroyPending_ = false;
  Object* parent_ = nullptr;
  Scene* scene_ = nullptr;
  std::string name_;
  std::vector<std::shared_ptr<Object>> children_;
  std::vector<std::shared_ptr<Behaviour>> components_;
  OwnedList owned_;  // tweens and listeners that end with it
};

using SceneNode = Ref<Object>;

}  // namespace engine

#include "engine/Behaviour.h"
#include "engine/World.h"

namespace engine {

template <class T>
T* Object::AddComponent() {
  auto b = MakeBehaviour<T>();
  T* raw = b.get();
  AttachComponent(std::move(b));
  return raw;
}

template <class T>
T* Object::GetComponent() const {
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
T* Object::GetKind() const {
  for (const auto& c : components_)
    if (c->kind() == T::kKind) return static_cast<T*>(c.get());
  return nullptr;
}

template <class T>
T* Object::GetComponentInParent() const {
  for (const Object* o = this; o; o = o->parent_)
    if (auto* t = o->GetComponent<T>()) return t;
  return nullptr;
}

template <class T>
T* Object::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (auto* t = GetComponent<T>()) return t;
  for (const auto& c : children_)
    if (auto* t = c->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> Object::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  World::VisitSubtree(const_cast<Object*>(this), includeInactive, [&](Object* o) {
    for (const auto& c : o->components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  });
  return out;
}

// The typed lists of World::ComponentsOfType: one cast per component, and
// only when the tree has changed. Each type remembers its list until then, so
// a lookup of an unchanged tree costs no hash of the type's name.
namespace detail {
template <class T>
const std::vector<World::Match>& TypedComponents() {
  static const std::vector<World::Match>* list = nullptr;
  static uint64_t readAt = 0;
  if (!list || readAt != World::treeVersion()) {
    list = &World::ComponentsOfType(typeid(T), [](Behaviour* b) -> void* { return dynamic_cast<T*>(b); });
    readAt = World::treeVersion();
  }
  return *list;
}
}  // namespace detail

template <class T>
class Object::TypedList {
 public:
  explicit TypedList(const std::vector<World::Match>& matches) : matches_(&matches) {}
  size_t size() const { return matches_->size(); }
  bool empty() const { return matches_->empty(); }
  T* operator[](size_t i) const { return static_cast<T*>((*matches_)[i].cast); }
  class iterator {
   public:
    explicit iterator(const World::Match* at) : at_(at) {}
    T* operator*() const { return static_cast<T*>(at_->cast); }
    iterator& operator++() {
      ++at_;
      return *this;
    }
    bool operator==(const iterator& o) const { return at_ == o.at_; }

   private:
    const World::Match* at_;
  };
  iterator begin() const { return iterator(matches_->data()); }
  iterator end() const { return iterator(matches_->data() + matches_->size()); }

 private:
  const std::vector<World::Match>* matches_;
};

template <class T>
Object::TypedList<T> Object::AllObjectsOfType() {
  return TypedList<T>(detail::TypedComponents<T>());
}

template <class T>
T* Object::FindObjectOfType(bool includeInactive) {
  for (const World::Match& m : detail::TypedComponents<T>())
    if (includeInactive || m.component->gameObject()->activeInHierarchy()) return static_cast<T*>(m.cast);
  return nullptr;
}

template <class T>
std::vector<T*> Object::FindObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  for (const World::Match& m : detail::TypedComponents<T>())
    if (includeInactive || m.component->gameObject()->activeInHierarchy()) out.push_back(static_cast<T*>(m.cast));
  return out;
}

// Object references in scene files are paths; in copies they are remapped.
template <class T>
struct FieldTraits<Ref<T>> {
  static void Write(const Ref<T>& v, Json& j, const WriteContext& c) {
    if (!v) {
      fieldjson::SetNull(j);
      return;
    }
    if constexpr (std::is_same_v<T, Object>) fieldjson::WritePath(c.PathOf(v.get()), j);
    else fieldjson::WritePath(c.PathOf(v->gameObject()), j);
  }
  static void Read(const Json& j, Ref<T>& v, ReadContext& c) {
    std::string path;
    Object* o = fieldjson::ReadPath(j, c, path);
    if (!o) {
      v.reset();
      return;
    }
    if constexpr (std::is_same_v<T, Object>) {
      v = o;
    } else {
      T* comp = o->GetComponent<T>();
      if (!comp) throw JsonError("no such component on \"" + path + "\"");
      v = comp;
    }
  }
  static void Copy(const Ref<T>& s, Ref<T>& d, CopyContext& c) {
    if (!s) {
      d.reset();
      return;
    }
    if constexpr (std::is_same_v<T, Object>) d = c.MapObject(s.get());
    else d = static_cast<T*>(c.MapComponent(s.get()));
  }
};

}  // namespace engine
