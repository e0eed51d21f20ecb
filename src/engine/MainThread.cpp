#include "engine/MainThread.h"

#include <cstdint>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/Log.h"

namespace engine {

namespace {

struct Posted {
  const Object* owner;
  uint64_t serial;  // the owner's life, so a new object at a reused address is not taken for it
  std::function<void()> fn;
};

struct QueueState {
  std::mutex mutex;
  std::unordered_map<const Object*, uint64_t> live;
  uint64_t nextSerial = 1;
  std::vector<Posted> posted;
  std::thread::id mainThread = std::this_thread::get_id();
};

// Never destroyed: objects still die during the program's exit.
QueueState& Q() {
  static QueueState* q = new QueueState;
  return *q;
}

}  // namespace

void PostToMainThread(Object* owner, std::function<void()> fn) {
  QueueState& q = Q();
  std::lock_guard lock(q.mutex);
  auto it = owner ? q.live.find(owner) : q.live.end();
  if (it == q.live.end()) {
    // Dead before the post: nobody is left to run it for.
    Log::Warning(owner ? "Main thread post dropped: its owner is already gone"
                       : "Main thread post dropped: it has no owner");
    return;
  }
  q.posted.push_back({owner, it->second, std::move(fn)});
}

bool IsMainThread() {
  QueueState& q = Q();
  std::lock_guard lock(q.mutex);
  return q.mainThread == std::this_thread::get_id();
}

namespace main_thread {

void Drain() {
  QueueState& q = Q();
  std::vector<Posted> batch;
  {
    std::lock_guard lock(q.mutex);
    if (q.posted.empty()) return;
    batch.swap(q.posted);
  }
  for (Posted& p : batch) {
    bool alive = false;
    {
      std::lock_guard lock(q.mutex);
      auto it = q.live.find(p.owner);
      alive = it != q.live.end() && it->second == p.serial;
    }
    // Objects die only on this thread, so one found alive stays so for the call.
    if (alive) p.fn();
  }
}

void Reset() {
  QueueState& q = Q();
  std::vector<Posted> dropped;
  std::lock_guard lock(q.mutex);
  dropped.swap(q.posted);
  q.mainThread = std::this_thread::get_id();
}

void NoteCreated(const Object* o) {
  QueueState& q = Q();
  std::lock_guard lock(q.mutex);
  q.live[o] = q.nextSerial++;
}

void NoteDestroyed(const Object* o) {
  QueueState& q = Q();
  std::lock_guard lock(q.mutex);
  q.live.erase(o);
}

size_t pendingCount() {
  QueueState& q = Q();
  std::lock_guard lock(q.mutex);
  return q.posted.size();
}

}  // namespace main_thread

}  // namespace engine
