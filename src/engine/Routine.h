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
//     co_await other->StartCoroutine(other->Nap()); // waits for another behaviour's
//   }
//
// Ownership: a routine belongs to one behaviour. A member coroutine belongs to
// the behaviour it is a member of (its promise receives it), whoever starts it;
// any other coroutine belongs to the behaviour that starts it, and an awaited
// one to its awaiter's owner. Marking the owner for destruction (or
// deactivating its object) stops its routines at once: they never resume
// again. Freeing the owner destroys their frames, so the locals' destructors
// still find the owner whole. A routine that awaits another behaviour's
// routine which is stopped or dies stays suspended until its own owner stops
// it: it never resumes on a half-finished wait.
//
// g++ 12 copies a temporary of a co_await expression bit for bit and destroys
// both copies. The awaiters here are trivially destructible, so that costs
// nothing; a condition handed to WaitUntil/WaitWhile as a temporary must be so
// too (captures of pointers, references, `this` or plain values), which the
// compiler checks. A condition that owns memory (a string, a shared_ptr) is
// named first and passed by name:
//   auto known = [name] { return Registry::Has(name); };
//   co_await WaitUntil(known);
#pragma once
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/BlockPool.h"
#include "engine/Owned.h"

namespace engine {

class Behaviour;
struct RoutineState;

class Routine {
 public:
  struct promise_type {
    RoutineState* state = nullptr;
    Behaviour* owner = nullptr;  // the behaviour a member coroutine belongs to

    promise_type() = default;
    // A member coroutine receives its object first. (g++ 12 hands it over as a
    // reference type that fails constraints, hence the test in the body.)
    template <class Self, class... Args>
    explicit promise_type(Self& self, Args&...) {
      using S = std::remove_cvref_t<Self>;
      if constexpr (std::is_base_of_v<Behaviour, S>) owner = const_cast<S*>(std::addressof(self));
    }

    // Frames come from the engine's pools: they are many, small and long-lived.
    static void* operator new(size_t bytes) { return BlockPool::AllocateSized(bytes); }
    static void operator delete(void* p, size_t bytes) { BlockPool::FreeSized(p, bytes); }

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

enum class WaitKind : uint8_t { None, GameTime, RealTime, Frame, Until, Child, Other };

// What a pass reads of every due routine (its flags, wait, id, frame and
// owner, the end of its timed wait) comes first: with the shared counts in
// front, that is one cache line of its pool block.
struct RoutineState final : Owned {
  WaitKind wait = WaitKind::None;
  bool done = false;
  bool stopped = false;
  bool running = false;
  bool dropWhenBack = false;  // dropped from inside its own run
  bool leaving = false;       // on its way out of the scheduler's list
  bool negate = false;        // WaitWhile
  uint64_t id = 0;
  Routine::Handle handle = nullptr;
  Behaviour* owner = nullptr;
  double until = 0;
  int64_t frame = 0;
  std::unique_ptr<std::function<bool()>> predicate;
  std::shared_ptr<RoutineState> child;  // an awaited routine, run inline
  std::shared_ptr<RoutineState> other;  // an awaited routine running on its own
  size_t slot = SIZE_MAX;               // in the scheduler's list of started routines

  RoutineState();
  RoutineState(const RoutineState&) = delete;
  RoutineState& operator=(const RoutineState&) = delete;
  ~RoutineState() override;
  bool finished() const { return done || stopped; }

  void Stop() override;
  void Drop() override;
  bool isRoutine() const override { return true; }
};

// A started routine. Reads as not running once it has ended or was stopped.
// A plain id, so that it can be awaited as a temporary.
class Coroutine {
 public:
  Coroutine() = default;
  bool running() const;
  explicit operator bool() const { return id_ != 0; }

  // Awaiting a started routine waits for its end.
  struct Awaiter {
    uint64_t id;
    bool await_ready() const noexcept;
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
  };
  Awaiter operator co_await() const { return Awaiter{id_}; }

 private:
  friend class RoutineScheduler;
  explicit Coroutine(uint64_t id) : id_(id) {}
  uint64_t id_ = 0;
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

// Waits for a condition. The awaiter owns its condition through a plain
// pointer (it stays trivially destructible) until the condition is met at
// once (freed in await_ready) or the routine waits (handed to the routine).
class WaitCondition {
 public:
  bool await_ready() const;
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}

 protected:
  template <class F>
  WaitCondition(F&& condition, bool negate) : negate_(negate) {
    static_assert(std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::decay_t<F>>,
                  "a condition that owns memory must be named before it is awaited (see Routine.h)");
    predicate_ = new std::function<bool()>(std::forward<F>(condition));
  }

 private:
  std::function<bool()>* predicate_;
  bool negate_;
};

struct WaitUntil : WaitCondition {
  template <class F>
  explicit WaitUntil(F&& condition) : WaitCondition(std::forward<F>(condition), false) {}
};

struct WaitWhile : WaitCondition {
  template <class F>
  explicit WaitWhile(F&& condition) : WaitCondition(std::forward<F>(condition), true) {}
};

static_assert(std::is_trivially_destructible_v<WaitUntil> && std::is_trivially_destructible_v<Coroutine>);
// With the shared counts in front it takes a 128-byte block, which starts on a cache line.
static_assert(sizeof(RoutineState) <= 112);

// Runs every started routine; owned by the world.
class RoutineScheduler {
 public:
  // Takes the routine, runs it to its first wait, and keeps it if it waits.
  // It belongs to the behaviour it is a member of, else to the starter.
  static Coroutine Start(Routine routine, Behaviour* starter);
  static void Stop(const Coroutine& c);
  // One pass at the end of a frame: resumes every routine whose wait is over,
  // touching only those: timed waits are kept in order of their end.
  static void Tick();
  static void Clear();
  static size_t Count();

 private:
  friend struct RoutineState;
  friend struct Routine::ChildAwaiter;
  friend class Coroutine;
  // Resumes a state (or its inline child chain) once; true when it has ended.
  static bool Advance(RoutineState& s);
  static void Resume(RoutineState& s);
  static std::shared_ptr<RoutineState> Find(uint64_t id);
  static std::shared_ptr<RoutineState> Adopt(Routine::Handle handle, Behaviour* owner);
  // Files a started routine under what its innermost wait waits for.
  static void Schedule(const std::shared_ptr<RoutineState>& s);
  // A started routine that has ended leaves at the end of the next pass.
  static void Leave(RoutineState& s);
};

}  // namespace engine
