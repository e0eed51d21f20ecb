// Everything that runs later belongs to an object or behaviour and ends with
// it: routines, awaited routines, conditions, tweens and their steps, delayed
// calls, listeners and scene-load completions. The behaviours below keep a
// register of the live ones, so a test can see whether code ran on (or a
// destructor reached) an owner that was already freed.
#include <gtest/gtest.h>

#include <algorithm>
#include <concepts>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/Event.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/EngineFixtures.h"

using namespace engine;

namespace {

// Holds addresses for lookup only and never follows them, so a test may ask about an owner that is
// already gone.
std::set<const void*>& Live() {
  static std::set<const void*> live;
  return live;
}

std::vector<std::string>& Notes() {
  static std::vector<std::string> notes;
  return notes;
}

std::string State(const void* owner) { return Live().count(owner) ? "alive" : "freed"; }

// Notes, when it goes, whether its owner is still there.
struct Guard {
  // A constructor of its own, so that make_shared builds one with clang too (which
  // has no parenthesised initialisation of aggregates before clang 16).
  Guard(const void* of, std::string note, int* count = nullptr)
      : owner(of), what(std::move(note)), ownersCount(count) {}
  // A copy would write a second note when destroyed, and the tests count the notes.
  Guard(const Guard&) = delete;
  Guard& operator=(const Guard&) = delete;
  const void* owner;
  std::string what;
  // The destructor writes through this pointer into the owner, so a Guard given one must be
  // destroyed before its owner is.
  int* ownersCount = nullptr;  // a member of the owner
  ~Guard() {
    Notes().push_back(what + " " + State(owner));
    if (ownersCount) ++*ownersCount;
  }
};

// Registers itself on construction and leaves the register in its destructor body, which runs
// before its members and base class are destroyed. Anything released as late as that would
// therefore note "freed", so "alive" proves an earlier release.
struct Tracked : Behaviour {
  int touched = 0;
  Event<> fired;
  Tracked() { Live().insert(this); }
  ~Tracked() override { Live().erase(this); }

  // The guard lives in the coroutine frame and its note is written when that frame ends. The
  // ten-second wait gives a test time to end the frame from outside.
  Routine HoldsAGuard() {
    Guard guard{this, "guard", &touched};
    co_await WaitForSeconds(10);
    ++touched;
  }
  Routine Step() {
    co_await WaitForSeconds(10);
    Notes().push_back("step on " + State(this));
  }
  // Awaits the other's routine directly, without starting it on the other, so that step runs as
  // part of this object's own coroutine.
  Routine AwaitsInline(Tracked* other) {
    co_await other->Step();
    Notes().push_back("awaiter went on");
  }
  // Starts the step as a coroutine of the other object and waits on its handle, so the two frames
  // have different owners.
  Routine AwaitsHandle(Tracked* other) {
    co_await other->StartCoroutine(other->Step());
    Notes().push_back("awaiter went on");
  }
  // Has no end of its own and stops only when ended from outside. It waits before the first note,
  // so starting it writes nothing.
  Routine EveryFrame() {
    for (;;) {
      co_await NextFrame();
      Notes().push_back("tick on " + State(this));
    }
  }
};

// Destroys its victim from Update, earlier in the frame than routines run.
struct Destroyer : Behaviour {
  // Reads null once the victim is marked, which keeps later updates from destroying it twice.
  Ref<Object> victim;
  void Update() override {
    if (victim) Object::Destroy(victim.get());
  }
};

class Owners : public ::testing::Test {
 protected:
  // The notes are static and would otherwise carry over from the test before.
  void SetUp() override { Notes().clear(); }
  Tracked* Make(const char* name) { return Object::Create(name)->AddComponent<Tracked>(); }
  enginetest::AssetsHarness h;
};

}  // namespace

TEST_F(Owners, DestroyingTheOwnerEndsItsRoutineFramesWhileItIsWhole) {
  Tracked* a = Make("A");
  a->StartCoroutine(a->HoldsAGuard());
  // One second into the ten-second wait the routine is still suspended, so only the owner's
  // destruction can end its frame.
  h.Advance(1);
  Object::Destroy(a->gameObject());
  h.Step(2);
  EXPECT_EQ(Notes(), (std::vector<std::string>{"guard alive"}));
  EXPECT_EQ(RoutineScheduler::Count(), 0u);
}

