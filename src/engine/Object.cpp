/*
 * Builds, copies, searches and rearranges the scene tree. The raw steps (Make, AdoptChild,
 * AttachComponentRaw, SetActiveRaw) touch only the objects at hand, while calls such as Create,
 * Instantiate and SetParent go on to World. A copy is therefore finished with raw steps and marked
 * detached before World::Attach receives it. An object's active state is kept as a flag derived
 * from its parent's, so a new parent link has to be followed by RefreshActive.
 */
#include "engine/Object.h"

#include <cmath>
#include <unordered_map>

#include "engine/BlockPool.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/Time.h"

namespace engine {

Object::Object(std::string name) : name_(std::move(name)) { main_thread::NoteCreated(this); }

Object::~Object() {
  main_thread::NoteDestroyed(this);
  // However it goes (destroyed, unloaded, reset), what it owns goes first,
  // while its components are still whole.
  Ownership::DropAll(this);
  // Components are shared pointers and may outlive the object, so each is detached while the
  // object's members still exist.
  for (auto& b : components_) b->Detach();
}

std::shared_ptr<Object> Object::Make(std::string name) {
  return std::allocate_shared<Object>(PoolAllocator<Object>(), std::move(name));
}

Object* Object::Create(const std::string& name, Object* parent) {
  auto o = Make(name);
  // Taken before the move, which leaves o empty.
  Object* raw = o.get();
  World::Attach(std::move(o), parent, nullptr);
  return raw;
}

// Copies subtrees: objects first, then components, then field values, so
// that references between copied objects can be remapped.
class SubtreeCopier : public CopyContext {
 public:
  std::shared_ptr<Object> CopyObject(Object* src) {
    auto dst = Object::Make(src->name());
    objects_[src] = dst.get();
    // Keeps tree order, parents before children, which the unordered map would lose;
    // CopyComponents creates components in this order.
    order_.push_back({src, dst.get()});
    dst->SetActiveRaw(src->activeSelf());
    dst->SetLocalPosition(src->localPosition());
    dst->SetLocalScale(src->localScale());
    dst->SetLocalEulerAngles(src->localEulerAngles());
    // The flag set above must be in place by now: an active child of an inactive object counts as
    // active while it stands alone, and AdoptChild then turns it inactive.
    for (const auto& c : src->children()) dst->AdoptChild(CopyObject(c.get()));
    return dst;
  }

  // Works in two passes, since a field may refer to a component that comes later in the order.
  // Every blank is registered before the first field is copied; otherwise such a reference would
  // still lead to the original.
  void CopyComponents() {
    std::vector<std::pair<Behaviour*, Behaviour*>> pairs;
    for (auto& [src, dst] : order_) {
      for (const auto& b : src->components()) {
        std::shared_ptr<Behaviour> copy = b->CreateBlank();
        if (!copy) {
          Log::Error(std::string("Cannot copy component ") + b->typeName() + " of \"" + src->Path() + "\"");
          // Without a map entry, references to this component keep pointing at the original.
          continue;
        }
        Behaviour* raw = copy.get();
        dst->AttachComponentRaw(std::move(copy));
        raw->SetEnabledRaw(b->enabled());
        components_[b.get()] = raw;
        pairs.emplace_back(b.get(), raw);
      }
    }
    for (auto& [s, d] : pairs)
      for (const FieldInfo& f : s->fields()) f.Copy(s, d, *this);
  }

  // Objects outside the copied set map to themselves. Copying A with its child B turns a reference
  // to B into one to B's copy, while one to an outside C stays on C.
  Object* MapObject(Object* o) override {
    auto it = objects_.find(o);
    return it == objects_.end() ? o : it->second;
  }
  Behaviour* MapComponent(Behaviour* b) override {
    auto it = components_.find(b);
    return it == components_.end() ? b : it->second;
  }

