// Time-driven components that must stay quiet: held with no time passing,
// hidden, or on an object already on its way out.
#include <gtest/gtest.h>

#include "engine/EngineFixtures.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioSource.h"
#include "support/Harness.h"

using namespace engine;

namespace {

class FrozenAndGone : public ::testing::Test {
 protected:
  engine::testing::Harness h;

  Animator* MakeAnimator(std::vector<std::string>& ended) {
    auto* a = Object::Create("Cell")->AddComponent<Animator>();
    a->states = {{"Idle", 1, true, "", 1}, {"scroll", 2, false, "Idle", 1}, {"Disappear", 0.2f, false, "", 1}};
    a->onStateEnd.AddListener(a, [&ended](const std::string& s) { ended.push_back(s); });
    return a;
  }
};

// A cell placed at the very end of its "scroll" state with speed 0, or a
// state held at its end while the game is frozen, has not played through.
TEST_F(FrozenAndGone, AnimatorHeldAtTheEndWithNoTimePassingDoesNotEnd) {
  std::vector<std::string> ended;
  Animator* a = MakeAnimator(ended);
  a->speed = 0;
  a->Play("scroll", 0, 1);
  h.Advance(0.5);
  EXPECT_TRUE(ended.empty());
  EXPECT_EQ(a->currentState(), "scroll");

  a->speed = 1;
  Time::SetTimeScale(0);
  a->Play("Disappear", 0, 1);
  h.Advance(0.5);
  EXPECT_TRUE(ended.empty());
  Time::SetTimeScale(1);
  h.Step();
  EXPECT_EQ(ended, (std::vector<std::string>{"Disappear"})) << "it ends once time runs again";
}

TEST_F(FrozenAndGone, DestroyedObjectsHearNoMoreEnds) {
  std::vector<std::string> ended;
  Animator* a = MakeAnimator(ended);
  a->Play("Disappear", 0, 1);
  auto* s = Object::Create("Customer")->AddComponent<SkeletonAnimation>();
  s->animations = {{"happy", 0.1f}};
  s->state().SetAnimation(0, "happy", false)->trackTime = 0.1f;
  int completes = 0;
  s->state().onComplete.AddListener(s, [&](TrackEntry&) { ++completes; });
  Object::Destroy(a->gameObject());
  Object::Destroy(s->gameObject());
  h.Step();
  EXPECT_TRUE(ended.empty());
  EXPECT_EQ(completes, 0);
}

TEST_F(FrozenAndGone, HiddenSourcesDoNotPlay) {
  Object* speaker = Object::Create("Music");
  auto* music = speaker->AddComponent<AudioSource>();
  music->clip = "theme";
  music->loop = true;
  music->Stop();
  speaker->SetActive(false);
  music->Play();
  EXPECT_FALSE(music->isPlaying());
  EXPECT_EQ(music->calls().back(), "Play(theme)") << "the call is still recorded";
  h.Advance(2);
  EXPECT_FALSE(music->isPlaying());
  speaker->SetActive(true);  // plays on its return, as asked
  EXPECT_TRUE(music->isPlaying());

  music->SetEnabled(false);
  music->Play();
  EXPECT_FALSE(music->isPlaying());
}

}  // namespace
