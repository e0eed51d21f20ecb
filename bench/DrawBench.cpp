// The cost of turning a busy scene into a frame's draw list, and of finding
// what a tap lands on: a restaurant-sized world of sprites with tap areas and
// a canvas of widgets.
#include <benchmark/benchmark.h>

#include "engine/input/Collider2D.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/view/DrawCollector.h"
#include "engine/view/SpriteRenderer.h"
#include "support/Harness.h"

namespace {

using namespace engine;

// Lays out the same scene for both benchmarks from the index alone, with no randomness, so their
// figures describe the same world.
void Build(int sprites, int widgets) {
  Object* world = Object::Create("World");
  for (int i = 0; i < sprites; ++i) {
    Object* o = Object::Create("S" + std::to_string(i), world);
    // A grid of 20 by 10 that starts over after 200 sprites: 0, 200 and 400 share the spot (-10,
    // -5), with sorting orders 0, 4 and 1.
    o->SetLocalPosition({static_cast<float>(i % 20) - 10, static_cast<float>(i / 20 % 10) - 5, 0});
    auto* s = o->AddComponent<SpriteRenderer>();
    s->sprite = "Food";
    s->sortingOrder = i % 7;
    // With 500 sprites, 125 get a tap area.
    if (i % 4 == 0) o->AddComponent<BoxCollider2D>();
  }
  Object* canvas = Object::Create("Canvas");
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<GraphicRaycaster>();
  for (int i = 0; i < widgets; ++i) {
    Object* o = Object::Create("W" + std::to_string(i), canvas);
    auto* r = o->AddComponent<RectTransform>();
    r->sizeDelta = {40, 40};
    // Rows of 30, 40 units apart: widget 31 sits at (-560, 240).
    r->SetAnchoredPosition({static_cast<float>(i % 30) * 40 - 600, static_cast<float>(i / 30) * 40 + 200});
    o->AddComponent<Image>();
  }
}

void BM_CollectFrame(benchmark::State& state) {
  engine::testing::Harness h;
  Build(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  // The new scene's first frame runs here, outside the timing.
  h.Step();
  DrawList list;
  for (auto _ : state) {
    // One list serves all passes, so it is emptied before each collection.
    list.Clear();
    DrawCollector::Collect(list);
    benchmark::DoNotOptimize(list.commands.data());
  }
  state.SetItemsProcessed(state.iterations() * (state.range(0) + state.range(1)));
}
BENCHMARK(BM_CollectFrame)->Args({500, 100});

void BM_FindWhatATapHits(benchmark::State& state) {
  engine::testing::Harness h;
  Build(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  h.Step();
  for (auto _ : state) {
    // Both searches run whatever the first one finds, so the figure is the sum of the two.
    benchmark::DoNotOptimize(EventSystem::RaycastUI({640, 300}));
    benchmark::DoNotOptimize(EventSystem::RaycastWorld({640, 300}));
  }
}
BENCHMARK(BM_FindWhatATapHits)->Args({500, 100});

}  // namespace