 private:
  std::unordered_map<Object*, Object*> objects_;
  std::unordered_map<Behaviour*, Behaviour*> components_;
  std::vector<std::pair<Object*, Object*>> order_;
};

std::vector<std::shared_ptr<Object>> Object::CopyDetached(const std::vector<Object*>& originals) {
  // One copier serves the whole list, so references between the listed subtrees are remapped too.
  // An original listed along with its ancestor is copied twice, and references then lead to the
  // later copy.
  SubtreeCopier copier;
  std::vector<std::shared_ptr<Object>> out;
  for (Object* o : originals) out.push_back(copier.CopyObject(o));
  copier.CopyComponents();
  // Comes last because MarkDetached reaches only the children already adopted.
  for (auto& o : out) o->MarkDetached(true);
  return out;
}

Object* Object::Instantiate(Object* original, Object* parent) {
  if (!original) {
    Log::Error("Instantiate called with no original");
    return nullptr;
  }
  auto copy = CopyDetached({original}).front();
  Object* raw = copy.get();
  World::Attach(std::move(copy), parent, nullptr);
  return raw;
}

Object* Object::Instantiate(Object* original, Object* parent, Vec3 worldPosition) {
  if (!original) {
    Log::Error("Instantiate called with no original");
    return nullptr;
  }
  auto copy = CopyDetached({original}).front();
  // The copy has no parent link yet, so the position is converted by hand into the future parent's
  // space. Under an unrotated, unscaled parent at x = 5, world x = 7 is stored as 2.
  copy->xf_->position = parent ? parent->InverseTransformPoint(worldPosition) : worldPosition;
  Object* raw = copy.get();
  World::Attach(std::move(copy), parent, nullptr);
  return raw;
}

void Object::Destroy(Object* object, float delay) {
  if (!object) return;
  // The queue takes an absolute game time: at time 12.5 a delay of 2 gives 14.5. A zero or
  // negative delay passes 0.
  World::QueueDestroy(object, delay > 0 ? Time::time() + delay : 0);
}

void Object::Destroy(Behaviour* component) { World::QueueDestroy(component); }

void Object::DontDestroyOnLoad(Object* object) {
  if (!object) return;
  while (object->parent_) object = object->parent_;
  // By now object is the root, so a call on a child moves its whole tree.
  Scene* keep = World::dontDestroyScene();
  if (object->scene_ == keep) return;
  World::Reparent(object, nullptr, keep);
}

namespace {
Object* FindByName(const std::shared_ptr<Object>& o, const std::string& name) {
  // Stopping here hides active children of an inactive object as well, so testing each object's
  // own flag is enough.
  if (!o->activeSelf()) return nullptr;
  if (o->name() == name) return o.get();
  for (const auto& c : o->children())
    if (Object* found = FindByName(c, name)) return found;
  return nullptr;
}
}  // namespace

Object* Object::FindInRoots(const std::vector<std::shared_ptr<Object>>& roots, const std::string& path,
                            bool activeOnly) {
  const size_t slash = path.find('/');
  const std::string first = path.substr(0, slash);
  for (const auto& r : roots) {
    if (r->name() != first || (activeOnly && !r->activeSelf())) continue;
    if (slash == std::string::npos) return r.get();
    // For "UI/Panel/Title" the root must be named "UI" and "Panel/Title" is looked up below it. If
    // that fails, the next root of the same name gets its turn.
    Object* found = r->Find(path.substr(slash + 1));
    if (found && (!activeOnly || found->activeInHierarchy())) return found;
  }
  return nullptr;
}

Object* Object::FindByPath(const std::string& path) {
  // An empty path would otherwise pass as a plain name and match an unnamed object.
  if (path.empty()) return nullptr;
  const bool plainName = path.find('/') == std::string::npos;
  for (auto& s : World::scenes()) {
    if (plainName) {
      for (const auto& r : s->roots())
        if (Object* found = FindByName(r, path)) return found;
    } else if (Object* found = FindInRoots(s->roots(), path, true)) {
      return found;
    }
  }
  return nullptr;
}

std::string Object::Path() const { return parent_ ? parent_->Path() + "/" + name_ : name_; }

void Object::RefreshActive() {
  // Only a change walks on: below an unchanged flag the subtree is in step.
  const bool chain = activeSelf_ && (!parent_ || parent_->xf_->chainActive);
  if (chain == xf_->chainActive) return;
  // Written before descending, because each child derives its flag from this one.
  xf_->chainActive = chain;
  for (auto& c : children_) c->RefreshActive();
}

void Object::SetActive(bool active) {
  if (activeSelf_ == active) return;
  if (active) {
    activeSelf_ = true;
    RefreshActive();
    // Under an inactive parent only the object's own flag changes, and World is not called.
    if (activeInHierarchy()) World::Activate(this);
  } else {
    // Runs while the flags still read active, the reverse of the order used for activation.
    if (activeInHierarchy()) World::Deactivate(this);
    activeSelf_ = false;
    RefreshActive();
  }
}

void Object::SetParent(Object* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // A cycle would make every walk up the parents endless, Path and IsChildOf included.
  if (parent && (parent == this || parent->IsChildOf(this))) {
    Log::Error("SetParent would make \"" + name_ + "\" its own ancestor");
    return;
  }
  // Read under the old parent, since Reparent changes what the local position means.
  const Vec3 world = position();
  const bool wasActive = activeInHierarchy();
  if (wasActive) {
    // Leaving an active branch for an inactive one counts as a deactivation.
    if (parent && !parent->activeInHierarchy()) World::Deactivate(this);
  }
  World::Reparent(this, parent, parent ? parent->scene_ : scene_);
  // Only the position is preserved; local rotation and scale stay as they are and now combine with
  // the new parent's.
  if (worldPositionStays) SetPosition(world);
  if (!wasActive && activeInHierarchy()) World::Activate(this);
}

int Object::GetSiblingIndex() const {
  // With neither parent nor scene the object searches its own children, does not find itself there
  // and reports 0.
  const auto& list = parent_ ? parent_->children_ : (scene_ ? scene_->roots() : children_);
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return 0;
}

void Object::SetSiblingIndex(int index) {
  // An object without a parent must belong to a scene here, as its siblings are that scene's
  // roots.
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  auto it = std::find_if(list.begin(), list.end(), [&](const std::shared_ptr<Object>& c) { return c.get() == this; });
  if (it == list.end()) return;
  // Holds the object across the erase, which might otherwise release its last owner.
  std::shared_ptr<Object> keep = *it;
  list.erase(it);
  // The range is that of the list without the object: among four siblings, SetAsLastSibling's huge
  // index becomes 3, the end.
  index = std::max(0, std::min(index, static_cast<int>(list.size())));
  list.insert(list.begin() + index, keep);
  World::MarkDirty();
}

Object* Object::Find(const std::string& relativePath) const {
  const Object* cur = this;
  size_t start = 0;
  // start may equal the length: "A/" goes a second round and looks for an unnamed child of A.
  while (cur && start <= relativePath.size()) {
    size_t slash = relativePath.find('/', start);
    std::string part = relativePath.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const Object* next = nullptr;
    // The first child of that name is final. With two children named "A", "A/B" is searched in the
    // first one only.
    for (const auto& c : cur->children_)
      if (c->name_ == part) {
        next = c.get();
        break;
      }
    cur = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<Object*>(cur == this ? nullptr : cur);
}

// An object is not its own child, which is why SetParent tests for itself separately.
bool Object::IsChildOf(const Object* ancestor) const {
  for (const Object* o = parent_; o; o = o->parent_)
    if (o == ancestor) return true;
  return false;
}

Scene* Object::scene() const { return scene_; }

Vec3 Object::TransformPoint(Vec3 p) const { return xf_->TransformPoint(p); }

Vec3 Object::InverseTransformPoint(Vec3 world) const { return xf_->InverseTransformPoint(world); }

Vec3 Object::lossyScale() const {
  Vec3 s = xf_->scale;
  // Scales multiply per axis without regard to rotation: 2 under a parent of 3 gives 6.
  for (const Transform* t = xf_->parent; t; t = t->parent) s = Vec3::Scale(s, t->scale);
  return s;
}

float Object::worldRotation() const {
  float r = xf_->euler.z;
  // The sum is not wrapped: 200 under a parent at 200 gives 400.
  for (const Transform* t = xf_->parent; t; t = t->parent) r += t->euler.z;
  return r;
}

void Object::AttachComponent(std::shared_ptr<Behaviour> b) {
  Behaviour* raw = b.get();
  AttachComponentRaw(std::move(b));
  World::MarkDirty();
  World::EnableBehaviour(raw);
}

void Object::AttachComponentRaw(std::shared_ptr<Behaviour> b) {
  b->book().object = this;
  // Ownership::Gone treats a behaviour without this pointer as gone and drops whatever is given to
  // it.
  b->xf_ = xf_.get();
  components_.push_back(std::move(b));
}

Behaviour* Object::AddComponentByName(const std::string& typeName) {
  auto b = BehaviourRegistry::Create(typeName);
  if (!b) {
    Log::Error("Unknown component type \"" + typeName + "\"");
    return nullptr;
  }
  Behaviour* raw = b.get();
  AttachComponent(std::move(b));
  return raw;
}

// Takes a child that has no parent yet: it is not removed from any earlier list, and its scene is
// not set. The link precedes RefreshActive, which reads the new parent's flag.
void Object::AdoptChild(std::shared_ptr<Object> child) {
  child->LinkParent(this);
  child->RefreshActive();
  children_.push_back(std::move(child));
}

void Object::MarkDetached(bool detached) {
  xf_->detached = detached;
  for (auto& c : children_) c->MarkDetached(detached);
}

namespace {
// A component reference is written as its object's path, so the dump does not tell which component
// was meant.
struct PathWriter : WriteContext {
  std::string PathOf(const Object* o) const override { return o ? o->Path() : std::string(); }
};
}  // namespace

// Inactive objects and disabled components are included; the position is local, and rotation and
// scale are left out.
Json Object::Dump() const {
  Json j = Json::object();
  j["name"] = name_;
  j["active"] = activeSelf_;
  PathWriter ctx;
  FieldTraits<Vec3>::Write(xf_->position, j["position"], ctx);
  Json comps = Json::array();
  for (const auto& b : components_) {
    Json c = Json::object();
    c["type"] = b->typeName();
    c["enabled"] = b->enabled();
    for (const FieldInfo& f : b->fields()) f.Write(b.get(), c[f.name], ctx);
    comps.push_back(std::move(c));
  }
  j["components"] = std::move(comps);
  Json kids = Json::array();
  for (const auto& c : children_) kids.push_back(c->Dump());
  j["children"] = std::move(kids);
  return j;
}

}  // namespace engine
