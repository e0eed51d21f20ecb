#include "engine/Routine.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {

namespace {
struct Timed {
  double until;
  const RoutineState* hint;  // only ever prefetched: the state may be gone
  std::weak_ptr<RoutineState> state;
};

// Timed waits filed by the slice of time they end in, a slice a frame long:
// a pass looks only at the slices that have come round since the last one, so
// it touches the waits that are due and few others. Which order the due ones
// are found in does not matter: they are resumed in start order.
class TimingWheel {
 public:
  void Add(double until, const std::shared_ptr<RoutineState>& s) {
    // One already over joins the slice being looked at now.
    const int64_t slice = std::max(SliceOf(until), cursor_);
    slices_[static_cast<size_t>(slice) % kSlices].push_back({until, s.get(), s});
  }

  void TakeDue(double now, std::vector<std::shared_ptr<RoutineState>>& due) {
    const int64_t current = SliceOf(now + 1e-9);
    // Time that went back or leapt past the whole wheel: every slice is looked at.
    const bool all = current < cursor_ || current - cursor_ >= static_cast<int64_t>(kSlices);
    const int64_t first = all ? 0 : cursor_;
    const int64_t last = all ? static_cast<int64_t>(kSlices) - 1 : current;
    for (int64_t i = first; i <= last; ++i) Take(slices_[static_cast<size_t>(i) % kSlices], now, due);
    // The current slice is looked at again next time: it may hold waits that end later in it.
    cursor_ = current;
  }

  void Clear() {
    for (auto& slice : slices_) slice.clear();
    cursor_ = 0;
  }

 private:
  static constexpr size_t kSlices = 1024;
  static constexpr double kSlice = 1.0 / 60;

  static int64_t SliceOf(double t) { return static_cast<int64_t>(std::floor(t / kSlice)); }

  static void Take(std::vector<Timed>& slice, double now, std::vector<std::shared_ptr<RoutineState>>& due) {
    // From the back, so that what fills a taken wait's place has been looked
    // at already, and each state is asked for some waits before it is read.
    constexpr size_t kAhead = 16;
    for (size_t i = slice.size(); i-- > 0;) {
      if (i >= kAhead) __builtin_prefetch(slice[i - kAhead].hint);
      Timed& w = slice[i];
      if (w.until - 1e-9 > now) continue;
      if (auto s = w.state.lock(); s && !s->finished()) due.push_back(std::move(s));
      if (i + 1 != slice.size()) w = std::move(slice.back());
      slice.pop_back();
    }
  }

