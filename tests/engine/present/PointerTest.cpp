#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Pointer.h"
#include "engine/present/PresentFixtures.h"

using namespace presenttest;

namespace {

// What the game saw of the pointer, one line a frame in which something was
// down or changed: "frame:down@x,y", "frame:held@x,y", "frame:up@x,y".
class PointerProbe : public Behaviour {
 public:
  TV_BEHAVIOUR(PointerProbe, Behaviour)
  std::vector<std::string> seen;
  void Update() override {
    const char* what = Input::GetMouseButtonDown() ? "down"
                       : Input::GetMouseButtonUp() ? "up"
                       : Input::GetMouseButton()   ? "held"
                                                   : nullptr;
    if (!what) return;
    const Vec2 p = Input::mousePosition();
    seen.push_back(std::to_string(Time::frameCount()) + ":" + what + "@" + std::to_string(static_cast<int>(p.x)) + "," +
                   std::to_string(static_cast<int>(p.y)));
  }
};

// A scripted player as game code would write one: it queues its moves and
// lets the frames play them.
class TapsOnStart : public Behaviour {
 public:
  TV_BEHAVIOUR(TapsOnStart, Behaviour)
  Ref<Object> target;
  void Start() override { Pointer::Tap(target.get()); }
};

class ScriptedPointer : public PresentTest {
 protected:
  PointerProbe* probe = Object::Create("Probe")->AddComponent<PointerProbe>();
  void RunUntilIdle() {
    for (int i = 0; i < 200 && !Pointer::idle(); ++i) h.Step();
    ASSERT_TRUE(Pointer::idle());
  }
};

TEST_F(ScriptedPointer, PressHoldDragAndReleaseSpreadOverFramesAndReachTapAreas) {
  Object* a = Area("A", {-2, 0, 0});
  Area("B", {2, 0, 0});
  const Vec2 at = ScreenOf({-2, 0}), to = ScreenOf({2, 0});  // (496, 360) and (784, 360)
  ASSERT_EQ(Pointer::ScreenPositionOf(a), at);
  Pointer::Press(a);
  Pointer::HoldFrames(2);
  Pointer::DragTo(to, 4);
  Pointer::Release();
  EXPECT_TRUE(Heard().empty()) << "queued actions wait for the frames";
  RunUntilIdle();
  EXPECT_EQ(probe->seen,
            (std::vector<std::string>{"1:down@496,360", "2:held@496,360", "3:held@496,360", "4:held@568,360",
                                      "5:held@640,360", "6:held@712,360", "7:held@784,360", "8:up@784,360"}));
  // The press selected A; lifting the finger over B ends A's press, not B's.
  EXPECT_EQ(Heard(), (std::vector<std::string>{"A:select", "A:up"}));
}

TEST_F(ScriptedPointer, AHoldLastsItsRealTimeOverIrregularFrames) {
  Pointer::Press(Vec2{100, 100});
  Pointer::Hold(0.5);
  Pointer::Release();
  h.Step();  // the press
  int frames = 0;
  const double deltas[] = {0.1, 0.25, 0.05, 0.3, 0.2};
  for (double d : deltas) {
    h.StepDelta(d);
    ++frames;
    if (Input::GetMouseButtonUp()) break;
  }
  // 0.1 + 0.25 + 0.05 + 0.3 passes half a second: the release is the frame after.
  EXPECT_EQ(frames, 5);
  EXPECT_TRUE(Input::GetMouseButtonUp());
}

TEST_F(ScriptedPointer, ObjectsAreAimedAtWhenTheirTurnComesAndSkippedWhenGone) {
  Object* a = Area("A", {-2, 0, 0});
  Object* b = Area("B", {2, 0, 0});
  Pointer::HoldFrames(1);
  Pointer::Tap(a);
  Pointer::Tap(b);
  a->SetLocalPosition({0, 3, 0});  // moves before its tap comes
  Object::Destroy(b);
  engine::Log::ClearLines();
  RunUntilIdle();
  EXPECT_EQ(Heard(), (std::vector<std::string>{"A:select", "A:up"}));
  EXPECT_EQ(probe->seen.front(), "2:down@640,576");
  EXPECT_TRUE(engine::Log::Contains("Scripted press skipped"));
}

TEST_F(ScriptedPointer, GameCodeDrivesItWithoutSteppingFrames) {
  Object* a = Area("A", {1, 1, 0});
  Object::Create("Player")->AddComponent<TapsOnStart>()->target = a;
  h.Step(3);
  EXPECT_EQ(Heard(), (std::vector<std::string>{"A:select", "A:up"}));
}

TEST_F(ScriptedPointer, TestTapsGoThroughItOnePhaseAFrame) {
  Area("A", {0, 0, 0});
  const int64_t before = Time::frameCount();
  engine::testing::Drag(ScreenOf({0, 0}), ScreenOf({1, 0}), 3);
  EXPECT_EQ(Time::frameCount() - before, 5) << "press, three moves, release";
  EXPECT_EQ(Heard(), (std::vector<std::string>{"A:select", "A:up"}));
  EXPECT_TRUE(Pointer::idle());
}

}  // namespace