TEST_F(Owners, AnAwaiterOfADeadBehavioursRoutineStaysSuspended) {
  struct Case {
    const char* name;
    bool viaHandle;
  } cases[] = {{"inline", false}, {"started on the other", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Notes().clear();
    Tracked* a = Make("A");
    Tracked* b = Make("B");
    // In both cases the step needs B alive: inline it runs in A's frame but works on B, and
    // through the handle it belongs to B.
    Coroutine waiting = a->StartCoroutine(c.viaHandle ? a->AwaitsHandle(b) : a->AwaitsInline(b));
    h.Advance(1);
    Object::Destroy(b->gameObject());
    // Twelve seconds take the clock past the end of the ten-second wait, so silence means the step
    // was dropped and not merely late.
    h.Advance(12);
    EXPECT_EQ(Notes(), std::vector<std::string>{}) << "neither the dead step nor the awaiter runs";
    // The awaiter is neither resumed nor ended when B dies. Its handle goes on reporting it as
    // running until its own owner stops it.
    EXPECT_TRUE(waiting.running());
    a->StopCoroutine(waiting);
    h.Step();
    EXPECT_FALSE(waiting.running());
    Object::Destroy(a->gameObject());
    h.Step();
  }
}

TEST_F(Owners, AnAwaiterThatDiesEndsTheStepItRunsInline) {
  Tracked* a = Make("A");
  Tracked* b = Make("B");
  // The step belongs to A's coroutine although it works on B, so destroying A must end it while B
  // lives on.
  a->StartCoroutine(a->AwaitsInline(b));
  Object::Destroy(a->gameObject());
  h.Advance(11);
  EXPECT_EQ(Notes(), std::vector<std::string>{});
  EXPECT_EQ(RoutineScheduler::Count(), 0u);
  // B is unharmed: the same step, now started on B itself, runs to its end after eleven seconds.
  b->StartCoroutine(b->Step());
  h.Advance(11);
  EXPECT_EQ(Notes(), (std::vector<std::string>{"step on alive"}));
}

TEST_F(Owners, ARoutineNeverResumesOnAnObjectDestroyedEarlierInTheFrame) {
  Tracked* victim = Make("Victim");
  victim->StartCoroutine(victim->EveryFrame());
  h.Step();
  ASSERT_EQ(Notes().size(), 1u);
  Object::Create("Destroyer")->AddComponent<Destroyer>()->victim = victim->gameObject();
  // In the first of these frames the destroyer marks the victim in Update, before routines are
  // resumed. The one note from the earlier frame therefore stays the only one.
  h.Step(3);
  EXPECT_EQ(Notes(), (std::vector<std::string>{"tick on alive"}));
}

namespace {
// Its conditions capture a string, so each holds memory that has to be released when the wait
// ends, by whichever way it ends.
struct Waits : Behaviour {
  std::vector<std::string> log;
  bool met = false;
  Routine OwningConditions() {
    // Sixty-four characters exceed the inline buffer of the common standard libraries, so each
    // captured copy allocates.
    std::string name(64, 'x');
    // They own memory, so they are named before they are awaited.
    auto ready = [name, this] { return met && !name.empty(); };
    co_await WaitUntil(ready);
    log.push_back("until");
    auto busy = [name, this] { return !met || name.empty(); };
    co_await WaitWhile(busy);
    log.push_back("while");
  }
};
}  // namespace

TEST_F(Owners, ConditionsThatOwnMemoryAreFreedOnceMetAtOnceLaterOrNever) {
  auto* w = Object::Create("W")->AddComponent<Waits>();
  // With met already true both waits pass inside StartCoroutine, and the log is complete before
  // any frame has run.
  w->met = true;
  w->StartCoroutine(w->OwningConditions());
  EXPECT_EQ(w->log, (std::vector<std::string>{"until", "while"})) << "met at once";

  w->log.clear();
  w->met = false;
  w->StartCoroutine(w->OwningConditions());
  h.Step(2);
  EXPECT_TRUE(w->log.empty());
  w->met = true;
  // One frame is enough for both waits: once the first is met, the routine reaches the second and
  // finds it met as well.
  h.Step();
  EXPECT_EQ(w->log, (std::vector<std::string>{"until", "while"})) << "met later";

  w->log.clear();
  w->met = false;
  Coroutine never = w->StartCoroutine(w->OwningConditions());
  h.Step(2);
  w->StopCoroutine(never);  // the waiting condition goes with the frame
  h.Step();
  EXPECT_FALSE(never.running());
  EXPECT_TRUE(w->log.empty());
}

TEST_F(Owners, TweenIdsReachTheStepsOfSequences) {
  Object* o = Object::Create("Station");
  // Scales up for 0.1 s and back for 0.1 s. The key is set on both steps and not on the sequence
  // itself.
  auto pulse = [&](const std::string& key) {
    return Tween::Sequence()
        .Append(Tween::Scale(o, Vec3(1.05f, 1.05f, 1), 0.1f).SetEase(Ease::OutQuint).SetId(key))
        .Append(Tween::Scale(o, Vec3(1, 1, 1), 0.1f).SetEase(Ease::InQuint).SetId(key));
  };

  // Two steps of one pulse share the key without replacing each other.
  pulse("Machine1");
  float peak = 0;
  // Fifteen frames of a sixtieth make 0.25 s, beyond the 0.2 s pulse. Had the second step replaced
  // the first for sharing its key, the peak of 1.05 would not appear.
  for (int i = 0; i < 15; ++i) {
    h.Step();
    peak = std::max(peak, o->localScale().x);
  }
  EXPECT_NEAR(peak, 1.05f, 1e-3f);
  EXPECT_NEAR(o->localScale().x, 1.0f, 1e-4f);

  // Kill finds the running step.
  pulse("Machine2");
  h.Step(3);
  EXPECT_TRUE(Tween::IsTweening("Machine2"));
  // Three frames are 0.05 s, so the first step is half done. The count of 2 also takes in the
  // second step, which has not begun.
  EXPECT_EQ(Tween::Kill("Machine2"), 2);
  const float stoppedAt = o->localScale().x;
  h.Advance(0.5);
  EXPECT_FLOAT_EQ(o->localScale().x, stoppedAt);

  // A new tween of the same kind and key replaces the step.
  pulse("Machine3");
  h.Step(3);
  // Started in the middle of the pulse's first step. After another 0.5 s the scale must rest at 2;
  // a surviving second step would have pulled it back to 1.
  Tween::Scale(o, 2.0f, 0.2f).SetId("Machine3");
  h.Advance(0.5);
  EXPECT_FLOAT_EQ(o->localScale().x, 2.0f);
}

namespace {
// True for a type on which shared_from_this can be called. The static_assert in the test below
// requires it to be false for Object and Behaviour, so code can't get an owning pointer that way
// and keep one alive.
template <class T>
concept HandsOutStrongPointers = requires(T* t) {
  t->shared_from_this();
};
}  // namespace

TEST_F(Owners, ARefReadsNullOnceItsTargetIsMarked) {
  static_assert(!HandsOutStrongPointers<Object> && !HandsOutStrongPointers<Behaviour>);
  Tracked* a = Make("A");
  Tracked* b = Make("B");
  Ref<Object> objectRef = a->gameObject();
  Ref<Tracked> componentRef = a;
  Ref<Tracked> removed = b;
  // No frame runs between the two Destroy calls and the checks, so the refs must turn null at the
  // mark and not at the later release.
  Object::Destroy(a->gameObject());
  Object::Destroy(b);
  EXPECT_FALSE(objectRef);
  EXPECT_FALSE(componentRef);
  EXPECT_FALSE(removed);
  EXPECT_NE(h.Find("B"), nullptr) << "only the component goes";
}

TEST_F(Owners, CallbacksEndWithTheirOwner) {
  Tracked* emitter = Make("Emitter");
  Tracked* owner = Make("Owner");
  // Each callback captures a guard of its own. Copies of the callback share it, so the note is
  // written once, when the last copy is gone.
  auto guard = [&](const char* what) { return std::make_shared<Guard>(owner, what); };
  int calls = 0;
  // Writes into the owner itself, so a late call would touch freed memory besides raising the
  // count.
  auto touch = [owner, &calls] {
    ++owner->touched;
    ++calls;
  };
  emitter->fired.AddListener(owner, [touch, g = guard("listener")] { touch(); });
  Tween::DelayedCall(owner, 0.5f, [touch, g = guard("delayed call")] { touch(); });
  Tween::Value(owner, 0, 1, 0.5f, [touch, g = guard("value")](float) { touch(); });
  Tween::Move(owner->gameObject(), {1, 0, 0}, 0.5f).OnComplete([touch, g = guard("on complete")] { touch(); });
  Tween::Sequence()
      .Append(Tween::Move(owner->gameObject(), {2, 0, 0}, 0.5f))
      .AppendCallback([touch, g = guard("step")] { touch(); });
  h.Step();
  emitter->fired.Invoke();
  // After one frame the timed callbacks, due at 0.5 s, have not fired yet.
  ASSERT_EQ(calls, 2);  // the listener and the value tween

  calls = 0;
  Object::Destroy(owner->gameObject());
  // Invoked between the mark and the end of the frame, while the owner still exists in memory.
  emitter->fired.Invoke();
  EXPECT_EQ(calls, 0) << "a marked owner gets no more calls";
  h.Step();
  std::vector<std::string> notes = Notes();
  // The order in which the callbacks are released is no part of this test, so the notes are sorted
  // before the comparison.
  std::sort(notes.begin(), notes.end());
  EXPECT_EQ(notes, (std::vector<std::string>{"delayed call alive", "listener alive", "on complete alive", "step alive",
                                             "value alive"}));
  emitter->fired.Invoke();
  h.Advance(1);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(emitter->fired.listenerCount(), 0u);
}

TEST_F(Owners, ASceneLoadsCompletionEndsWithItsOwner) {
  h.Write("Scenes/First.json", R"({"objects": [{"name": "Loader"}]})");
  h.Write("Scenes/Second.json", R"({"objects": [{"name": "Level"}]})");
  ASSERT_TRUE(h.LoadScene("First"));
  Tracked* loader = h.Find("Loader")->AddComponent<Tracked>();
  Tracked* keeper = Make("Keeper");
  // Keeps this object across the scene change. The loader belongs to the first scene and goes with
  // it, before the load reports completion.
  Object::DontDestroyOnLoad(keeper->gameObject());
  auto op = SceneManager::LoadSceneAsync("Second");
  op->completed.AddListener(loader, [loader, g = std::make_shared<Guard>(loader, "loader")] {
    Notes().push_back("loader heard on " + State(loader));
  });
  op->completed.AddListener(keeper, [keeper] { Notes().push_back("keeper heard on " + State(keeper)); });
  h.Step(5);
  ASSERT_TRUE(op->isDone());
  // The loader's listener is released without being called, while its owner is still registered;
  // the keeper's listener is called.
  EXPECT_EQ(Notes(), (std::vector<std::string>{"loader alive", "keeper heard on alive"}));
}

// Lists long enough to outgrow the small blocks they start in.
TEST_F(Owners, AnOwnerOfHundredsOfTweensAndRoutinesEndsThemAll) {
  Tracked* owner = Make("Busy");
  int calls = 0;
  // Each round starts a move, a delayed call and a routine, so the one owner ends up with 900
  // things to end.
  for (int i = 0; i < 300; ++i) {
    Tween::Move(owner->gameObject(), {static_cast<float>(i), 0, 0}, 1).OnComplete([&calls] { ++calls; });
    Tween::DelayedCall(owner, 1, [&calls] { ++calls; });
    owner->StartCoroutine(owner->HoldsAGuard());
  }
  h.Step();
  EXPECT_EQ(calls, 0);
  Object::Destroy(owner->gameObject());
  h.Step();
  // Goes past both the 1 s tweens and the 10 s waits, so anything left over would have fired by
  // now.
  h.Advance(12);
  EXPECT_EQ(calls, 0) << "nothing the owner started outlives it";
  EXPECT_EQ(Notes(), std::vector<std::string>(300, "guard alive"));
}
