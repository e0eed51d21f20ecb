// A component of an object with the engine's lifecycle hooks. Game classes
// derive from it, declare their scene-set fields with TV_BEHAVIOUR and register
// their name with TV_REGISTER_BEHAVIOUR so scene files can use them.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "engine/BlockPool.h"
#include "engine/Fields.h"
#include "engine/NameRegistry.h"
#include "engine/Routine.h"
#include "engine/Transform.h"

namespace engine {

class Object;

class Behaviour : public std::enable_shared_from_this<Behaviour> {
 public:
  Behaviour() = default;
  virtual ~Behaviour() = default;
  Behaviour(const Behaviour&) = delete;
  Behaviour& operator=(const Behaviour&) = delete;

  Object* gameObject() const { return book_ ? book_->object : nullptr; }
  // Its object's transform, held here so that per-frame code reaches it (and
  // whether the object is active) without the object. Null once detached.
  Transform* transform() const { return xf_; }
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, on an object active in the hierarchy: read from this component's
  // line and its transform's only.
  bool isActiveAndEnabled() const { return enabled_ && xf_ && xf_->activeInHierarchy(); }
  bool started() const { return started_; }

  // Lifecycle, in the order the engine calls them.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  // A scene or template file has just set this component's values; the
  // object is not in the tree yet.
  virtual void OnValuesRead() {}

  // A member routine of another behaviour belongs to that one (see Routine.h).
  Coroutine StartCoroutine(Routine routine);
  void StopCoroutine(const Coroutine& c);
  void StopAllCoroutines();

  // Components that draw with a colour expose its alpha to fade tweens.
  virtual std::optional<float> GetAlpha() const { return std::nullopt; }
  virtual void SetAlpha(float) {}

  // Declared fields and identity, filled in by TV_BEHAVIOUR.
  static const FieldTable& Fields() {
    static const FieldTable none;
    return none;
  }
  virtual const FieldTable& fields() const { return Fields(); }
  virtual const char* typeName() const { return "Behaviour"; }
  virtual std::shared_ptr<Behaviour> CreateBlank() const { return nullptr; }

  // Marked for destruction: it gets no more calls and Refs to it read null.
  bool destroyed() const { return destroyed_; }

  // Engine internal: what the frame's passes ask before they call a hook.
  bool RunsNow() const { return started_ && !destroyed_ && isActiveAndEnabled(); }

  // Engine internal: sets the flag without lifecycle calls, for objects being built.
  void SetEnabledRaw(bool enabled) { enabled_ = enabled; }

  // The per-frame hooks a class overrides, so that the frame calls no empty one.
  enum Hooks : uint8_t { kUpdateHook = 1, kLateUpdateHook = 2, kAllHooks = 3 };
  template <class T>
  static constexpr uint8_t HooksOf();
  // Engine internal: set where the behaviour is made, while its class is known.
  void SetHooks(uint8_t hooks) { hooks_ = hooks; }
  uint8_t hooks() const { return hooks_; }

  // The engine's own kinds that its per-frame passes look for, told apart
  // without a cast.
  enum class Kind : uint8_t { Other, Canvas, CanvasScaler, RectTransform };
  Kind kind() const { return kind_; }

 protected:
  void SetKind(Kind k) { kind_ = k; }

 private:
  friend class Object;
  friend class World;
  friend class Ownership;
  friend class SceneLoader;
  friend class SubtreeCopier;
  // The tree hands out no strong pointers; Refs and the engine use weak ones.
  using std::enable_shared_from_this<Behaviour>::shared_from_this;
  // What the frame does not read every time, kept out of the way.
  struct Book {
    Object* object = nullptr;  // the one it is on, while it is
    OwnedList owned;           // routines, tweens and listeners that end with it
    // Its place in the frame's order, as of the world's list of that generation.
    uint32_t orderIndex = 0;
    uint64_t orderGen = 0;
    static void* operator new(size_t bytes) { return BlockPool::AllocateSized(bytes); }
    static void operator delete(void* p, size_t bytes) { BlockPool::FreeSized(p, bytes); }
  };
  Book& book() {
    if (!book_) book_ = std::make_unique<Book>();
    return *book_;
  }
  // Taken off its object (removed, or the object is gone).
  void Detach() {
    if (book_) book_->object = nullptr;
    xf_ = nullptr;
  }

  // Only what the frame's passes read, so that a small component and its
  // shared counts fill one cache line: its object is reached through the book.
  Transform* xf_ = nullptr;  // the object's, for as long as it is on it
  std::unique_ptr<Book> book_;
  bool enabled_ : 1 = true;
  bool awoken_ : 1 = false;
  bool enableSent_ : 1 = false;  // between its OnEnable and its OnDisable
  bool started_ : 1 = false;
  bool destroyed_ : 1 = false;
  uint8_t hooks_ = kAllHooks;  // made some other way: every hook, to be safe
  Kind kind_ = Kind::Other;
};

// A class overrides a hook when naming it finds another class than Behaviour
// (or finds nothing it may name: then it is taken as overridden).
template <class T>
constexpr uint8_t Behaviour::HooksOf() {
  uint8_t h = 0;
  if constexpr (!requires { requires std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>; }) h |= kUpdateHook;
  if constexpr (!requires { requires std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>; })
    h |= kLateUpdateHook;
  return h;
}

// Makes a behaviour of a known class, with its hooks noted, from the pool of
// its size, so that the components made in a row lie in a row.
template <class T>
std::shared_ptr<T> MakeBehaviour() {
  auto b = std::allocate_shared<T>(PoolAllocator<T>());
  b->SetHooks(Behaviour::HooksOf<T>());
  return b;
}

// Registry of behaviour types by name, for scene files. A name is taken once;
// a second class under it is refused with an error at start-up.
class BehaviourRegistry {
 public:
  using Factory = std::shared_ptr<Behaviour> (*)();
  // `owner` names the registering class in messages.
  static bool Register(const std::string& name, Factory factory, const std::string& owner);
  static std::shared_ptr<Behaviour> Create(const std::string& name);
  static bool Has(const std::string& name);
};

template <class T>
std::shared_ptr<Behaviour> MakeBlank() {
  if constexpr (std::is_abstract_v<T>) return nullptr;
  else return MakeBehaviour<T>();
}

template <class T>
struct BehaviourRegistrar {
  explicit BehaviourRegistrar(const char* name) {
    BehaviourRegistry::Register(
        name, [] { return std::static_pointer_cast<Behaviour>(MakeBehaviour<T>()); }, ClassName(typeid(T)));
  }
};

}  // namespace engine

#define TV_BEHAVIOUR(Type, Base, ...)                                      \
  TV_FIELDS_BASE(Type, Base __VA_OPT__(, ) __VA_ARGS__)                    \
  const ::engine::FieldTable& fields() const override { return Fields(); } \
  static constexpr const char* TvTypeName = #Type;                         \
  const char* typeName() const override { return #Type; }                  \
  std::shared_ptr<::engine::Behaviour> CreateBlank() const override { return ::engine::MakeBlank<Type>(); }

#define TV_CONCAT_INNER(a, b) a##b
#define TV_CONCAT(a, b) TV_CONCAT_INNER(a, b)
// Registers a behaviour under its class name (without namespaces) for scene files.
#define TV_REGISTER_BEHAVIOUR(Type) \
  static const ::engine::BehaviourRegistrar<Type> TV_CONCAT(tv_registrar_, __COUNTER__)(Type::TvTypeName)
