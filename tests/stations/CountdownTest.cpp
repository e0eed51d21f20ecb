// Station countdowns and the engine's timed waits run on one clock with one
// precision: a sequence that starts a station and waits exactly its work
// time finds it done, whatever the frame times.
#include <gtest/gtest.h>

#include "StationsFixture.h"
#include "engine/Routine.h"

namespace stationtest {
namespace {

// Starts a station and waits exactly its work time, as a tutorial step does.
class WaitsWorkTime : public engine::Behaviour {
 public:
  TV_BEHAVIOUR(WaitsWorkTime, engine::Behaviour)
  engine::Ref<Machine> station;
  bool woke = false;
  MachineStates seen = MachineStates::Standby;

  engine::Routine Run() {
    station->FillIngredent();
    co_await engine::WaitForSeconds(station->workDuration);
    seen = station->state;
    woke = true;
  }
};

TEST_F(StationsTest, SequenceWaitingExactlyTheWorkTimeFindsTheStationDone) {
  struct Case {
    float workTime;
    double frame;  // unscaled seconds per frame
    float timeScale;
  };
  const Case cases[] = {{3, 1.0 / 60, 1},  {2.5f, 1.0 / 60, 1},    {0.06f, 1.0 / 60, 1}, {1.0f / 3, 1.0 / 30, 1},
                        {3.7f, 0.0123, 1}, {2.9f, 1.0 / 60, 0.5f}, {4, 0.1, 1},          {3, 1.0 / 144, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.workTime << " s in frames of " << c.frame << " at scale " << c.timeScale);
    Open();
    HoldBurnMachine* station = Member("Cake");
    station->workDuration = c.workTime;
    engine::Time::SetTimeScale(c.timeScale);
    auto* waiter = engine::Object::Create("Tutorial")->AddComponent<WaitsWorkTime>();
    waiter->station = station;
    waiter->StartCoroutine(waiter->Run());
    for (int frame = 0; frame < 100000 && !waiter->woke; ++frame) h.StepDelta(c.frame);
    ASSERT_TRUE(waiter->woke);
    EXPECT_EQ(waiter->seen, MachineStates::Completed);
    engine::Time::SetTimeScale(1);
  }
}

}  // namespace
}  // namespace stationtest

namespace stationtest {
namespace {

TEST_F(StationsTest, AHiddenStationsCountdownStandsStill) {
  Open();
  HoldBurnMachine* station = Member("Cake");
  ASSERT_TRUE(station->FillIngredent());
  h.Advance(1);
  station->gameObject()->SetActive(false);
  h.Advance(5);
  station->gameObject()->SetActive(true);
  h.Step();
  EXPECT_EQ(station->state, MachineStates::Working);
  EXPECT_NEAR(station->timeRemain, 2, 0.05);
  h.Advance(2.05);
  EXPECT_EQ(station->state, MachineStates::Completed);
}

}  // namespace
}  // namespace stationtest
