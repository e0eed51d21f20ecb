// The cost of one frame: many active behaviours each running a timed sequence
// and tweens, animators, and the layout pass over scenes with and without UI.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "support/Harness.h"

#include "AllocationCount.h"

namespace {

// Seconds per item of work, so figures at different sizes compare directly.
void PerItem(benchmark::State& state, int n) {
  state.SetItemsProcessed(state.iterations() * n);
  state.counters["per_item"] = benchmark::Counter(
      static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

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

// An actor: waits 0.5 to 1 s, then moves for 0.4 s and pulses its scale for
// 0.1 s, while it turns a little every frame.
struct Actor : engine::Behaviour {
  float turn = 0;
  void Start() override {
    turn = engine::Random::Range(-90.0f, 90.0f);
    StartCoroutine(Loop());
  }
  void Update() override { transform()->euler.z += turn * engine::Time::deltaTime(); }
  engine::Routine Loop() {
    for (;;) {
      co_await engine::WaitForSeconds(engine::Random::Range(0.5f, 1.0f));
      const engine::Vec3 to{engine::Random::Range(-8.0f, 8.0f), engine::Random::Range(-4.5f, 4.5f), 0};
      engine::Tween::Move(gameObject(), to, 0.4f).SetEase(engine::Ease::OutQuint);
      engine::Tween::Scale(gameObject(), engine::Random::Range(0.9f, 1.1f), 0.1f).SetEase(engine::Ease::OutQuint);
    }
  }
};

void BM_FrameOfActors(benchmark::State& state) {
  engine::testing::Harness h;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) engine::Object::Create("Actor")->AddComponent<Actor>();
  h.Step(90);  // every actor past its first wait
  const uint64_t allocations = bench::AllocationCount();
  for (auto _ : state) h.Step();
  PerItem(state, n);
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench::AllocationCount() - allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FrameOfActors)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The machine's floor for the frame above: no engine, only its memory. Each
// item is the lines an actor's frame touches in a row (its behaviour, object
// and transform, one word read and written in each) plus a fourth at random,
// like a tween's target. Its per-item cost at 100,000 against 1,000 is the
// least that touching those lines costs on this machine, walked in address
// order; what the engine's frame costs beyond it comes from reaching them
// through pointers and in other orders.
void BM_MemoryFloorOfActors(benchmark::State& state) {
  const size_t n = static_cast<size_t>(state.range(0));
  struct alignas(64) Line {
    float word;
    char rest[60];
  };
  std::vector<Line> behaviours(n), objects(n), transforms(n);
  std::vector<uint32_t> targets(n);
  for (size_t i = 0; i < n; ++i) targets[i] = engine::Random::Range(0, static_cast<int>(n));
  for (auto _ : state) {
    for (size_t i = 0; i < n; ++i) {
      behaviours[i].word += 1;
      objects[i].word += 1;
      transforms[i].word += behaviours[i].word;
    }
    for (size_t i = 0; i < n; i += 2) transforms[targets[i]].word *= 0.5f;
    benchmark::ClobberMemory();
  }
  PerItem(state, static_cast<int>(n));
}
BENCHMARK(BM_MemoryFloorOfActors)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The layout pass alone, once a scene has settled: plain objects and no UI,
// or a canvas of widgets that stay as they are.
void BM_LayoutWithoutCanvas(benchmark::State& state) {
  engine::testing::Harness h;
  const int n = static_cast<int>(state.range(0));
  engine::Object* root = engine::Object::Create("Root");
  for (int i = 0; i < n; ++i) engine::Object::Create("O" + std::to_string(i), root);
  h.Step(2);
  for (auto _ : state) engine::UILayout::Update();
  PerItem(state, n);
}
BENCHMARK(BM_LayoutWithoutCanvas)->Arg(1000);

void BM_LayoutOfStillCanvas(benchmark::State& state) {
  engine::testing::Harness h;
  const int n = static_cast<int>(state.range(0));
  engine::Object* canvas = engine::Object::Create("Canvas");
  canvas->AddComponent<engine::Canvas>();
  canvas->AddComponent<engine::CanvasScaler>();
  for (int i = 0; i < n; i += 4) {
    engine::Object* panel = engine::Object::Create("Panel" + std::to_string(i), canvas);
    auto* r = panel->AddComponent<engine::RectTransform>();
    r->SetAnchors({0, 0}, {1, 1});
    r->sizeDelta = {-20.0f * (i % 7), -10};
    for (int k = 1; k < 4; ++k) {
      auto* w = engine::Object::Create("W", panel)->AddComponent<engine::RectTransform>();
      w->SetAnchors({0.25f * k, 0.5f}, {0.25f * k, 0.5f});
      w->sizeDelta = {80, 40};
      w->SetAnchoredPosition({5.0f * k, 0});
    }
  }
  h.Step(2);
  for (auto _ : state) engine::UILayout::Update();
  PerItem(state, n);
}
BENCHMARK(BM_LayoutOfStillCanvas)->Arg(200);

}  // namespace
