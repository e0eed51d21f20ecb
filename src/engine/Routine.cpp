#include "engine/Routine.h"

#include <exception>
#include <vector>

#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {

namespace {
std::vector<std::shared_ptr<RoutineState>>& Running() {
  static std::vector<std::shared_ptr<RoutineState>> list;
  return list;
}
}  // namespace

namespace {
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

RoutineState::~RoutineState() {
  child.reset();
  if (handle) handle.destroy();
}

bool Routine::ChildAwaiter::await_suspend(Handle parent) {
  RoutineState* p = parent.promise().state;
  auto c = std::make_shared<RoutineState>();
  c->handle = child;
  c->owner = p->owner;
  child.promise().state = c.get();
  child = nullptr;
  RoutineScheduler::Resume(*c);
  if (c->finished()) return false;
  p->wait = WaitKind::Child;
  p->child = std::move(c);
  return true;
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

void WaitUntil::await_suspend(Routine::Handle h) noexcept {
  RoutineState* s = h.promise().state;
  s->wait = WaitKind::Until;
  s->predicate = std::move(predicate);
}

void WaitWhile::await_suspend(Routine::Handle h) noexcept {
  RoutineState* s = h.promise().state;
  s->wait = WaitKind::Until;
  s->predicate = [p = std::move(predicate)] { return !p(); };
}

void RoutineScheduler::Resume(RoutineState& s) {
  s.wait = WaitKind::None;
  s.predicate = nullptr;
  s.running = true;
  s.handle.resume();
  s.running = false;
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
        ready = s.predicate && s.predicate();
      } catch (...) {
        LogFailure();
        s.stopped = true;
        return true;
      }
      break;
    case WaitKind::Other: {
      auto o = s.other.lock();
      ready = !o || o->finished();
      break;
    }
    case WaitKind::Child:
      if (s.child && !Advance(*s.child)) return false;
      s.child.reset();
      ready = true;
      break;
  }
  if (ready && !s.stopped) Resume(s);
  return s.finished();
}

std::shared_ptr<RoutineState> RoutineScheduler::Start(Routine routine, Behaviour* owner) {
  auto s = std::make_shared<RoutineState>();
  s->handle = routine.Release();
  if (!s->handle) {
    s->done = true;
    return s;
  }
  s->owner = owner;
  s->handle.promise().state = s.get();
  Running().push_back(s);
  Resume(*s);
  return s;
}

void RoutineScheduler::Stop(const std::shared_ptr<RoutineState>& state) {
  if (state) state->stopped = true;
}

void RoutineScheduler::StopAll(const Behaviour* owner) {
  for (auto& s : Running())
    if (s->owner == owner) s->stopped = true;
}

void RoutineScheduler::Tick() {
  auto& list = Running();
  // Routines started during this pass wait for the next one.
  const size_t count = list.size();
  for (size_t i = 0; i < count; ++i) {
    std::shared_ptr<RoutineState> s = list[i];
    if (!s->finished()) Advance(*s);
  }
  std::erase_if(list, [](const std::shared_ptr<RoutineState>& s) { return s->finished() && !s->running; });
}

void RoutineScheduler::Clear() {
  auto& list = Running();
  for (auto& s : list) s->stopped = true;
  std::vector<std::shared_ptr<RoutineState>> old;
  old.swap(list);
  old.clear();
}

size_t RoutineScheduler::Count() {
  size_t n = 0;
  for (auto& s : Running())
    if (!s->finished()) ++n;
  return n;
}

}  // namespace engine
