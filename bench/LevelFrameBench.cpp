// The game's own cost per frame in a busy real level, with no one playing:
// 3-23 (the pizzeria, every station family of the chain on screen) prepared
// as "--play 3_23" prepares it, the first wave in, then frames of customers
// arriving, waiting and leaving. A second figure steps the same level with
// the scripted player playing: the difference is the player's share and the
// game's own extra work of a level being played (food cooking, taps answered).
// A third times the player's look alone in that played level.
#include <benchmark/benchmark.h>

#include <chrono>

#include "app/PlayLevel.h"
#include "app/ScriptedPlayer.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "level/GameController.h"
#include "platform/Services.h"
#include "support/Harness.h"

namespace {

struct BusyLevel {
  engine::testing::Harness h;
  BusyLevel() {
    platform::Services::Reset();
    engine::Engine::AddPreUpdateHook(platform::Services::Update);
    engine::Object::Instantiate(engine::Templates::Get("GameServices"));
  }
  ~BusyLevel() { platform::Services::Reset(); }
  bool Start(bool played) {
    if (!app::StartLevel(3, 23)) return false;
    if (played) {
      engine::Object* hand = engine::Object::Create("ScriptedPlayer");
      engine::Object::DontDestroyOnLoad(hand);
      hand->AddComponent<ScriptedPlayer>();
    }
    h.Advance(20);  // past the start and into the first waves
    return engine::Object::FindObjectOfType<GameController>() != nullptr;
  }
};

void LevelFrames(benchmark::State& state, bool played) {
  BusyLevel level;
  if (!level.Start(played)) {
    state.SkipWithError("level 3-23 did not start");
    return;
  }
  for (auto _ : state) level.h.Step();
}

void BM_BusyLevelFrame(benchmark::State& state) { LevelFrames(state, false); }
BENCHMARK(BM_BusyLevelFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);

void BM_BusyLevelFrameScriptedPlayer(benchmark::State& state) { LevelFrames(state, true); }
BENCHMARK(BM_BusyLevelFrameScriptedPlayer)->Unit(benchmark::kMicrosecond)->Iterations(3000);

// The player looks after each frame instead of in its update pass (its taps
// come a frame later), and only that look is timed.
void BM_BusyLevelScriptedPlayerLook(benchmark::State& state) {
  BusyLevel level;
  ScriptedPlayer* player = level.Start(true) ? engine::Object::FindObjectOfType<ScriptedPlayer>() : nullptr;
  if (!player) {
    state.SkipWithError("level 3-23 did not start");
    return;
  }
  player->SetEnabled(false);
  for (auto _ : state) {
    level.h.Step();
    const auto start = std::chrono::steady_clock::now();
    player->Update();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
}
BENCHMARK(BM_BusyLevelScriptedPlayerLook)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(3000);

}  // namespace
