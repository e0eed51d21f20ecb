// A non-owning handle to an object or component. It reads as null once its
// target is marked for destruction, so a stored reference never dangles and
// never reaches an object that is on its way out.
#pragma once
#include <memory>

namespace engine {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { Assign(target); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : ptr_(std::static_pointer_cast<T>(other.weak().lock())) {}

  Ref& operator=(T* target) {
    Assign(target);
    return *this;
  }

  T* get() const {
    auto s = ptr_.lock();
    return s && !s->destroyed() ? s.get() : nullptr;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  void reset() { ptr_.reset(); }
  const std::weak_ptr<T>& weak() const { return ptr_; }

 private:
  void Assign(T* target) {
    if (!target) {
      ptr_.reset();
      return;
    }
    ptr_ = std::static_pointer_cast<T>(target->weak_from_this().lock());
  }
  std::weak_ptr<T> ptr_;
};

}  // namespace engine
