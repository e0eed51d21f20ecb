/*
 * Runs coroutines and delayed calls on a stepped clock and checks in which frame and in what order
 * they go on. The routines append to a log or note the frame number when they resume; a test
 * starts them, moves the clock with Step or Advance, then compares what was noted. A frame lasts
 * 1/60 s of real time, and game time is that multiplied by the time scale.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/EngineFixtures.h"

using namespace engine;

namespace {

struct Sequencer : Behaviour {
  std::vector<std::string> log;
  bool flag = false;

  Routine GameWait(double s) {
    log.push_back("begin");
    co_await WaitForSeconds(s);
    // Time is logged as a count of sixtieths, rounded to the nearest so that floating-point error
    // cannot shift it: 0.5 s gives "game@30".
    log.push_back("game@" + std::to_string(static_cast<int>(Time::time() * 60 + 0.5)));
  }
  Routine RealWait(double s) {
    co_await WaitForSecondsRealtime(s);
    log.push_back("real@" + std::to_string(static_cast<int>(Time::unscaledTime() * 60 + 0.5)));
  }
  Routine Frames() {
    co_await NextFrame();
    log.push_back("f" + std::to_string(Time::frameCount()));
    co_await NextFrame();
    log.push_back("f" + std::to_string(Time::frameCount()));
  }
  Routine Until() {
    // The lambda holds the object, not a copy of the flag, so a change made while the routine
    // waits is seen.
    co_await WaitUntil([this] { return flag; });
    log.push_back("until");
  }
  Routine Child() {
    log.push_back("child-begin");
    co_await WaitForSeconds(0.1);
    log.push_back("child-end");
  }
  Routine Parent() {
    // The child runs up to its own first wait at once, and the parent goes on in the frame in
    // which the child ends.
    co_await Child();
    log.push_back("parent-after-child");
    co_await Child();
    log.push_back("parent-end");
  }
  // Has no end of its own, so when the ticks cease, something outside has stopped it.
  Routine Forever() {
    for (;;) {
      co_await NextFrame();
      log.push_back("tick");
    }
  }
};

class Routines : public ::testing::Test {
 protected:
  engine::testing::Harness h;
  // Must stay below the harness: members are initialised in order of declaration, and the object
  // is created in the world that the harness sets up.
  Sequencer* s = Object::Create("S")->AddComponent<Sequencer>();
};

}  // namespace

TEST_F(Routines, StartRunsSynchronouslyToTheFirstWait) {
  s->StartCoroutine(s->GameWait(0.5));
  // No frame has been stepped yet, so "begin" was logged inside StartCoroutine itself.
  EXPECT_EQ(s->log, (std::vector<std::string>{"begin"}));
  h.Advance(0.5);
  EXPECT_EQ(s->log.back(), "game@30");
}

TEST_F(Routines, GameTimeFreezesAtTimeScaleZeroWhileRealTimeGoesOn) {
  s->StartCoroutine(s->GameWait(0.25));
  s->StartCoroutine(s->RealWait(0.5));
  Time::SetTimeScale(0);
  h.Advance(1.0);
  EXPECT_EQ(s->log, (std::vector<std::string>{"begin", "real@30"}));
  Time::SetTimeScale(1);
  h.Advance(0.25);
  // The frozen second counted for nothing: the wait ends at 0.25 s of game time, which is frame 15
  // of that clock.
  EXPECT_EQ(s->log.back(), "game@15");
}

TEST_F(Routines, FramesConditionsAndChildren) {
  s->StartCoroutine(s->Frames());
  s->StartCoroutine(s->Until());
  h.Step(3);
  // Each NextFrame takes one frame. The third step adds nothing, as Frames has finished and the
  // flag is still false.
  EXPECT_EQ(s->log, (std::vector<std::string>{"f1", "f2"}));
  s->flag = true;
  h.Step();
  EXPECT_EQ(s->log.back(), "until");

  s->log.clear();
  Coroutine c = s->StartCoroutine(s->Parent());
  EXPECT_EQ(s->log, (std::vector<std::string>{"child-begin"}));
  h.Advance(0.1);
  // The second child begins in the very frame in which the first one ended, so no frame is lost
  // between them and the next 0.1 s completes it.
  EXPECT_EQ(s->log, (std::vector<std::string>{"child-begin", "child-end", "parent-after-child", "child-begin"}));
  h.Advance(0.1);
  EXPECT_EQ(s->log.back(), "parent-end");
  EXPECT_FALSE(c.running());
}

TEST_F(Routines, StopDeactivateAndDestroyEndSequences) {
  Coroutine a = s->StartCoroutine(s->Forever());
  h.Step(2);
  EXPECT_EQ(s->log.size(), 2u);
  s->StopCoroutine(a);
  h.Step(2);
  EXPECT_EQ(s->log.size(), 2u);
  EXPECT_FALSE(a.running());

  s->StartCoroutine(s->Forever());
  s->StartCoroutine(s->Parent());
  s->gameObject()->SetActive(false);
  // Activating the object again before the check shows that its sequences were ended, not paused.
  s->gameObject()->SetActive(true);
  s->log.clear();
  h.Advance(0.5);
  EXPECT_TRUE(s->log.empty()) << "deactivating stops every sequence of the object";

  // Starting one on an inactive object is refused.
  s->gameObject()->SetActive(false);
  // A refused start still returns a handle, and that handle reports not running.
  EXPECT_FALSE(s->StartCoroutine(s->Forever()).running());
  s->gameObject()->SetActive(true);

  Coroutine b = s->StartCoroutine(s->Forever());
  Object::Destroy(s->gameObject());
  h.Step(3);
  EXPECT_FALSE(b.running());
  // Covers all the routines started above, however each of them ended.
  EXPECT_EQ(RoutineScheduler::Count(), 0u);
}

TEST_F(Routines, DelayedCallsIgnoreTheTimeScaleUnlessAsked) {
  std::vector<std::string> calls;
  Tween::DelayedCall(nullptr, 0.5f, [&] { calls.push_back("real"); });
  // The last argument picks the clock: left out, the delay runs on real time; false puts it on
  // game time.
  Tween::DelayedCall(
      nullptr, 0.5f, [&] { calls.push_back("game"); }, false);
  Time::SetTimeScale(0);
  h.Advance(0.6);
  EXPECT_EQ(calls, (std::vector<std::string>{"real"}));
  Time::SetTimeScale(1);
  h.Advance(0.6);
  // None of the game delay had passed while the scale was zero, so it needs its full 0.5 s now.
  // The real one must not fire a second time.
  EXPECT_EQ(calls, (std::vector<std::string>{"real", "game"}));
}

// Whatever each waits on, the routines whose waits end in the same frame go
// on in the order they were started, not in the order of their ends; and a
// routine goes on at most once a frame.
TEST_F(Routines, ThoseDueInOneFrameGoOnInTheOrderTheyStarted) {
  struct Named : Behaviour {
    std::vector<std::string>* heard = nullptr;
    bool* flag = nullptr;
    Routine Wait(std::string name, double s) {
      co_await WaitForSeconds(s);
      heard->push_back(name);
      // A wait of zero still costs one frame, so the second entry falls in the frame after the
      // first.
      co_await WaitForSeconds(0);
      heard->push_back(name + " again");
    }
    Routine Until(std::string name) {
      co_await WaitUntil([this] { return *flag; });
      heard->push_back(name);
    }
    Routine Inner(double s) { co_await WaitForSeconds(s); }
    Routine Nested(std::string name, double s) {
      co_await Inner(s);
      heard->push_back(name);
    }
  };
  std::vector<std::string> heard;
  bool flag = false;
  auto* n = Object::Create("N")->AddComponent<Named>();
  n->heard = &heard;
  n->flag = &flag;
  n->StartCoroutine(n->Wait("ends at 0.5", 0.5));
  h.Step(3);  // 0.05 s
  // Started at 0.05 s, so it ends at 0.495 s, between frame 29 at 0.483 s and frame 30 at 0.5 s.
  // It is therefore due in frame 30 together with the first routine, though its end comes earlier.
  n->StartCoroutine(n->Nested("ends at 0.495", 0.445));
  n->StartCoroutine(n->Until("condition"));
  n->StartCoroutine(n->Wait("ends at 0.49", 0.44));
  h.Step(26);  // frame 29, 0.483 s
  EXPECT_TRUE(heard.empty());
  flag = true;
  h.Step();  // frame 30, 0.5 s
  EXPECT_EQ(heard, (std::vector<std::string>{"ends at 0.5", "ends at 0.495", "condition", "ends at 0.49"}));
  h.Step();
  // The two Wait routines alone have a second part, which makes four entries plus two.
  EXPECT_EQ(heard.size(), 6u);
  EXPECT_EQ(heard[4], "ends at 0.5 again");
  EXPECT_EQ(heard[5], "ends at 0.49 again");
}

// Timed waits are filed by when they end; short and long ones, ones past a
// minute, and time that leaps many seconds a frame must all end on the first
// frame at or after their end, never before, never later.
TEST_F(Routines, TimedWaitsEndOnTheFirstFrameAtOrAfterTheirEnd) {
  struct Timer : Behaviour {
    std::vector<int64_t> endedAt;
    Routine Wait(size_t i, double s) {
      co_await WaitForSeconds(s);
      endedAt[i] = Time::frameCount();
    }
  };
  struct Case {
    float timeScale;
    // Must be in ascending order, because the checking loop moves the clock forward and looks at
    // each wait when its frame arrives.
    std::vector<double> seconds;
  };
  const std::vector<Case> cases = {
      {1, {0, 0.01, 1.0 / 60, 0.5, 16.9, 17.1, 34.2, 70}}, {1000, {0, 5, 16.6, 16.7, 40, 400}},  // 16.7 s a frame
  };
  for (const Case& c : cases) {
    Time::SetTimeScale(c.timeScale);
    auto* t = Object::Create("T")->AddComponent<Timer>();
    // -1 marks a wait that has not ended. The slots must exist before the start, as the routines
    // write to them by index.
    t->endedAt.assign(c.seconds.size(), -1);
    const int64_t start = Time::frameCount();
    const double startTime = Time::time();
    for (size_t i = 0; i < c.seconds.size(); ++i) t->StartCoroutine(t->Wait(i, c.seconds[i]));
    const double perFrame = c.timeScale / 60.0;
    for (size_t i = 0; i < c.seconds.size(); ++i) {
      // The expected frame is the duration over the frame length, rounded up, and at least one
      // because a zero wait ends on the next frame. At scale 1000, 16.6 s takes one frame of 16.67
      // s and 16.7 s takes two. The small subtraction keeps a wait of exactly 1/60 s from being
      // rounded up to two frames.
      const auto frames = std::max<int64_t>(1, static_cast<int64_t>(std::ceil(c.seconds[i] / perFrame - 1e-6)));
      while (Time::frameCount() < start + frames) {
        EXPECT_EQ(t->endedAt[i], -1) << c.seconds[i] << " s at scale " << c.timeScale << ": early";
        h.Step();
      }
      EXPECT_EQ(t->endedAt[i], start + frames)
          << c.seconds[i] << " s at scale " << c.timeScale << " from " << startTime << " s";
    }
  }
}
