// Loading and saving the player's record at full size: every level of the game,
// every station and ingredient, achievements and tutorials done.
#include <benchmark/benchmark.h>

#include "data/DataController.h"
#include "data/GameData.h"
#include "data/ItemsData.h"
#include "data/LevelData.h"
#include "data/LevelDataController.h"
#include "data/RestaurantData.h"
#include "engine/Application.h"
#include "engine/Files.h"
#include "engine/Nrbf.h"
#include "engine/Object.h"
#include "support/Harness.h"

namespace {

// Definitions and a record built from them, all from fixed formulas, so each run works on the same
// data. The definitions stay beside the record because the load benchmark brings what it read up
// to date against them.
struct FullGame {
  ItemsData items;
  std::vector<RestaurantData> restaurants;
  std::vector<LevelData> levels;
  GameData record;

  FullGame() {
    for (int id : {100300, 100100, 100200, 100000, 102000, 110000, 101000, 120000, 130000})
      items.items.push_back(ItemData{id, "Item", "1_1", 40});
    // One entry for each of the 17 chapters, 645 levels in all; the loop below reads entry c - 1,
    // so its bound and this list must change together.
    const int levelCounts[] = {30, 35, 35, 40, 35, 35, 40, 40, 35, 35, 35, 35, 40, 40, 45, 45, 45};
    for (int c = 1; c <= 17; ++c) {
      RestaurantData r;
      r.id = c;
      r.levelProgressLock = {levelCounts[c - 1]};
      for (int k = 0; k < 6; ++k) {
        MachineData m;
        // Ids carry the chapter, so they don't clash between restaurants: chapter 3 with k = 2
        // gives machine 320 and ingredient 3200.
        m.id = c * 100 + 10 * k;
        m.workTimes = {4, 3.5f, 3};
        m.upgradePrices = {0, 100, 400};
        r.machines.push_back(m);
        IngredientData i;
        i.id = c * 1000 + 100 * k;
        i.level = 1;
        i.golds = {6, 8, 10};
        r.ingredients.push_back(i);
      }
      restaurants.push_back(r);
      for (int l = 1; l <= levelCounts[c - 1]; ++l) {
        LevelData level;
        level.chapter = c;
        level.id = l;
        levels.push_back(level);
      }
    }
    // The steps below fill in this record, so it has to be built first, once all the definitions
    // are in.
    record = GameData(items, restaurants, levels);
    // Spreads the states over 0 to 3 without randomness: in chapter 1, level 1 gets 8 % 4 = 0 and
    // level 2 gets 15 % 4 = 3.
    for (LevelState& s : record.levelStates) s.level = (s.id * 7 + s.chapterId) % 4;
    for (int i = 0; i < 60; ++i)
      record.achivementDatas.ListAchivementData.push_back(
          AchivementData{"achievement_" + std::to_string(i), i * 13, i % 3});
    for (int i = 0; i < 120; ++i) record.completedTutorials.push_back(111111 + i);
    record.gold = 123456;
    record.IapDaily = 4.99f;
    record.SaveTime = 638396640001234567;
  }
};

void BM_SaveFullRecord(benchmark::State& state) {
  engine::testing::Harness h;
  FullGame game;
  auto path = h.dataDir() / "data.dat";
  size_t bytes = 0;
  // Each pass times the whole save: record to JSON, JSON to the container, container to disk.
  // Building the game stays outside the loop.
  for (auto _ : state) {
    std::string stream = engine::EncodeNrbfString(engine::ToJsonText(game.record));
    bytes = stream.size();
    benchmark::DoNotOptimize(engine::WriteFileAtomic(path, stream));
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveFullRecord)->Unit(benchmark::kMicrosecond);

void BM_LoadFullRecord(benchmark::State& state) {
  engine::testing::Harness h;
  FullGame game;
  auto path = h.dataDir() / "data.dat";
  // Written once, untimed; the loop only reads it.
  engine::WriteFileAtomic(path, engine::EncodeNrbfString(engine::ToJsonText(game.record)));
  for (auto _ : state) {
    auto bytes = engine::ReadFile(path);
    auto text = engine::DecodeNrbfString(*bytes);
    // A new record each pass, so nothing from the previous load is left for the update to find.
    GameData loaded;
    engine::FromJsonText(*text, loaded);
    loaded.UpdateGameData(game.items, game.restaurants, game.levels);
    benchmark::DoNotOptimize(loaded.levelStates.data());
  }
}
BENCHMARK(BM_LoadFullRecord)->Unit(benchmark::kMicrosecond);

// The hub's whole start-up read over the shipped definitions and a stored record.
void BM_HubLoadLocalData(benchmark::State& state) {
  engine::testing::Harness h;
  engine::Object* root = engine::Object::Create("Singletons");
  root->AddComponent<LevelDataController>();
  auto* hub = root->AddComponent<DataController>();
  // An untimed first load, so the loop measures repeated loads only.
  hub->LoadLocalData();
  // Lets work the load has put off, such as the delayed save of a fresh record, run before timing
  // starts.
  h.Advance(0.2);
  for (auto _ : state) hub->LoadLocalData();
  h.Advance(0.2);
}
BENCHMARK(BM_HubLoadLocalData)->Unit(benchmark::kMillisecond);

// The first read of a run: a fresh level service each time, so every
// definition comes from its file.
void BM_HubFirstLoadLocalData(benchmark::State& state) {
  engine::testing::Harness h;
  for (auto _ : state) {
    // Only LoadLocalData is timed; making the services and tearing them down are left out.
    state.PauseTiming();
    engine::Object* root = engine::Object::Create("Singletons");
    root->AddComponent<LevelDataController>();
    auto* hub = root->AddComponent<DataController>();
    state.ResumeTiming();
    hub->LoadLocalData();
    state.PauseTiming();
    h.Advance(0.2);
    engine::Object::Destroy(root);
    h.Step();
    // The clock must be running again before the next pass, which begins by pausing it.
    state.ResumeTiming();
  }
}
BENCHMARK(BM_HubFirstLoadLocalData)->Unit(benchmark::kMillisecond);

}  // namespace
