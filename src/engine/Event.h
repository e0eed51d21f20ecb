// Ordered listeners for a component's event (a button's click, a toggle's
// change, a tap area's select). Code adds listeners at run time; scene files
// bind the event to methods of components, which classes make reachable by
// name with TV_REGISTER_METHOD:
//
//   class Shop : public engine::Behaviour { public: void OnClickBuy(); void OnPickTab(int tab); ... };
//   TV_REGISTER_METHOD(Shop, OnClickBuy);
//   TV_REGISTER_METHOD(Shop, OnPickTab);
//   "onClick": [{"target": "Canvas/Shop", "method": "Shop.OnClickBuy"},
//               {"target": "Canvas/Shop", "method": "Shop.OnPickTab", "arg": 2}]
//
// A bound method takes nothing, the binding's "arg", or the event's own value
// (a toggle's bool, a slider's float, the finger of a tap). Bindings run
// first, then the code's listeners, each in the order they were added.
#pragma once
#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Owned.h"
#include "engine/input/Finger.h"

namespace engine {

// The value an event passes to a bound method.
using EventArg = std::variant<std::monostate, bool, int, float, std::string, Vec2, Finger>;

inline EventArg ToEventArg() { return {}; }
inline EventArg ToEventArg(bool v) { return v; }
inline EventArg ToEventArg(int v) { return v; }
inline EventArg ToEventArg(float v) { return v; }
inline EventArg ToEventArg(const std::string& v) { return v; }
inline EventArg ToEventArg(Vec2 v) { return v; }
inline EventArg ToEventArg(const Finger& v) { return v; }
// Anything else passes nothing; of several values the first is passed.
template <class T>
EventArg ToEventArg(const T&) {
  return {};
}
template <class First, class Second, class... Rest>
EventArg ToEventArg(const First& first, const Second&, const Rest&...) {
  return ToEventArg(first);
}

// A scene's binding of an event to "Component.Method" on a target object.
struct EventBinding {
  Ref<Object> target;
  std::string method;
  std::shared_ptr<const Json> arg;  // none: the method gets the event's value, or nothing
};

class Methods {
 public:
  // Calls the method on a component if it is of the registered type; false if not.
  // `fixed` is the binding's own argument, or null.
  using Invoker = std::function<bool(Behaviour*, const Json* fixed, const EventArg& value)>;
  // A "Type.Method" name is taken once; `owner` names the registering class in messages.
  static bool Register(const std::string& typeName, const std::string& method, const std::string& owner,
                       Invoker invoker);
  static const Invoker* Find(const std::string& qualifiedName);  // "Type.Method"
  // Runs a binding on the first component of its target that has the method.
  static void Call(const EventBinding& binding, const EventArg& value);
};

namespace detail {

// A binding's own argument as a method's parameter; false when it does not fit.
bool FixedArg(const Json& fixed, bool& out);
bool FixedArg(const Json& fixed, int& out);
bool FixedArg(const Json& fixed, int64_t& out);
bool FixedArg(const Json& fixed, float& out);
bool FixedArg(const Json& fixed, double& out);
bool FixedArg(const Json& fixed, std::string& out);
template <class T>
bool FixedArg(const Json& fixed, T& out) {
  if constexpr (std::is_enum_v<T>) {
    int64_t raw = 0;
    if (!FixedArg(fixed, raw)) return false;
    out = static_cast<T>(raw);
    return true;
  } else {
    // Vectors and fingers come only from the event itself.
    static_assert(std::is_same_v<T, Finger> || std::is_same_v<T, Vec2>, "no binding argument of this kind");
    return false;
  }
}

template <class A>
bool ConvertArg(const Json* fixed, const EventArg& value, std::decay_t<A>& out) {
  using T = std::decay_t<A>;
  if (fixed) return FixedArg(*fixed, out);
  return std::visit(
      [&](const auto& v) -> bool {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, T>) {
          out = v;
          return true;
        } else if constexpr (std::is_arithmetic_v<V> && std::is_arithmetic_v<T>) {
          out = static_cast<T>(v);
          return true;
        } else {
          return false;
        }
      },
      value);
}

}  // namespace detail

