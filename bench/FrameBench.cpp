// The cost of one frame with many active behaviours, each running a timed
// sequence and a tween.
#include <benchmark/benchmark.h>

#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/anim/Animator.h"
#include "support/Harness.h"

namespace {

struct Busy : engine::Behaviour {
  float acc = 0;
  void Start() override { StartCoroutine(Loop()); }
  void Update() override { acc += engine::Time::deltaTime(); }
  engine::Routine Loop() {
    for (;;) {
      co_await engine::WaitForSeconds(0.25);
      engine::Tween::Scale(gameObject(), acc > 1 ? 1.0f : 1.05f, 0.2f).SetEase(engine::Ease::OutQuint);
    }
  }
};

void BM_FrameWith1000Behaviours(benchmark::State& state) {
  engine::testing::Harness h;
  const int n = static_cast<int>(state.range(0));
  engine::Object* root = engine::Object::Create("Root");
  for (int i = 0; i < n; ++i) {
    engine::Object* o = engine::Object::Create("B" + std::to_string(i), root);
    o->AddComponent<Busy>();
  }
  h.Step(30);
  for (auto _ : state) h.Step();
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FrameWith1000Behaviours)->Arg(1000);

// The animation phases' share: the tree read once a frame, then each kind in turn.
void BM_FrameWithAnimators(benchmark::State& state) {
  engine::testing::Harness h;
  const int n = static_cast<int>(state.range(0));
  engine::Object* root = engine::Object::Create("Root");
  for (int i = 0; i < n; ++i) {
    engine::Object* o = engine::Object::Create("A" + std::to_string(i), root);
    o->AddComponent<engine::Animator>()->states = {{"Idle", 1, true, "", 1}};
    engine::Object::Create("Plain", o);
  }
  h.Step(30);
  for (auto _ : state) h.Step();
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FrameWithAnimators)->Arg(1000);

}  // namespace
