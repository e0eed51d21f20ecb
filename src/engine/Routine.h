// Timed sequences as C++20 coroutines. A behaviour starts one with
// StartCoroutine; it runs at once up to its first wait, then the engine resumes
// it each frame once its wait is over.
//
//   engine::Routine Blink() {
//     co_await engine::WaitForSeconds(0.5f);        // game time: frozen at time scale 0
//     co_await engine::WaitForSecondsRealtime(1);   // real time: goes on while frozen
//     co_await engine::NextFrame();
//     co_await engine::WaitUntil([this] { return ready; });
//     co_await OtherRoutine();                      // runs it to its end first
//   }
//
// g++ 12 destroys a temporary of a co_await expression twice when its type has
// a destructor. Lambdas given to WaitUntil/WaitWhile should capture only
// pointers or `this`; anything owning (a shared_ptr, a string) goes into a
// named local first:  WaitUntil done([&state] { ... }); co_await done;
#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

class Behaviour;
struct RoutineState;

class Routine {
 public:
  struct promise_type {
    RoutineState* state = nullptr;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  ~Routine();

  Handle Release() {
    Handle h = handle_;
    handle_ = nullptr;
    return h;
  }
  explicit operator bool() const { return static_cast<bool>(handle_); }

  // Awaiting a routine runs it as a child; the parent goes on when it ends.
  struct ChildAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}
  };
  ChildAwaiter operator co_await() && { return ChildAwaiter{Release()}; }

 private:
  Handle handle_ = nullptr;
};

enum class WaitKind { None, GameTime, RealTime, Frame, Until, Child, Other };

struct RoutineState {
  Routine::Handle handle = nullptr;
  Behaviour* owner = nullptr;
  WaitKind wait = WaitKind::None;
  double until = 0;
  int64_t frame = 0;
  std::function<bool()> predicate;
  std::shared_ptr<RoutineState> child;  // an awaited routine, run inline
  std::weak_ptr<RoutineState> other;    // an awaited routine running on its own
  bool done = false;
  bool stopped = false;
  bool running = false;

  RoutineState() = default;
  RoutineState(const RoutineState&) = delete;
  RoutineState& operator=(const RoutineState&) = delete;
  ~RoutineState();
  bool finished() const { return done || stopped; }
};

// A started routine. Reads as not running once it has ended or was stopped.
class Coroutine {
 public:
  Coroutine() = default;
  explicit Coroutine(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
  bool running() const {
    auto s = state_.lock();
    return s && !s->finished();
  }
  explicit operator bool() const { return !state_.expired(); }
  std::shared_ptr<RoutineState> state() const { return state_.lock(); }

  // Awaiting a started routine waits for its end.
  struct Awaiter {
    std::weak_ptr<RoutineState> other;
    bool await_ready() const noexcept {
      auto s = other.lock();
      return !s || s->finished();
    }
    void await_suspend(Routine::Handle h) const noexcept {
      h.promise().state->wait = WaitKind::Other;
      h.promise().state->other = other;
    }
    void await_resume() const noexcept {}
  };
  Awaiter operator co_await() const { return Awaiter{state_}; }

 private:
  std::weak_ptr<RoutineState> state_;
};

struct WaitForSeconds {
  explicit WaitForSeconds(double s) : seconds(s) {}
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
  explicit WaitForSecondsRealtime(double s) : seconds(s) {}
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

struct WaitUntil {
  explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
  std::function<bool()> predicate;
  bool await_ready() const { return predicate(); }
  void await_suspend(Routine::Handle h) noexcept;
  void await_resume() const noexcept {}
};

struct WaitWhile {
  explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
  std::function<bool()> predicate;
  bool await_ready() const { return !predicate(); }
  void await_suspend(Routine::Handle h) noexcept;
  void await_resume() const noexcept {}
};

// Runs every started routine; owned by the world.
class RoutineScheduler {
 public:
  // Takes the routine, runs it to its first wait, and keeps it if it waits.
  static std::shared_ptr<RoutineState> Start(Routine routine, Behaviour* owner);
  static void Stop(const std::shared_ptr<RoutineState>& state);
  static void StopAll(const Behaviour* owner);
  // One pass at the end of a frame: resumes every routine whose wait is over.
  static void Tick();
  static void Clear();
  static size_t Count();

  // Resumes a state (or its inline child chain) once; true when it has ended.
  static bool Advance(RoutineState& s);
  static void Resume(RoutineState& s);
};

}  // namespace engine
