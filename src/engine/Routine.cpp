#include "engine/Routine.h"

#include <exception>
#include <unordered_map>
#include <vector>

#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {

namespace {
struct SchedulerState {
  // The states erase themselves from the index, so it outlives them.
  std::unordered_map<uint64_t, std::weak_ptr<RoutineState>> byId;
  std::vector<std::shared_ptr<RoutineState>> running;
  uint64_t nextId = 0;
};

SchedulerState& S() {
  static SchedulerState s;
  return s;
}

void LogFailure() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("Timed sequence failed: ") + e.what());
  } catch (...) {
    Log::Error("Timed sequence failed with an unknown error");
  }
}
}  // namespace

void Routine::promise_type::unhandled_exception() { LogFailure(); }

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = nullptr;
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

RoutineState::RoutineState() : id(++S().nextId) {}

RoutineState::~RoutineState() {
  S().byId.erase(id);
  child.reset();
  if (handle) handle.destroy();
}

void RoutineState::Drop() {
  stopped = true;
  if (running) {
    // Its body is on the stack: the frame goes once it is back.
    dropWhenBack = true;
    return;
  }
  // An awaited routine may refer to the awaiter's locals: it goes first.
  child.reset();
  other.reset();
  predicate.reset();
  if (handle) {
    Routine::Handle h = handle;
    handle = nullptr;
    h.destroy();
  }
}

bool Routine::ChildAwaiter::await_suspend(Handle parent) {
  RoutineState* p = parent.promise().state;
  Handle h = child;
  child = nullptr;
  // Another behaviour's member routine belongs to that behaviour.
  auto c = RoutineScheduler::Adopt(h, h.promise().owner ? h.promise().owner : p->owner);
  if (!c->stopped) RoutineScheduler::Resume(*c);
  if (c->done) return false;
  p->wait = WaitKind::Child;
  p->child = std::move(c);
  return true;
}

bool Coroutine::running() const {
  auto s = RoutineScheduler::Find(id_);
  return s && !s->finished();
}

bool Coroutine::Awaiter::await_ready() const noexcept {
  auto s = RoutineScheduler::Find(id);
  return !s || s->done;
}

void Coroutine::Awaiter::await_suspend(Routine::Handle h) const noexcept {
  RoutineState* s = h.promise().state;
  s->wait = WaitKind::Other;
  s->other = RoutineScheduler::Find(id);
}

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
  RoutineState* s = h.promise().state;
  s->wait = WaitKind::GameTime;
  s->until = Time::time() + seconds;
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const noexcept {
  RoutineState* s = h.promise().state;
  s->wait = WaitKind::RealTime;
  s->until = Time::realtimeSinceStartup() + seconds;
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
  RoutineState* s = h.promise().state;
  s->wait = WaitKind::Frame;
  s->frame = Time::frameCount();
}

bool WaitCondition::await_ready() const {
  bool met = false;
  try {
    met = (*predicate_)() != negate_;
  } catch (...) {
    delete predicate_;
    throw;
  }
  if (met) delete predicate_;
  return met;
}

void WaitCondition::await_suspend(Routine::Handle h) const noexcept {
  RoutineState* s = h.promise().state;
  s->wait = WaitKind::Until;
  s->predicate.reset(predicate_);
  s->negate = negate_;
}

std::shared_ptr<RoutineState> RoutineScheduler::Adopt(Routine::Handle handle, Behaviour* owner) {
  auto s = std::make_shared<RoutineState>();
  S().byId.emplace(s->id, s);
  s->handle = handle;
  s->owner = owner;
  handle.promise().state = s.get();
  Ownership::Give(owner, s);
  return s;
}

std::shared_ptr<RoutineState> RoutineScheduler::Find(uint64_t id) {
  auto& byId = S().byId;
  auto it = byId.find(id);
  return it == byId.end() ? nullptr : it->second.lock();
}

void RoutineScheduler::Resume(RoutineState& s) {
  s.wait = WaitKind::None;
  s.predicate.reset();
  s.other.reset();
  s.running = true;
  s.handle.resume();
  s.running = false;
  if (s.dropWhenBack) {
    s.Drop();
    return;
  }
  if (s.handle.done()) s.done = true;
}

bool RoutineScheduler::Advance(RoutineState& s) {
  if (s.finished()) return true;
  bool ready = false;
  switch (s.wait) {
    case WaitKind::None:
      ready = true;
      break;
    case WaitKind::GameTime:
      ready = Time::time() >= s.until - 1e-9;
      break;
    case WaitKind::RealTime:
      ready = Time::realtimeSinceStartup() >= s.until - 1e-9;
      break;
    case WaitKind::Frame:
      ready = Time::frameCount() > s.frame;
      break;
    case WaitKind::Until:
      // Checked outside the routine's body, so a throwing condition ends the
      // routine here as it would have inside.
      try {
        ready = s.predicate && (*s.predicate)() != s.negate;
      } catch (...) {
        LogFailure();
        s.done = true;
        return true;
      }
      break;
    case WaitKind::Other:
      // A stopped routine never ends: its awaiter waits on.
      ready = !s.other || s.other->done;
      break;
    case WaitKind::Child: {
      if (!s.child || s.child->stopped) return false;
      s.running = true;
      const bool ended = Advance(*s.child);
      s.running = false;
      if (s.dropWhenBack) {
        s.Drop();
        return true;
      }
      if (!ended || s.child->stopped) return false;
      s.child.reset();
      ready = true;
      break;
    }
  }
  if (ready && !s.stopped) Resume(s);
  return s.finished();
}

Coroutine RoutineScheduler::Start(Routine routine, Behaviour* starter) {
  Routine::Handle h = routine.Release();
  if (!h) return Coroutine{};
  auto s = Adopt(h, h.promise().owner ? h.promise().owner : starter);
  S().running.push_back(s);
  if (!s->stopped) Resume(*s);
  return Coroutine(s->id);
}

void RoutineScheduler::Stop(const Coroutine& c) {
  if (auto s = Find(c.id_)) s->Stop();
}

void RoutineScheduler::Tick() {
  auto& list = S().running;
  // Routines started during this pass wait for the next one.
  const size_t count = list.size();
  for (size_t i = 0; i < count; ++i) {
    std::shared_ptr<RoutineState> s = list[i];
    if (!s->finished()) Advance(*s);
  }
  std::erase_if(list, [](const std::shared_ptr<RoutineState>& s) { return s->finished() && !s->running; });
}

void RoutineScheduler::Clear() {
  std::vector<std::shared_ptr<RoutineState>> old;
  old.swap(S().running);
  for (auto& s : old) s->Drop();
  old.clear();
}

size_t RoutineScheduler::Count() {
  size_t n = 0;
  for (auto& s : S().running)
    if (!s->finished()) ++n;
  return n;
}

}  // namespace engine
