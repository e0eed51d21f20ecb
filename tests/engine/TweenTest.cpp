/*
 * Drives tweens through simulated frames and checks the values they leave on objects, the
 * callbacks they run and the number still alive. A test creates tweens on an object, moves the
 * clock with Step or Advance, then reads the object, the handle or Count. Tweens and time scale
 * are shared static state, while the fixture supplies a harness and one object. Much of the file
 * covers lifetime: replaced ids, destroyed targets, reused places, and callbacks that start or
 * kill tweens. The easing curves are checked on their own, without frames.
 */
#include <gtest/gtest.h>

#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/EngineFixtures.h"

using namespace engine;

namespace {

// Gives Fade something to work on: the tween reads the starting alpha from GetAlpha and writes
// back through SetAlpha, so the test can read the plain field.
struct Faded : Behaviour {
  float alpha = 1;
  std::optional<float> GetAlpha() const override { return alpha; }
  void SetAlpha(float a) override { alpha = a; }
};

class Tweens : public ::testing::Test {
 protected:
  // Members are built in declaration order, so the harness has to stand before the object that is
  // created under it.
  engine::testing::Harness h;
  Object* o = Object::Create("O");
};

}  // namespace

TEST_F(Tweens, ReachTheirTargetsOverTheDuration) {
  o->SetLocalPosition({0, 0, 0});
  int completions = 0;
  Tween::MoveLocal(o, {6, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
  Tween::Scale(o, 2.0f, 0.5f).SetEase(Ease::OutQuint);
  auto* f = o->AddComponent<Faded>();
  Tween::Fade(o, 0.0f, 0.5f).SetEase(Ease::Linear);
  h.Step();  // created this frame: starts next frame
  h.Advance(0.5);
  // At 60 frames a second this move covers 0.1 units a frame, so the tolerance allows for one
  // frame either way around the halfway point.
  EXPECT_NEAR(o->localPosition().x, 3.0f, 0.11f);
  EXPECT_FLOAT_EQ(o->localScale().x, 2.0f);
  EXPECT_FLOAT_EQ(f->alpha, 0.0f);
  // The total is now about 1.1 s, past the longest duration of 1 s, so the last tween has ended
  // and Count can be zero.
  h.Advance(0.6);
  EXPECT_FLOAT_EQ(o->localPosition().x, 6.0f);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(Tween::Count(), 0u);
}

TEST_F(Tweens, RotateTakesTheShortestWay) {
  // From 350 to 10 the short way is 20 degrees forward through 360, with its middle at 360 or 0.
  // The long way back would be at 180 by then. Both spellings of the middle angle are accepted
  // below.
  o->SetLocalEulerAngles({0, 0, 350});
  Tween::Rotate(o, {0, 0, 10}, 1.0f).SetEase(Ease::Linear);
  h.Step();
  h.Advance(0.5);
  const float z = o->localEulerAngles().z;
  EXPECT_TRUE(std::fabs(z - 360) < 1.5f || std::fabs(z) < 1.5f) << z;
}

TEST_F(Tweens, SameIdAndKindReplacesKillStopsOtherKindsStay) {
  int firstDone = 0, secondDone = 0;
  Tween::Scale(o, 3.0f, 1.0f).SetId("pulse").OnComplete([&] { ++firstDone; });
  // Same id and same kind as the line above, so the first scale tween is dropped without running
  // its completion.
  Tween::Scale(o, 0.5f, 0.2f).SetId("pulse").OnComplete([&] { ++secondDone; });
  Tween::MoveLocal(o, {1, 0, 0}, 0.2f).SetId("pulse");  // another kind: not replaced
  // Longer than the first tween's full second: had it survived, it would have reached 3 and raised
  // firstDone.
  h.Advance(1.5);
  EXPECT_EQ(firstDone, 0);
  EXPECT_EQ(secondDone, 1);
  EXPECT_FLOAT_EQ(o->localScale().x, 0.5f);
  EXPECT_FLOAT_EQ(o->localPosition().x, 1.0f);

  int killed = 0;
  Tween::Scale(o, 9.0f, 1.0f).SetId("gone").OnComplete([&] { ++killed; });
  h.Advance(0.2);
  // Kill by id returns how many tweens it ended. They stop where they are, without jumping to the
  // target or running OnComplete.
  EXPECT_EQ(Tween::Kill("gone"), 1);
  h.Advance(1.0);
  EXPECT_EQ(killed, 0);
  EXPECT_LT(o->localScale().x, 9.0f);
}

TEST_F(Tweens, DestroyedTargetEndsQuietly) {
  int done = 0;
  Tween::Move(o, {5, 5, 0}, 0.5f).OnComplete([&] { ++done; });
  // The target goes away before a single frame has run, so the tween must drop out without
  // touching it or reporting completion.
  Object::Destroy(o);
  h.Advance(1.0);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(Tween::Count(), 0u);
}

TEST_F(Tweens, RealTimeTweensRunWhileFrozenAndSequencesChain) {
  Time::SetTimeScale(0);
  // Real time ignores the zero time scale, so this one finishes in 0.3 s while the plain move
  // below does not leave its start.
  Tween::Scale(o, 2.0f, 0.3f).SetRealtime();
  Tween::MoveLocal(o, {4, 0, 0}, 0.3f);
  h.Advance(0.5);
  EXPECT_FLOAT_EQ(o->localScale().x, 2.0f);
  EXPECT_FLOAT_EQ(o->localPosition().x, 0.0f);
  // The scale is static, and the sequence below runs on game time, so it has to be set back first.
  Time::SetTimeScale(1);

  std::vector<std::string> steps;
  Object* p = Object::Create("P");
  // The parts run one after another: up to 1.05 by 0.1 s, back to 1 by 0.2 s, then the appended
  // callback, and the sequence's own completion last.
  Tween::Sequence()
      .Append(Tween::Scale(p, 1.05f, 0.1f).SetEase(Ease::OutQuint))
      .Append(Tween::Scale(p, 1.0f, 0.1f).SetEase(Ease::InQuint))
      .AppendCallback([&] { steps.push_back("pulsed"); })
      .OnComplete([&] { steps.push_back("done"); });
  h.Step();
  h.Advance(0.1);
  EXPECT_NEAR(p->localScale().x, 1.05f, 1e-4);
  h.Advance(0.15);
  EXPECT_FLOAT_EQ(p->localScale().x, 1.0f);
  EXPECT_EQ(steps, (std::vector<std::string>{"pulsed", "done"}));
}

TEST(Easing, EndsAndNames) {
  // Relies on the curves being numbered from zero without gaps and on InOutBounce being the last;
  // a curve added after it would not be visited.
  for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
    EXPECT_FLOAT_EQ(Evaluate(static_cast<Ease>(e), 0), 0) << e;
    EXPECT_FLOAT_EQ(Evaluate(static_cast<Ease>(e), 1), 1) << e;
  }
  // Worked by hand: 0.5 squared is 0.25, and the Out form mirrors it to 0.75. InOutCubic in its
  // first half is 4 t cubed, so 0.25 gives 0.0625. OutQuint is 1 minus 0.5 to the fifth, which is
  // 0.03125.
  EXPECT_NEAR(Evaluate(Ease::InQuad, 0.5f), 0.25f, 1e-6);
  EXPECT_NEAR(Evaluate(Ease::OutQuad, 0.5f), 0.75f, 1e-6);
  EXPECT_NEAR(Evaluate(Ease::InOutCubic, 0.25f), 0.0625f, 1e-6);
  EXPECT_NEAR(Evaluate(Ease::OutQuint, 0.5f), 1 - 0.03125f, 1e-6);
  EXPECT_NEAR(Evaluate(Ease::InSine, 0.5f), 1 - std::cos(3.14159265f / 4), 1e-6);
  Ease out{};
  // Names are accepted with or without the "ease" prefix; an unknown one returns false.
  EXPECT_TRUE(ParseEase("easeOutQuint", out));
  EXPECT_EQ(out, Ease::OutQuint);
  EXPECT_TRUE(ParseEase("InOutSine", out));
  EXPECT_EQ(out, Ease::InOutSine);
  EXPECT_FALSE(ParseEase("Wobble", out));
}

TEST_F(Tweens, AKeptHandleReachesItsTweenAfterOthersEndAndTheirPlacesAreReused) {
  std::vector<Object*> objects;
  std::vector<TweenHandle> handles;
  for (int i = 0; i < 6; ++i) {
    objects.push_back(Object::Create("T" + std::to_string(i)));
    // Every other one ends after a frame; the rest run for a second.
    handles.push_back(Tween::MoveLocal(objects.back(), {10, 0, 0}, i % 2 ? 1.0f : 0.01f).SetEase(Ease::Linear));
  }
  h.Step(3);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(handles[i].IsActive(), i % 2 == 1) << i;
  // New tweens take the places of the ended ones; the old handles stay ended.
  Object* fresh = Object::Create("Fresh");
  // If places are reused, handle 0 could mistake this tween for its own; it must still report that
  // it has ended.
  TweenHandle replacement = Tween::Scale(fresh, 3.0f, 1.0f);
  EXPECT_FALSE(handles[0].IsActive());
  // Passing true finishes the tween instead of freezing it, so the object jumps straight to 10.
  handles[3].Kill(true);
  EXPECT_FLOAT_EQ(objects[3]->localPosition().x, 10.0f);
  h.Step(3);
  EXPECT_TRUE(handles[1].IsActive());
  EXPECT_FALSE(handles[3].IsActive());
  EXPECT_TRUE(replacement.IsActive());
  EXPECT_LT(objects[1]->localPosition().x, 10.0f);
  EXPECT_GT(objects[1]->localPosition().x, 0.0f);
}

TEST_F(Tweens, CallbacksThatStartAndKillTweensDuringTheTick) {
  Object* a = Object::Create("A");
  Object* b = Object::Create("B");
  TweenHandle later = Tween::MoveLocal(b, {5, 0, 0}, 1.0f);
  int chained = 0;
  // The callback changes the set of tweens while the tick is walking through it: one not yet
  // finished is killed and fifty are added, enough to make the storage grow under the loop.
  Tween::Scale(a, 2.0f, 0.1f).OnComplete([&] {
    later.Kill();
    for (int i = 0; i < 50; ++i) Tween::MoveLocal(a, {1.0f * i, 0, 0}, 0.1f).OnComplete([&] { ++chained; });
  });
  h.Advance(0.15);
  EXPECT_FALSE(later.IsActive());
  EXPECT_FLOAT_EQ(a->localScale().x, 2.0f);
  h.Advance(0.2);
  EXPECT_EQ(chained, 50);
  // The fifty moves carry no id and do not replace each other. They all end together, and the one
  // started last, with target 49, writes last.
  EXPECT_FLOAT_EQ(a->localPosition().x, 49.0f);
  EXPECT_EQ(Tween::Count(), 0u);
}

// A completion run by Kill(true), outside the tick, that clears every tween and
// starts another: the new one may take the cleared one's key slot, and must
// run and let go of its callbacks as any other.
TEST_F(Tweens, ACallbackThatKillsEveryTweenAndStartsOneLeavesTheNewOneWhole) {
  // Counts the callbacks still held: each callback that captures it by value adds one owner, so a
  // count of 1 at the end means just this variable is left.
  auto token = std::make_shared<int>(0);
  TweenHandle next;
  int done = 0;
  TweenHandle first = Tween::Scale(o, 2.0f, 1.0f).OnComplete([&, token] {
    // This clears the tweens while the first one's own completion is still running, so the caller
    // must cope with its entry being gone on return.
    Tween::KillAll();
    next = Tween::MoveLocal(o, {3, 0, 0}, 0.1f).OnUpdate([token] {}).OnComplete([&] { ++done; });
  });
  h.Step();
  first.Kill(true);
  EXPECT_FLOAT_EQ(o->localScale().x, 2.0f);
  EXPECT_TRUE(next.IsActive());
  h.Advance(0.2);
  EXPECT_EQ(done, 1);
  EXPECT_FLOAT_EQ(o->localPosition().x, 3.0f);
  h.Step();
  EXPECT_EQ(token.use_count(), 1) << "the callbacks of both tweens are let go";
  EXPECT_EQ(Tween::Count(), 0u);
}

// Objects made after others are destroyed take their memory and transforms:
// they start at rest, with no parent left over, and no tween of the dead ones
// ever moves them.
TEST_F(Tweens, ObjectsMadeInTheDestroyedOnesPlacesStartAtRestAndStayUntouched) {
  Object* parent = Object::Create("Parent");
  Object* child = Object::Create("Child", parent);
  parent->SetPosition({5, 0, 0});
  parent->SetLocalScale({2, 2, 1});
  parent->SetLocalEulerAngles({0, 0, 30});
  child->SetLocalPosition({1, 1, 0});
  Tween::Move(child, {9, 9, 0}, 1.0f);
  Tween::Rotate(child, {0, 0, 90}, 1.0f);
  // Five frames are about 0.083 s, less than this delay, so the tween is still waiting when its
  // target is destroyed.
  Tween::Scale(parent, 3.0f, 1.0f).SetDelay(0.1f);
  Tween::MoveLocal(o, {4, 0, 0}, 1.0f);
  h.Step(5);
  Object::Destroy(parent);
  Object::Destroy(o);
  h.Step();
  std::vector<Object*> fresh;
  // More objects than were destroyed, so that freed memory and transforms are likely to be taken
  // up again.
  for (int i = 0; i < 8; ++i) fresh.push_back(Object::Create("Fresh" + std::to_string(i)));
  h.Advance(1.5);
  for (Object* f : fresh) {
    EXPECT_EQ(f->localPosition(), Vec3::Zero()) << f->name();
    // Local and world values are both checked because a leftover parent would show in the world
    // position while the local one still read zero.
    EXPECT_EQ(f->position(), Vec3::Zero()) << f->name();
    EXPECT_EQ(f->localScale(), Vec3::One()) << f->name();
    EXPECT_EQ(f->localEulerAngles(), Vec3::Zero()) << f->name();
    EXPECT_FLOAT_EQ(f->worldRotation(), 0.0f) << f->name();
  }
  EXPECT_EQ(Tween::Count(), 0u);
}
