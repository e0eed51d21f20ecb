// What runs later on behalf of an object or behaviour (a routine, a tween, a
// delayed call, a listener) and the list through which its owner ends it.
// Marking the owner for destruction stops everything it owns at once; freeing
// it drops their closures and coroutine frames while the owner is still whole.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/BlockPool.h"

namespace engine {

class Object;
class Behaviour;

class Owned {
 public:
  virtual ~Owned() = default;
  // Never runs again.
  virtual void Stop() = 0;
  // Frees what may point into the owner (closures, frames); implies Stop.
  virtual void Drop() = 0;
  virtual bool isRoutine() const { return false; }
};

// Tweens live by value in the tween pool; their owners know them by key.
namespace tween_pool {
void Stop(uint64_t key);
void Drop(uint64_t key);
bool Live(uint64_t key);
// Its key still names a record: true from its start until the tick after it
// ended. Read from the key table alone, without the record.
bool Held(uint64_t key);
}  // namespace tween_pool

class OwnedList {
 public:
  void Add(std::weak_ptr<Owned> item);
  void AddTween(uint64_t key);
  void StopAll(bool routinesOnly = false);
  // Drops until nothing is left, including what the drops themselves add.
  void DropAll();
  // Asks for the line the next tween key goes to.
  void PrefetchTweenEnd() const {
    if (tweens_.capacity() > tweens_.size()) __builtin_prefetch(tweens_.data() + tweens_.size(), 1);
  }

 private:
  // From the engine's pools, whose memory lies in large pages: an owner's
  // list is written whenever it starts work, and in the heap's small pages
  // each such write (and the prefetch before it) would first walk the page
  // tables of a page touched once a second.
  using Items = std::vector<std::weak_ptr<Owned>, PoolAllocator<std::weak_ptr<Owned>>>;
  using Tweens = std::vector<uint64_t, PoolAllocator<uint64_t>>;
  Items items_;
  Tweens tweens_;
  size_t pruneAt_ = 16;
  size_t pruneTweensAt_ = 16;
};

// Engine side of ownership: hands deferred work to its owner. A null owner
// leaves the item unowned (run-long, static work only). An owner already marked
// for destruction drops the item before it ever runs.
class Ownership {
 public:
  static void Give(Object* owner, const std::shared_ptr<Owned>& item);
  static void Give(Behaviour* owner, const std::shared_ptr<Owned>& item);
  static void GiveTween(Object* owner, uint64_t key);
  static void GiveTween(Behaviour* owner, uint64_t key);
  // Marked for destruction (or already detached from its object).
  static bool Gone(const Object* owner);
  static bool Gone(const Behaviour* owner);

  // An object's own items and its components'.
  static void StopAll(Object* owner);
  static void DropAll(Object* owner);
  static void StopAll(Behaviour* owner);
  static void DropAll(Behaviour* owner);
  static void StopRoutines(Behaviour* owner);

  // Asks the memory early for what work started on a behaviour's behalf
  // reads: the behaviour, its book, its object, the end of the object's tween
  // list, one hop a step, each step reading only what the one before asked
  // for. A batch of resumes walks its owners a few steps apart, so that the
  // fetches of several owners are under way at once. The owner must be alive.
  static void Prefetch(const Behaviour* owner, int step);
};

}  // namespace engine
