// Hooks that change the world while the engine is walking it: activation and
// deactivation inside hooks, scene loads asked for while a load tears down,
// conditions that are met at once or throw, and tweens killed from callbacks.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/EngineFixtures.h"

using namespace engine;
using enginetest::Events;
using enginetest::Recorder;

namespace {

// Hides its own object as soon as it is enabled, like a pooled item that
// finds nothing to show.
struct HideOnEnable : Recorder {
  bool hide = false;
  void OnEnable() override {
    Recorder::OnEnable();
    if (hide) gameObject()->SetActive(false);
  }
};

// Hides its object again from its own OnDisable.
struct HideOnDisable : Recorder {
  void OnDisable() override {
    Recorder::OnDisable();
    gameObject()->SetActive(false);
  }
};

std::vector<std::string> Hooks(const std::string& label) {
  std::vector<std::string> out;
  for (auto& e : Events())
    if (e.rfind(label + ":", 0) == 0) out.push_back(e);
  return out;
}

class EdgeCases : public ::testing::Test {
 protected:
  enginetest::AssetsHarness h;
};

}  // namespace

TEST_F(EdgeCases, EnableAndDisableStayPairedWhenHooksChangeActivation) {
  // Re-shown after a first life: the second recorder was awoken before, and
  // must not be told it is disabled when it was never enabled this time.
  Object* o = Object::Create("Pooled");
  auto* hide = o->AddComponent<HideOnEnable>();
  hide->label = "hide";
  auto* after = o->AddComponent<Recorder>();
  after->label = "after";
  o->SetActive(false);
  hide->hide = true;
  Events().clear();
  o->SetActive(true);
  EXPECT_FALSE(o->activeSelf());
  EXPECT_EQ(Hooks("hide"), (std::vector<std::string>{"hide:OnEnable", "hide:OnDisable"}));
  EXPECT_TRUE(Hooks("after").empty());
  // Never shown, so never awoken: a hook that hides the object first stops the rest.
  Events().clear();
  Object* q = Object::Create("Hidden");
  q->SetActive(false);
  q->AddComponent<HideOnEnable>()->hide = true;
  q->AddComponent<Recorder>()->label = "late";
  q->SetActive(true);
  EXPECT_TRUE(Hooks("late").empty());

  Events().clear();
  Object* p = Object::Create("Twice");
  auto* twice = p->AddComponent<HideOnDisable>();
  twice->label = "twice";
  p->SetActive(false);
  EXPECT_EQ(Hooks("twice"), (std::vector<std::string>{"twice:OnDisable"}));
  Object::Destroy(p);
  h.Step();
  EXPECT_EQ(Hooks("twice"), (std::vector<std::string>{"twice:OnDisable", "twice:OnDestroy"}));
}

namespace {
// A scene object that asks for another scene when it goes away.
struct LoadOnDestroy : Behaviour {
  std::string next;
  TV_BEHAVIOUR(LoadOnDestroy, Behaviour, next)
  void OnDestroy() override {
    if (!next.empty()) SceneManager::LoadScene(next);
  }
};
TV_REGISTER_BEHAVIOUR(LoadOnDestroy);
}  // namespace

TEST_F(EdgeCases, ASceneLoadAskedForWhileALoadTearsDownRunsAfterIt) {
  h.Write("Scenes/Level.json",
          R"({"objects": [{"name": "Game", "components": [{"type": "LoadOnDestroy", "next": "Win"}]}]})");
  h.Write("Scenes/Loading.json", R"({"objects": [{"name": "Bar"}]})");
  h.Write("Scenes/Menu.json", R"({"objects": [{"name": "Menu"}]})");
  h.Write("Scenes/Win.json", R"({"objects": [{"name": "Win"}]})");
  for (bool inFrame : {false, true}) {
    SCOPED_TRACE(inFrame ? "from a frame" : "outside a frame");
    ASSERT_TRUE(h.LoadScene("Level"));
    ASSERT_TRUE(SceneManager::LoadScene("Loading", LoadSceneMode::Additive));
    if (inFrame) {
      SceneManager::LoadSceneAsync("Menu");
      h.Step(2);
    } else {
      ASSERT_TRUE(SceneManager::LoadScene("Menu"));
      h.Step();
    }
    std::vector<std::string> names;
    for (Scene* s : SceneManager::loadedScenes()) names.push_back(s->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Win"}));
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Win");
    EXPECT_EQ(h.Find("Menu"), nullptr);
    EXPECT_NE(h.Find("Win"), nullptr);
  }
}

namespace {
struct Waiter : Behaviour {
  std::vector<std::string> log;
  Routine AtOnce() {
    const char* a = "a";
    const char* b = "b";
    const char* c = "c";
    // Captures more than fits inside the function object's own storage.
    co_await WaitUntil([a, b, c] { return a && b && c; });
    log.push_back("through");
  }
  Routine Nap() {
    co_await WaitForSeconds(0.1);
    log.push_back("nap");
  }
  Routine AwaitOther(Waiter* other) {
    co_await other->StartCoroutine(other->Nap());
    log.push_back("after-other");
  }
  Routine Throws() {
    int calls = 0;
    co_await WaitUntil([&calls] {
      if (++calls > 1) throw std::runtime_error("broken condition");
      return false;
    });
    log.push_back("never");
  }
};
}  // namespace

TEST_F(EdgeCases, ConditionsMetAtOnceOrThrowingLeaveTheLoopRunning) {
  auto* w = Object::Create("W")->AddComponent<Waiter>();
  w->StartCoroutine(w->AtOnce());
  EXPECT_EQ(w->log, (std::vector<std::string>{"through"}));
  auto* other = Object::Create("Other")->AddComponent<Waiter>();
  w->StartCoroutine(w->AwaitOther(other));
  h.Advance(0.2);
  EXPECT_EQ(w->log.back(), "after-other");
  w->log.clear();
  Coroutine broken = w->StartCoroutine(w->Throws());
  EXPECT_TRUE(broken.running());
  EXPECT_NO_THROW(h.Step(2));
  EXPECT_FALSE(broken.running());
  EXPECT_TRUE(w->log.empty());
}

TEST_F(EdgeCases, KillingEveryTweenFromACallbackEndsTheTickSafely) {
  int later = 0;
  Tween::DelayedCall(nullptr, 0.1f, [] { Tween::KillAll(); });
  for (int i = 0; i < 20; ++i) Tween::DelayedCall(nullptr, 0.1f, [&later] { ++later; });
  h.Advance(0.5);
  EXPECT_EQ(later, 0);
  EXPECT_EQ(Tween::Count(), 0u);
}
