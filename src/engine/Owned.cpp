#include "engine/Owned.h"

#include "engine/Object.h"

namespace engine {

void OwnedList::Add(std::weak_ptr<Owned> item) {
  // Long-lived owners start many short tweens; forget the finished ones now and then.
  if (items_.size() >= pruneAt_) {
    std::erase_if(items_, [](const std::weak_ptr<Owned>& w) { return w.expired(); });
    pruneAt_ = std::max<size_t>(16, items_.size() * 2);
  }
  items_.push_back(std::move(item));
}

void OwnedList::AddTween(uint64_t key) {
  // Room for the list's usual length up front, instead of growing it tween by tween.
  if (tweens_.capacity() == 0) tweens_.reserve(pruneTweensAt_);
  if (tweens_.size() >= pruneTweensAt_) {
    // Asked of the key table only: a record of each tween would be a fetch
    // from anywhere in the pool. One killed since the last tick stays a round more.
    std::erase_if(tweens_, [](uint64_t k) { return !tween_pool::Held(k); });
    pruneTweensAt_ = std::max<size_t>(16, tweens_.size() * 2);
  }
  tweens_.push_back(key);
}

void OwnedList::StopAll(bool routinesOnly) {
  // Stopping runs no user code, so the list cannot change meanwhile.
  for (auto& w : items_)
    if (auto item = w.lock(); item && (!routinesOnly || item->isRoutine())) item->Stop();
  if (!routinesOnly)
    for (uint64_t k : tweens_) tween_pool::Stop(k);
}

void OwnedList::DropAll() {
  while (!items_.empty() || !tweens_.empty()) {
    Items items;
    items.swap(items_);
    for (auto& w : items)
      if (auto item = w.lock()) item->Drop();
    Tweens tweens;
    tweens.swap(tweens_);
    for (uint64_t k : tweens) tween_pool::Drop(k);
  }
  pruneAt_ = 16;
  pruneTweensAt_ = 16;
}

void Ownership::Give(Object* owner, const std::shared_ptr<Owned>& item) {
  if (!owner) return;
  if (Gone(owner)) item->Drop();
  else owner->owned_.Add(item);
}

void Ownership::Give(Behaviour* owner, const std::shared_ptr<Owned>& item) {
  if (!owner) return;
  if (Gone(owner)) item->Drop();
  else owner->book().owned.Add(item);
}

void Ownership::GiveTween(Object* owner, uint64_t key) {
  if (!owner) return;
  if (Gone(owner)) tween_pool::Drop(key);
  else owner->owned_.AddTween(key);
}

void Ownership::GiveTween(Behaviour* owner, uint64_t key) {
  if (!owner) return;
  if (Gone(owner)) tween_pool::Drop(key);
  else owner->book().owned.AddTween(key);
}

bool Ownership::Gone(const Object* owner) { return owner->destroyPending_; }

bool Ownership::Gone(const Behaviour* owner) { return owner->destroyed_ || !owner->xf_; }

void Ownership::StopAll(Object* owner) {
  owner->owned_.StopAll();
  for (auto& b : owner->components_) StopAll(b.get());
}

void Ownership::DropAll(Object* owner) {
  // Dropping runs destructors of frames and closures, which may add or remove components.
  std::vector<std::shared_ptr<Behaviour>> comps = owner->components_;
  for (auto& b : comps) DropAll(b.get());
  owner->owned_.DropAll();
}

void Ownership::StopAll(Behaviour* owner) {
  if (owner->book_) owner->book_->owned.StopAll();
}

void Ownership::DropAll(Behaviour* owner) {
  if (owner->book_) owner->book_->owned.DropAll();
}

void Ownership::StopRoutines(Behaviour* owner) {
  if (owner->book_) owner->book_->owned.StopAll(true);
}

void Ownership::Prefetch(const Behaviour* owner, int step) {
  switch (step) {
    case 0:
      __builtin_prefetch(owner);
      break;
    case 1:
      __builtin_prefetch(owner->book_.get());
      break;
    case 2:
      if (const Object* o = owner->gameObject()) {
        __builtin_prefetch(o);
        __builtin_prefetch(&o->owned_);
        __builtin_prefetch(reinterpret_cast<const char*>(&o->owned_) + sizeof(OwnedList) - 1);
      }
      break;
    default:
      if (const Object* o = owner->gameObject()) o->owned_.PrefetchTweenEnd();
      break;
  }
}

}  // namespace engine
