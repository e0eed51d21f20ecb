/*
 * Drives whole engine frames and checks what runs in them, in what order and on which thread.
 * Behaviours, animators and added phases note their turns in one shared list, which the tests
 * compare with the expected sequence. Further tests restart the engine to see that nothing of one
 * run reaches the next. The last group posts work from other threads and follows it to the
 * main-thread phase of a later frame.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/Engine.h"
#include "engine/EngineFixtures.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/input/Pointer.h"
#include "support/Harness.h"

using namespace engine;

namespace {

// One list for the whole process, so entries outlive a test and a restart until someone clears
// them.
std::vector<std::string>& Order() {
  static std::vector<std::string> o;
  return o;
}

// Notes its update and, from a routine, where the routines run.
class Marker : public Behaviour {
 public:
  TV_BEHAVIOUR(Marker, Behaviour)
  void Start() override { StartCoroutine(Loop()); }
  void Update() override { Order().push_back("update"); }
  void LateUpdate() override { Order().push_back("late update"); }
  // The first pass runs as soon as Start starts the routine, and each later pass in the routines
  // phase. That is why "routine" comes before "update" in the first frame and after it in the
  // next.
  Routine Loop() {
    for (;;) {
      Order().push_back("routine");
      co_await NextFrame();
    }
  }
};

// An animator whose one-frame state ends every frame, saying so under a name.
Animator* Blinker(const std::string& name, Object* parent = nullptr) {
  Object* o = Object::Create(name, parent);
  auto* a = o->AddComponent<Animator>();
  a->states = {{"Blink", 0.01f, false, "Blink", 1}};
  // The listener copies the name, because the parameter is a reference that may be gone when the
  // state ends.
  a->onStateEnd.AddListener(o, [name](const std::string&) { Order().push_back("animator " + name); });
  return a;
}

class Frame : public ::testing::Test {
 protected:
  // The body runs after the harness is built, so each test begins with an empty list whatever was
  // noted before.
  Frame() { Order().clear(); }
  engine::testing::Harness h;
};

TEST_F(Frame, RunsItsNamedPhasesInOrder) {
  // The whole list is compared, so adding, renaming or moving a core phase means changing it here
  // too.
  const std::vector<std::string> expected = {
      "time",      "main thread", "pointer",  "layout",     "input",       "taps",        "hooks",
      "start",     "update",      "routines", "tweens",     "late update", "animators",   "skeletons",
      "particles", "video",       "audio",    "post hooks", "destroy",     "scene loads", "prefs"};
  EXPECT_EQ(Engine::PhaseNames(), expected);
}

TEST_F(Frame, APhaseJoinsAtItsPlaceAndLastsOneRun) {
  Object::Create("M")->AddComponent<Marker>();
  // Phases are sorted by number, and 50 past kUpdate falls between the update and routines phases.
  Engine::AddPhase("probe", phase::kUpdate + 50, [](double) {
    Order().push_back("probe");
    // Added during a frame: it first runs in the next one.
    Engine::AddPhase("late probe", phase::kAnimators + 50, [](double) { Order().push_back("late probe"); });
  });
  h.Step(2);
  // "late probe" is missing from frame 1 although it was added there, and shows once in frame 2.
  // The one that frame 2 adds would have its turn in frame 3.
  EXPECT_EQ(Order(), (std::vector<std::string>{"routine", "update", "probe", "late update",  // frame 1
                                               "update", "probe", "routine", "late update", "late probe"}));
  h.Restart();
  Order().clear();
  Object::Create("M")->AddComponent<Marker>();
  h.Step(2);
  // The harness and the process are the same as before, so only the restart can have removed the
  // added phase.
  EXPECT_EQ(std::count(Order().begin(), Order().end(), "probe"), 0) << "a new run starts with the core phases";
}

TEST_F(Frame, AnimatorsTickInTheTreesOrderAndNeverOutsideAScene) {
  Object* parent = Object::Create("P");
  Blinker("late");
  Blinker("child", parent);
  // Created last but moved to the front of the roots, so that order of creation and order in the
  // tree differ.
  Blinker("first")->gameObject()->SetAsFirstSibling();
  Animator* hidden = Blinker("hidden", parent);
  hidden->gameObject()->SetActive(false);
  // A prototype kept outside every scene, as templates keep theirs.
  auto prototype = Object::CopyDetached({Blinker("proto")->gameObject()});
  // Only the original in the scene goes away; the detached copy lives on in prototype.
  Object::Destroy(Object::FindByPath("proto"));
  h.Step(2);  // the one with the copy gone
  Order().clear();
  h.Step();
  // The walk goes down into P before its next sibling, so "child" comes before "late" though it
  // was made after it. "hidden" is inactive and is skipped.
  EXPECT_EQ(Order(), (std::vector<std::string>{"animator first", "animator child", "animator late"}));
  ASSERT_EQ(prototype.size(), 1u);
  EXPECT_EQ(prototype[0]->GetComponent<Animator>()->normalizedTime(), 0) << "the prototype's time stood still";
}

// What one run leaves behind must not reach the next.
struct Leftover {
  const char* name;
  std::function<void()> leave;  // in the first run
  std::function<void()> check;  // at the start of the second, before its first frame
};

// Joins the Frame fixture with a parameter, so each Leftover runs as a test of its own with a new
// harness.
class Leftovers : public Frame, public ::testing::WithParamInterface<Leftover> {};

// The check makes its own frames, because some leftovers would only show once the second run
// steps.
TEST_P(Leftovers, AreGoneAfterARestart) {
  GetParam().leave();
  h.Restart();
  GetParam().check();
}

// The last argument names each test after its case, so a failure reads as
// Restart/Leftovers.AreGoneAfterARestart/HeldPointer. The names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Restart, Leftovers,
                         ::testing::Values(Leftover{"ScriptedPointer",
                                                    [] {
                                                      // No frame follows, so the tap is still waiting when
                                                      // the engine restarts.
                                                      Pointer::Tap(Vec2{10, 10});
                                                    },
                                                    [] {
                                                      EXPECT_TRUE(Pointer::idle());
                                                      Engine::Step();
                                                      EXPECT_FALSE(Input::GetMouseButtonDown());
                                                    }},
                                           Leftover{"HeldPointer",
                                                    [] {
                                                      // The frame takes in the press and no release
                                                      // follows, so the button is still down at the
                                                      // restart.
                                                      Input::PointerDown({5, 5});
                                                      Engine::Step();
                                                    },
                                                    [] {
                                                      Engine::Step();
                                                      EXPECT_FALSE(Input::GetMouseButton());
                                                    }},
                                           Leftover{"MainThreadPosts",
                                                    [] {
                                                      // An owner of this run that is gone by the next; the post waits
                                                      // undrained.
                                                      Object* o = Object::Create("Owner");
                                                      PostToMainThread(o, [] { Order().push_back("ran"); });
                                                    },
                                                    [] {
                                                      Engine::Step();
                                                      // Order is not cleared by the restart, so a callback
                                                      // run either during it or in this frame would show
                                                      // here.
                                                      EXPECT_TRUE(Order().empty());
                                                      EXPECT_EQ(main_thread::pendingCount(), 0u);
                                                    }},
                                           Leftover{"AnimatorsOfTheLastFrame",
                                                    [] {
                                                      Blinker("old");
                                                      Engine::Step();
                                                    },
                                                    [] {
                                                      // The next run's first frame must not walk the old run's
                                                      // animators.
                                                      Order().clear();
                                                      Blinker("new");
                                                      Engine::Step();
                                                      EXPECT_EQ(Order(), (std::vector<std::string>{"animator new"}));
                                                    }},
                                           Leftover{"LogLines", [] { Log::Info("from the first run"); },
                                                    [] { EXPECT_FALSE(Log::Contains("from the first run")); }}),
                         [](const auto& info) { return std::string(info.param.name); });

class MainThreadQueue : public Frame {};

TEST_F(MainThreadQueue, RunsWhatAWorkerPostedInTheNextFrameOnTheMainThread) {
  Object* owner = Object::Create("Owner");
  // Counts callbacks, and is atomic so that the count would hold even if they ran on the worker.
  std::atomic<int> ran{0};
  std::thread::id ranOn;
  std::thread worker([&] {
    for (int i = 0; i < 100; ++i)
      PostToMainThread(owner, [&] {
        ++ran;
        ranOn = std::this_thread::get_id();
      });
  });
  worker.join();
  // The join means that all 100 posts have been made, and no frame has run since to drain them.
  EXPECT_EQ(ran, 0) << "nothing runs on the worker";
  h.Step();
  EXPECT_EQ(ran, 100);
  EXPECT_EQ(ranOn, std::this_thread::get_id());
  EXPECT_TRUE(IsMainThread());
}

// Filled only by posted callbacks, which run on the main thread, so it needs no lock.
std::vector<std::string>& Uploaded() {
  static std::vector<std::string> u;
  return u;
}

// Hands work to a worker in its first update; the worker's completion is
// posted for this object, and the object may be destroyed in the same frame.
class Uploader : public Behaviour {
 public:
  TV_BEHAVIOUR(Uploader, Behaviour)
  bool leaves = false;
  // Keeps later updates from posting again, so each object adds its name at most once.
  bool sent = false;
  void Update() override {
    if (sent) return;
    sent = true;
    Object* self = gameObject();
    const std::string name = self->name();
    // The callback takes a copy of the name and not the object, so it reads nothing from its owner
    // when it runs. The pointer is passed on only to say whose post it is.
    std::thread worker([self, name] { PostToMainThread(self, [name] { Uploaded().push_back(name); }); });
    // Waiting here fixes the order: the post is queued before the object is destroyed and before
    // the frame ends.
    worker.join();
    if (leaves) Object::Destroy(self);
  }
};

TEST_F(MainThreadQueue, DropsWhatBelongsToAnObjectDestroyedBeforeTheDrain) {
  Uploaded().clear();
  Object::Create("Stays")->AddComponent<Uploader>();
  Object::Create("Leaves")->AddComponent<Uploader>()->leaves = true;
  // The main-thread phase comes before update, so both posts miss this frame's drain. "Leaves" is
  // destroyed at the end of the frame, before the next drain could run its callback.
  h.Step();
  EXPECT_TRUE(Uploaded().empty()) << "posted after this frame's drain";
  // New objects may take the gone one's memory: none is taken for its owner.
  for (int i = 0; i < 50; ++i) Object::Create("New" + std::to_string(i));
  h.Step(2);
  EXPECT_EQ(Uploaded(), (std::vector<std::string>{"Stays"}));
  EXPECT_EQ(main_thread::pendingCount(), 0u);

  // An owner already gone when the worker posts is refused at once.
  engine::Log::ClearLines();
  Object* gone = Object::Create("Gone");
  Object::Destroy(gone);
  // Runs the destroy phase, so the owner is gone before the worker posts for it.
  h.Step();
  std::thread late([gone] { PostToMainThread(gone, [] { Uploaded().push_back("Gone"); }); });
  late.join();
  EXPECT_EQ(main_thread::pendingCount(), 0u);
  EXPECT_TRUE(engine::Log::Contains("owner is already gone"));
}

TEST_F(MainThreadQueue, PostsFromManyThreadsDuringFramesAllArriveOnceInOrderPerThread) {
  Object* owner = Object::Create("Owner");
  std::vector<std::vector<int>> got(4);
  // Holds the workers back until all four exist, so that their posts overlap with each other and
  // with the frames.
  std::atomic<bool> go{false};
  std::vector<std::thread> workers;
  for (int t = 0; t < 4; ++t)
    workers.emplace_back([&, t] {
      while (!go) std::this_thread::yield();
      // Each thread has its own list, and the callbacks that fill the lists run one after another
      // on the main thread, so they need no lock.
      for (int i = 0; i < 500; ++i) PostToMainThread(owner, [&got, t, i] { got[t].push_back(i); });
    });
  go = true;
  for (int f = 0; f < 20; ++f) h.Step();
  for (auto& w : workers) w.join();
  // Posts made after the last of the 20 frames are still queued, and this frame, run once all
  // workers have ended, collects them.
  h.Step();
  std::vector<int> all(500);
  for (int i = 0; i < 500; ++i) all[i] = i;
  // Comparing with 0 to 499 in order catches a lost, doubled or swapped post alike. Nothing is
  // said about the order between threads.
  for (int t = 0; t < 4; ++t) EXPECT_EQ(got[t], all) << "thread " << t;
}

TEST_F(MainThreadQueue, APostMadeWhileDrainingWaitsForTheNextFrame) {
  Object* owner = Object::Create("Owner");
  int runs = 0;
  // The callback posts itself again each time it runs. A drain that went on until the queue was
  // empty would never end, whereas one that leaves new posts for later gives one run per frame, 3
  // in all.
  std::function<void()> again = [&] {
    ++runs;
    PostToMainThread(owner, again);
  };
  PostToMainThread(owner, again);
  h.Step(3);
  EXPECT_EQ(runs, 3);
}

}  // namespace
