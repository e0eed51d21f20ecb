/*
 * Runs state animators and skeleton animations through simulated frames and checks which animation
 * is current, when events fire and which calls were recorded. The fixture builds both kinds with
 * fixed durations in code, and the last test loads them from a scene file instead. Time moves
 * through the harness at 60 frames a second, scaled by the static time scale, which a test that
 * changes it sets back. Both components keep a list of the calls made on them, so game tests can
 * check requests as well as results.
 */
#include <gtest/gtest.h>

#include "engine/EngineFixtures.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "support/Harness.h"

using namespace engine;

namespace {

class Animations : public ::testing::Test {
 protected:
  engine::testing::Harness h;

  Animator* MakeAnimator() {
    auto* a = Object::Create("Panel")->AddComponent<Animator>();
    // The durations here are what the tests count on. "Appear" names "Idle" as the state to follow
    // it, while "Disappear" and "scroll" name none and so stay finished at their end.
    a->states = {{"Idle", 1, true, "", 1},
                 {"Appear", 0.5f, false, "Idle", 1},
                 {"Disappear", 0.2f, false, "", 1},
                 {"scroll", 2, false, "", 1}};
    a->triggers = {{"Close", "Disappear"}};
    return a;
  }
  SkeletonAnimation* MakeSkeleton() {
    auto* s = Object::Create("Customer")->AddComponent<SkeletonAnimation>();
    s->animations = {{"idle", 1}, {"move", 0.5f}, {"happy", 0.75f}};
    s->skins = {"1", "2", "3"};
    return s;
  }
};

TEST_F(Animations, AnimatorStatesRunForTheirDurationsThenMoveOn) {
  Animator* a = MakeAnimator();
  std::vector<std::string> ended;
  a->onStateEnd.AddListener(a, [&](const std::string& s) { ended.push_back(s); });
  a->Play("Appear");
  h.Advance(0.25);
  EXPECT_EQ(a->currentState(), "Appear");
  EXPECT_NEAR(a->normalizedTime(), 0.5f, 0.02f);
  // The total of 0.51 s is just past the 0.5 s of "Appear", so its end is reported once and "Idle"
  // takes over.
  h.Advance(0.26);
  EXPECT_EQ(ended, (std::vector<std::string>{"Appear"}));
  EXPECT_EQ(a->currentState(), "Idle");

  a->SetTrigger("Close");
  // Longer than the 0.2 s of "Disappear". With no state to follow, it remains current and reports
  // itself finished.
  h.Advance(0.3);
  EXPECT_EQ(a->currentState(), "Disappear");
  EXPECT_TRUE(a->isFinished());
  // The move to "Idle" is missing here because it happened by itself; the list holds what callers
  // asked for.
  EXPECT_EQ(a->calls(), (std::vector<std::string>{"Play(Appear)", "SetTrigger(Close)"}));
}

TEST_F(Animations, AnimatorTimeIsGameTimeUnlessUnscaled) {
  Animator* a = MakeAnimator();
  a->Play("Appear");
  Time::SetTimeScale(0);
  h.Advance(1);
  EXPECT_EQ(a->currentState(), "Appear");
  EXPECT_FLOAT_EQ(a->normalizedTime(), 0);

  // Switching the mode in the middle of a state goes on from where it stood: 0.6 real seconds
  // carry "Appear" past its 0.5 s.
  a->updateMode = AnimatorUpdateMode::UnscaledTime;
  h.Advance(0.6);
  EXPECT_EQ(a->currentState(), "Idle") << "a paused game's panels still animate";
  Time::SetTimeScale(1);
}

TEST_F(Animations, AnimatorHeldAtAPointWithSpeedZero) {
  Animator* a = MakeAnimator();
  // The third argument is a share of the state's length, so this starts 0.3 of the way into the
  // two seconds.
  a->Play("scroll", 0, 0.3f);
  a->speed = 0;
  h.Advance(1);
  EXPECT_FLOAT_EQ(a->normalizedTime(), 0.3f);
  a->speed = 1;  // a disabled animator holds too
  a->SetEnabled(false);
  h.Advance(1);
  EXPECT_FLOAT_EQ(a->normalizedTime(), 0.3f);
  EXPECT_EQ(a->calls().back(), "Play(scroll,0,0.3)");
}

TEST_F(Animations, AnimatorRecordsUnknownStatesAndStaysPut) {
  Animator* a = MakeAnimator();
  h.Step();
  a->Play("Nope");
  EXPECT_EQ(a->currentState(), "Idle");
  // The request is recorded even though no such state exists, so a wrong name can be found from
  // the list.
  EXPECT_EQ(a->calls(), (std::vector<std::string>{"Play(Nope)"}));
}

TEST_F(Animations, SkeletonEventsComeAtTheDurations) {
  SkeletonAnimation* s = MakeSkeleton();
  std::vector<std::string> events;
  auto note = [&](const char* what) {
    // The text pointer is captured by value because the parameter is gone once note returns; the
    // events vector belongs to the test and can be held by reference.
    return [&events, what](TrackEntry& e) {
      events.push_back(std::string(what) + " " + e.animationName() + " " + std::to_string(Time::frameCount()));
    };
  };
  s->state().onStart.AddListener(s, note("start"));
  s->state().onComplete.AddListener(s, note("complete"));
  s->state().onEnd.AddListener(s, note("end"));
  TrackEntry* move = s->state().SetAnimation(0, "move", true);
  EXPECT_FLOAT_EQ(move->trackTime, 0);
  h.Advance(1);  // 60 frames: "move" completes at frames 30 and 60
  s->state().SetAnimation(0, "happy", false);
  h.Advance(1);
  // A looping "move" of 0.5 s completes every 30 frames. Replacing it ends it before "happy"
  // starts, in the same frame, and 0.75 s are 45 frames, so 60 + 45 = 105. "happy" has no end
  // event because nothing replaces it.
  EXPECT_EQ(events, (std::vector<std::string>{"start move 0", "complete move 30", "complete move 60", "end move 60",
                                              "start happy 60", "complete happy 105"}));
}

TEST_F(Animations, SkeletonQueuesFollowTheirDelays) {
  SkeletonAnimation* s = MakeSkeleton();
  s->state().SetAnimation(0, "happy", false);
  s->state().AddAnimation(0, "idle", true, 0);       // when "happy" completes
  s->state().AddAnimation(0, "move", false, 0.25f);  // a quarter second after "idle" starts
  h.Advance(0.7);
  EXPECT_EQ(s->state().GetCurrent(0)->animationName(), "happy");
  h.Advance(0.1);  // "happy" completed at 0.75 s
  EXPECT_EQ(s->state().GetCurrent(0)->animationName(), "idle");
  // 0.95 s in all, which is 0.2 s after "idle" started at 0.75 s and still short of the 0.25 s
  // delay.
  h.Advance(0.15);
  EXPECT_EQ(s->state().GetCurrent(0)->animationName(), "idle");
  // Now 1.05 s, past the switch at 0.75 + 0.25 = 1 s. The delay cuts the looping "idle" short
  // instead of waiting for its round to complete.
  h.Advance(0.1);  // 0.25 s after "idle" started
  EXPECT_EQ(s->state().GetCurrent(0)->animationName(), "move");
  EXPECT_EQ(s->calls(), (std::vector<std::string>{"SetAnimation(0,happy,false)", "AddAnimation(0,idle,true,0)",
                                                  "AddAnimation(0,move,false,0.25)"}));
}

TEST_F(Animations, SkeletonTimeFreezesAtTimeScaleZeroAndFollowsItsOwnScale) {
  SkeletonAnimation* s = MakeSkeleton();
  TrackEntry* e = s->state().SetAnimation(0, "idle", true);
  Time::SetTimeScale(0);
  h.Advance(2);
  EXPECT_FLOAT_EQ(e->trackTime, 0);
  Time::SetTimeScale(1);
  // The skeleton's own scale multiplies game time, so one second moves the track by 0.5.
  s->state().timeScale = 0.5f;
  h.Advance(1);
  EXPECT_NEAR(e->trackTime, 0.5f, 1e-4);
  s->state().timeScale = 0;  // a paused station
  h.Advance(1);
  EXPECT_NEAR(e->trackTime, 0.5f, 1e-4);
}

TEST_F(Animations, SkeletonSkinsAndMirroring) {
  SkeletonAnimation* s = MakeSkeleton();
  h.Step();
  EXPECT_EQ(s->skeleton().skinName(), "default");
  s->SetSkin("2");
  // The refused skin leaves "2" in place but still shows up among the recorded calls.
  s->SetSkin("7");  // not one of its skins: refused
  EXPECT_EQ(s->skeleton().skinName(), "2");
  // Mirroring is expressed as a negative horizontal scale, and flipX is read from its sign.
  s->skeleton().scaleX = -1;
  EXPECT_TRUE(s->skeleton().flipX());
  EXPECT_EQ(s->calls(), (std::vector<std::string>{"SetSkin(2)", "SetSkin(7)"}));
}

TEST(AnimationScenes, InitialAnimationAndSkinComeFromTheFile) {
  enginetest::AssetsHarness h;
  // "Appear" is listed before "Idle", so the animator's state below shows that defaultState is
  // followed and not the order of the list.
  h.Write("Scenes/S.json", R"({"objects": [{"name": "Oven", "components": [
      {"type": "SkeletonAnimation", "animations": [{"name": "lv1", "duration": 2}], "animationName": "lv1",
       "loop": true, "skins": ["1", "2"], "initialSkinName": "2"},
      {"type": "Animator", "states": [{"name": "Appear", "duration": 0.3}, {"name": "Idle", "loop": true}],
       "defaultState": "Idle"}]}]})");
  ASSERT_TRUE(h.LoadScene("S"));
  auto* s = h.Find("Oven")->GetComponent<SkeletonAnimation>();
  EXPECT_EQ(s->state().GetCurrent(0)->animationName(), "lv1");
  EXPECT_FLOAT_EQ(s->state().GetCurrent(0)->animationEnd(), 2);
  EXPECT_EQ(s->skeleton().skinName(), "2");
  EXPECT_EQ(h.Find("Oven")->GetComponent<Animator>()->currentState(), "Idle");
}

}  // namespace