  std::vector<std::vector<Timed>> slices_ = std::vector<std::vector<Timed>>(kSlices);
  int64_t cursor_ = 0;
};

struct NextFrameWait {
  int64_t frame;
  std::weak_ptr<RoutineState> state;
};

struct SchedulerState {
  // The states erase themselves from the index, so it outlives them.
  std::unordered_map<uint64_t, std::weak_ptr<RoutineState>> byId;
  // Every started routine, in no order; each knows its slot.
  std::vector<std::shared_ptr<RoutineState>> running;
  // Where each waits: game and real time in order of their end, the next
  // frame, and conditions and other routines, asked every pass.
  TimingWheel gameTime, realTime;
  std::vector<NextFrameWait> nextFrame;
  std::vector<std::weak_ptr<RoutineState>> polled;
  std::vector<RoutineState*> leaving;
  std::vector<std::shared_ptr<RoutineState>> due;  // this pass's, reused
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

void RoutineState::Stop() {
  stopped = true;
  RoutineScheduler::Leave(*this);
}

void RoutineState::Drop() {
  stopped = true;
  RoutineScheduler::Leave(*this);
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
  auto s = std::allocate_shared<RoutineState>(PoolAllocator<RoutineState>());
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
  // Only these waits leave something behind; the rest of the state stays unread.
  if (s.wait == WaitKind::Until) s.predicate.reset();
  else if (s.wait == WaitKind::Other) s.other.reset();
  s.wait = WaitKind::None;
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

void RoutineScheduler::Leave(RoutineState& s) {
  if (s.leaving || s.slot == SIZE_MAX) return;
  s.leaving = true;
  S().leaving.push_back(&s);
}

void RoutineScheduler::Schedule(const std::shared_ptr<RoutineState>& s) {
  SchedulerState& st = S();
  if (s->finished()) {
    Leave(*s);
    return;
  }
  // An inline child chain waits on its innermost member.
  const RoutineState* leaf = s.get();
  while (leaf->wait == WaitKind::Child && leaf->child && !leaf->child->stopped) leaf = leaf->child.get();
  switch (leaf->wait) {
    case WaitKind::GameTime:
      st.gameTime.Add(leaf->until, s);
      break;
    case WaitKind::RealTime:
      st.realTime.Add(leaf->until, s);
      break;
    case WaitKind::Frame:
      st.nextFrame.push_back({leaf->frame, s});
      break;
    default:
      st.polled.push_back(s);
      break;
  }
}

Coroutine RoutineScheduler::Start(Routine routine, Behaviour* starter) {
  Routine::Handle h = routine.Release();
  if (!h) return Coroutine{};
  auto s = Adopt(h, h.promise().owner ? h.promise().owner : starter);
  SchedulerState& st = S();
  s->slot = st.running.size();
  st.running.push_back(s);
  if (!s->stopped) Resume(*s);
  Schedule(s);
  return Coroutine(s->id);
}

void RoutineScheduler::Stop(const Coroutine& c) {
  if (auto s = Find(c.id_)) s->Stop();
}

void RoutineScheduler::Tick() {
  SchedulerState& st = S();
  // Only the routines whose wait may be over, in the order they were started;
  // routines started during this pass wait for the next one.
  std::vector<std::shared_ptr<RoutineState>> due;
  due.swap(st.due);
  st.gameTime.TakeDue(Time::time(), due);
  st.realTime.TakeDue(Time::realtimeSinceStartup(), due);
  const int64_t frame = Time::frameCount();
  std::erase_if(st.nextFrame, [&](NextFrameWait& w) {
    auto s = w.state.lock();
    if (!s || s->finished()) return true;
    if (frame <= w.frame) return false;
    due.push_back(std::move(s));
    return true;
  });
  for (auto& w : st.polled)
    if (auto s = w.lock(); s && !s->finished()) due.push_back(std::move(s));
  st.polled.clear();
  std::sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a->id < b->id; });
  // A resumed routine works on its frame, its behaviour and that one's object,
  // which lie wherever they were made, each found through the one before: the
  // routines a few places ahead are walked one hop a step, so that the fetches
  // for several of them are under way while this one runs. A routine that has
  // not ended has a live owner (its end comes with the owner's).
  constexpr size_t kAhead = 8, kStepApart = 2;
  for (size_t i = 0; i < due.size(); ++i) {
    for (int step = 0; step < 4; ++step) {
      const size_t at = i + kAhead - static_cast<size_t>(step) * kStepApart;
      if (at >= due.size()) continue;
      const RoutineState& ahead = *due[at];
      if (step == 0 && ahead.handle) {
        const char* frame = static_cast<const char*>(ahead.handle.address());
        __builtin_prefetch(frame);
        __builtin_prefetch(frame + 64);
      }
      if (!ahead.finished() && ahead.owner) Ownership::Prefetch(ahead.owner, step);
    }
    const std::shared_ptr<RoutineState>& s = due[i];
    if (!s->finished()) Advance(*s);
    Schedule(s);
  }
  due.clear();
  if (st.due.empty()) st.due.swap(due);
  // The ended ones go; one still on the stack (stopped from its own body) at the next pass.
  std::vector<RoutineState*> leaving;
  leaving.swap(st.leaving);
  for (RoutineState* s : leaving) {
    if (s->running) {
      st.leaving.push_back(s);
      continue;
    }
    s->leaving = false;
    const size_t slot = s->slot;
    s->slot = SIZE_MAX;
    std::shared_ptr<RoutineState> gone = std::move(st.running[slot]);
    if (slot != st.running.size() - 1) {
      st.running[slot] = std::move(st.running.back());
      st.running[slot]->slot = slot;
    }
    st.running.pop_back();
    gone.reset();  // its frame's destructors may start or stop others
  }
}

void RoutineScheduler::Clear() {
  SchedulerState& st = S();
  std::vector<std::shared_ptr<RoutineState>> old;
  old.swap(st.running);
  st.gameTime.Clear();
  st.realTime.Clear();
  st.nextFrame.clear();
  st.polled.clear();
  st.leaving.clear();
  for (auto& s : old) {
    s->slot = SIZE_MAX;
    s->Drop();
  }
  old.clear();
  st.leaving.clear();
}

size_t RoutineScheduler::Count() {
  size_t n = 0;
  for (auto& s : S().running)
    if (!s->finished()) ++n;
  return n;
}

}  // namespace engine