template <class T>
struct MethodRegistrar {
  MethodRegistrar(const char* typeName, const char* method, void (T::*fn)()) {
    Methods::Register(typeName, method, ClassName(typeid(T)), [fn](Behaviour* b, const Json*, const EventArg&) {
      auto* t = dynamic_cast<T*>(b);
      if (!t) return false;
      (t->*fn)();
      return true;
    });
  }
  template <class A>
  MethodRegistrar(const char* typeName, const char* method, void (T::*fn)(A)) {
    const std::string qualified = std::string(typeName) + "." + method;
    Methods::Register(typeName, method, ClassName(typeid(T)),
                      [fn, qualified](Behaviour* b, const Json* fixed, const EventArg& value) {
                        auto* t = dynamic_cast<T*>(b);
                        if (!t) return false;
                        std::decay_t<A> arg{};
                        if (!detail::ConvertArg<A>(fixed, value, arg)) {
                          Log::Error("Event binding " + qualified + ": its argument does not fit the method");
                          return true;
                        }
                        (t->*fn)(arg);
                        return true;
                      });
  }
};

// Each listener belongs to an owner and ends with it: once the owner is marked
// for destruction it is no longer called, and freeing the owner frees it.
template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  // The id removes the listener again. A null owner is for run-long code only.
  int AddListener(Object* owner, Listener fn) { return Add(owner, std::move(fn)); }
  template <std::derived_from<Behaviour> B>
  int AddListener(B* owner, Listener fn) {
    return Add(static_cast<Behaviour*>(owner), std::move(fn));
  }
  void RemoveListener(int id) {
    std::erase_if(listeners_, [id](const std::shared_ptr<Slot>& e) { return e->id == id; });
  }
  // Drops the code's listeners; the scene's bindings stay.
  void RemoveAllListeners() { listeners_.clear(); }
  size_t listenerCount() const {
    size_t n = bindings.size();
    for (const auto& e : listeners_)
      if (!e->stopped) ++n;
    return n;
  }

  void Invoke(Args... args) {
    if (!bindings.empty()) {
      const EventArg value = ToEventArg(args...);
      std::vector<EventBinding> calls = bindings;
      for (const EventBinding& b : calls) Methods::Call(b, value);
    }
    std::vector<std::shared_ptr<Slot>> calls = listeners_;
    for (auto& e : calls) e->Call(args...);
    std::erase_if(listeners_, [](const std::shared_ptr<Slot>& e) { return e->stopped; });
  }

  std::vector<EventBinding> bindings;

 private:
  struct Slot final : Owned {
    int id = 0;
    Listener fn;
    bool stopped = false;
    int calling = 0;
    bool dropWhenBack = false;  // dropped from inside its own call

    void Call(Args... args) {
      if (stopped || !fn) return;
      ++calling;
      fn(args...);
      if (--calling == 0 && dropWhenBack) fn = nullptr;
    }
    void Stop() override { stopped = true; }
    void Drop() override {
      stopped = true;
      if (calling > 0) dropWhenBack = true;
      else fn = nullptr;
    }
  };

  template <class Owner>
  int Add(Owner* owner, Listener fn) {
    std::erase_if(listeners_, [](const std::shared_ptr<Slot>& e) { return e->stopped; });
    auto slot = std::make_shared<Slot>();
    slot->id = ++nextId_;
    slot->fn = std::move(fn);
    Ownership::Give(owner, slot);
    listeners_.push_back(std::move(slot));
    return nextId_;
  }

  std::vector<std::shared_ptr<Slot>> listeners_;
  int nextId_ = 0;
};

template <>
struct FieldTraits<EventBinding> {
  static void Write(const EventBinding& v, Json& j, const WriteContext& c);
  static void Read(const Json& j, EventBinding& v, ReadContext& c);
  static void Copy(const EventBinding& s, EventBinding& d, CopyContext& c) {
    FieldTraits<Ref<Object>>::Copy(s.target, d.target, c);
    d.method = s.method;
    d.arg = s.arg;
  }
};

template <class... Args>
struct FieldTraits<Event<Args...>> {
  static void Write(const Event<Args...>& v, Json& j, const WriteContext& c) {
    FieldTraits<std::vector<EventBinding>>::Write(v.bindings, j, c);
  }
  static void Read(const Json& j, Event<Args...>& v, ReadContext& c) {
    FieldTraits<std::vector<EventBinding>>::Read(j, v.bindings, c);
  }
  static void Copy(const Event<Args...>& s, Event<Args...>& d, CopyContext& c) {
    FieldTraits<std::vector<EventBinding>>::Copy(s.bindings, d.bindings, c);
  }
};

}  // namespace engine

// Makes a method reachable from scene bindings as "Type.Method".
#define TV_REGISTER_METHOD(Type, Method)                                                                     \
  static const ::engine::MethodRegistrar<Type> TV_CONCAT(tv_method_, __COUNTER__)(Type::TvTypeName, #Method, \
                                                                                  &Type::Method)
