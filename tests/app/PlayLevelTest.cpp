// "--play CHAPTER_LEVEL --autoplay": the run prepared as the title screen's
// Play prepares it, the level's restaurant scene, and the scripted player
// taking it to its end: a win hands the level and its gold to the menu, a
// slowed-down player loses a later level, and the closing line is printed
// once.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/PlayLevel.h"
#include "app/Runner.h"
#include "app/SceneController.h"
#include "app/ScriptedPlayer.h"
#include "data/DataController.h"
#include "data/EventDataController.h"
#include "data/LevelDataController.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "level/GameController.h"
#include "platform/Services.h"
#include "support/Harness.h"

namespace {

class PlayLevelTest : public ::testing::Test {
 protected:
  PlayLevelTest() {
    platform::Services::Reset();
    engine::Engine::AddPreUpdateHook(platform::Services::Update);
    engine::Object::Instantiate(engine::Templates::Get("GameServices"));
  }
  ~PlayLevelTest() override { platform::Services::Reset(); }

  // A new run for the next case of a table.
  void Restart() {
    h.Restart();
    platform::Services::Reset();
    engine::Engine::AddPreUpdateHook(platform::Services::Update);
    engine::Object::Instantiate(engine::Templates::Get("GameServices"));
  }

  ScriptedPlayer* Hand(float reactionDelay) {
    engine::Object* hand = engine::Object::Create("ScriptedPlayer");
    engine::Object::DontDestroyOnLoad(hand);
    auto* player = hand->AddComponent<ScriptedPlayer>();
    player->reactionDelay = reactionDelay;
    return player;
  }
  // Steps until the level has ended and its end step is through, at most this many seconds.
  GameController* PlayToTheEnd(double seconds) {
    for (int frame = 0; frame < seconds * 60; ++frame) {
      GameController* level = engine::Object::FindObjectOfType<GameController>();
      if (level && level->isEndGame) {
        h.Advance(1);
        return level;
      }
      h.Step();
    }
    return nullptr;
  }

  // Hands the started level to the scripted player and expects a win, the
  // plates of a group shown up to the upgrade and a dish of each family
  // served; then starts the next run.
  void PlayToAWin(const std::string& plateGroup, int upgrade, const std::vector<std::vector<int>>& families) {
    Hand(0.25f);
    GameController* level = PlayToTheEnd(300);
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(level->isGameWin);
    for (int i = 1; i <= 3; ++i) {
      engine::Object* plate = FindShownOrHidden(plateGroup + std::to_string(i));
      ASSERT_NE(plate, nullptr);
      EXPECT_EQ(plate->activeSelf(), i <= upgrade) << plate->Path();
    }
    ExpectServedFromEach(level, families);
    Restart();
  }
  // Each family of dishes had a dish of it served.
  static void ExpectServedFromEach(const GameController* level, const std::vector<std::vector<int>>& families) {
    for (const auto& family : families)
      EXPECT_TRUE(std::any_of(level->servedFoods.begin(), level->servedFoods.end(),
                              [&](int food) { return std::find(family.begin(), family.end(), food) != family.end(); }))
          << "nothing served of the family of " << family.front();
  }

  static engine::Object* FindShownOrHidden(const std::string& path) {
    engine::Object* found = nullptr;
    engine::World::VisitAll(true, [&](engine::Object* o) {
      if (!found && o->Path() == path) found = o;
    });
    return found;
  }

  engine::testing::Harness h;
};

TEST_F(PlayLevelTest, TheScriptedPlayerWinsEarlyLevelsAndASlowOneLosesALaterLevel) {
  struct Case {
    int level;
    float reactionDelay;
    int upgrade;  // of the toaster, the plates and the coffee machine
    bool won;
  };
  const Case cases[] = {{1, 0.25f, 1, true}, {4, 0.25f, 1, true},  {6, 0.25f, 1, true},
                        {6, 3.0f, 1, false}, {12, 3.0f, 1, false}, {25, 0.25f, 3, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE("level 1-" + std::to_string(c.level) + ", reaction " + std::to_string(c.reactionDelay) +
                 " s, upgrade " + std::to_string(c.upgrade));
    ASSERT_TRUE(app::StartLevel(1, c.level));
    for (int station : {100, 110, 120}) DataController::Instance()->SetMachineLevel(station, c.upgrade);
    Hand(c.reactionDelay);
    GameController* level = PlayToTheEnd(240);
    ASSERT_NE(level, nullptr);
    // As many toasters, plates and coffee stations play as the upgrades give.
    for (const char* kind : {"Toasters/Toaster", "Plates/Plate", "CoffeeGroup/Coffee"})
      for (int i = 1; i <= 3; ++i) {
        engine::Object* o = FindShownOrHidden("Kitchen/" + std::string(kind) + std::to_string(i));
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->activeSelf(), i <= c.upgrade && (c.level >= 5 || std::string(kind) != "CoffeeGroup/Coffee"))
            << kind << i;
      }
    EXPECT_EQ(level->levelData.id, c.level);
    EXPECT_EQ(level->isGameWin, c.won);
    LevelDataController* levels = LevelDataController::Instance();
    if (c.won) {
      ASSERT_TRUE(levels->lastestPassedLevel());
      EXPECT_EQ(levels->lastestPassedLevel()->id, c.level);
      EXPECT_EQ(levels->collectedGold(), level->GetGoldsReward());
      EXPECT_GT(levels->collectedGold(), 0);
    }
    Restart();
  }
}

// The restaurants of the dispensers, batch and self-refilling stations, at the first and the last
// upgrade: every family's dish reaches the customers through the taps a player makes, and the
// level is won.
TEST_F(PlayLevelTest, TheScriptedPlayerServesEveryStationFamilyOfTheirRestaurants) {
  struct Case {
    int chapter, level, upgrade;
    std::vector<int> kinds;   // upgraded together
    std::vector<int> dishes;  // each served at least once
  };
  const Case cases[] = {
      // Flatbread from the oven by itself, chicken and vegetables from the grill groups' tap areas.
      {2, 7, 1, {1600, 1610, 1620, 1670}, {16842}},
      {2, 12, 3, {1600, 1610, 1620, 1670}, {16841, 16842}},
      // Wine from its glasses, stew with sauce and asparagus tips.
      {7, 20, 1, {900, 910, 920, 930, 940, 950}, {9950, 9654}},
      {7, 20, 3, {900, 910, 920, 930, 940, 950}, {9950, 9710}},
      // Buns from the dispensers under steak and sausage, fries in batches, soda by itself.
      {9, 15, 1, {200, 210, 220, 230, 240, 250, 260}, {2000, 2231, 2300}},
      {9, 15, 3, {200, 210, 220, 230, 240, 250, 260}, {2000, 2231, 2300}},
      // Shaved ice by itself, crepes topped in order.
      {10, 17, 1, {300, 310, 320, 330, 340, 350}, {3216, 3300}},
      {10, 17, 3, {300, 310, 320, 330, 340, 350}, {3216, 3300}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.chapter) + "_" + std::to_string(c.level) + ", upgrade " + std::to_string(c.upgrade));
    ASSERT_TRUE(app::StartLevel(c.chapter, c.level));
    for (int kind : c.kinds) DataController::Instance()->SetMachineLevel(kind, c.upgrade);
    Hand(0.25f);
    GameController* level = PlayToTheEnd(300);
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(level->isGameWin);
    for (int dish : c.dishes)
      EXPECT_NE(std::find(level->servedFoods.begin(), level->servedFoods.end(), dish), level->servedFoods.end())
          << "no " << dish << " served";
    Restart();
  }
}

// The restaurants whose stations come in rows: the spits (4), the crab row
// (5) and the pie oven (6), each in a level that has all its stations.
TEST_F(PlayLevelTest, TheScriptedPlayerWinsTheRowRestaurants) {
  struct Case {
    int chapter, level;
    const char* row;  // the first station of the row, which takes part
  };
  for (const Case& c :
       {Case{4, 21, "Kitchen/Spits/Spit1"}, Case{5, 18, "Kitchen/CrabRow/Crab1"}, Case{6, 18, "Kitchen/Oven/Pie1"}}) {
    SCOPED_TRACE(std::to_string(c.chapter) + "-" + std::to_string(c.level));
    ASSERT_TRUE(app::StartLevel(c.chapter, c.level));
    Hand(0.25f);
    GameController* level = PlayToTheEnd(240);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->levelData.chapter, c.chapter);
    EXPECT_TRUE(level->isGameWin);
    EXPECT_FALSE(level->servedFoods.empty());
    engine::Object* row = FindShownOrHidden(c.row);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->activeInHierarchy());
    h.Restart();
    platform::Services::Reset();
    engine::Engine::AddPreUpdateHook(platform::Services::Update);
    engine::Object::Instantiate(engine::Templates::Get("GameServices"));
  }
}

TEST_F(PlayLevelTest, LevelsThatDoNotExistAreRefusedAndEventChaptersGoThroughTheEventStore) {
  struct Case {
    int chapter;
    int level;
    const char* says;
  };
  const std::string restaurants = "the restaurants are 1 to 17 and the event restaurants 51 and 52";
  for (const Case& c : {Case{1, 31, "restaurant 1 has no level 1_31; its levels are 1 to 30"},
                        Case{51, 16, "event restaurant 51 has no level 51_16; its levels are 1 to 15"},
                        Case{18, 1, "there is no restaurant 18; "}, Case{99, 1, "there is no restaurant 99; "},
                        Case{50, 2, "there is no restaurant 50; "}}) {
    SCOPED_TRACE(std::to_string(c.chapter) + "_" + std::to_string(c.level));
    engine::Log::ClearLines();
    EXPECT_FALSE(app::StartLevel(c.chapter, c.level));
    EXPECT_TRUE(engine::Log::Contains(c.says)) << engine::Log::Lines().back();
    if (std::string(c.says).starts_with("there is no"))
      EXPECT_TRUE(engine::Log::Contains(c.says + restaurants)) << engine::Log::Lines().back();
  }
  // The event restaurants have no play scene yet; their level is made current all the same.
  app::StartLevel(51, 2);
  EXPECT_EQ(EventDataController::Instance()->currentChapter, 51);
  ASSERT_TRUE(LevelDataController::Instance()->currentLevel);
  EXPECT_EQ(LevelDataController::Instance()->currentLevel->chapter, 51);
  EXPECT_EQ(LevelDataController::Instance()->currentLevel->id, 2);
}

TEST_F(PlayLevelTest, ALevelStartedWhileAnotherSceneLoadsIsRefusedAndTheLoadingLevelPlays) {
  struct Case {
    int chapter, level;
  };
  for (const Case& c : {Case{2, 3}, Case{51, 2}, Case{1, 7}}) {
    SCOPED_TRACE(std::to_string(c.chapter) + "_" + std::to_string(c.level));
    ASSERT_TRUE(app::StartLevel(1, 4));
    const std::string loading = SceneController::Instance()->lastRequestedScene();
    const int eventChapter = EventDataController::Instance()->currentChapter;
    h.Step();
    ASSERT_TRUE(SceneController::Instance()->isLoading());

    EXPECT_FALSE(app::StartLevel(c.chapter, c.level));
    EXPECT_EQ(DataController::Instance()->currentChapter, 1);
    EXPECT_EQ(EventDataController::Instance()->currentChapter, eventChapter);
    GameController* level = nullptr;
    for (int frame = 0; frame < 600 && (!level || SceneController::Instance()->isLoading()); ++frame) {
      h.Step();
      level = engine::Object::FindObjectOfType<GameController>();
    }
    h.Step();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), loading);
    EXPECT_EQ(level->levelData.chapter, 1);
    EXPECT_EQ(level->levelData.id, 4);
    ASSERT_TRUE(LevelDataController::Instance()->currentLevel);
    EXPECT_EQ(LevelDataController::Instance()->currentLevel->chapter, 1);
    EXPECT_EQ(LevelDataController::Instance()->currentLevel->id, 4);
    Restart();
  }
}

TEST_F(PlayLevelTest, BatchAndSelfRefillingRestaurantsAreWonWithEveryStationServing) {
  struct Case {
    int chapter, level;
    std::vector<int> kinds;  // the restaurant's station kinds, all set to the upgrade
    int upgrade;
    std::string plateGroup;                  // plates shown by the upgrade
    std::vector<std::vector<int>> families;  // each family has a dish served
  };
  // 12-16 asks for more takoyaki than one plate gives: it is won with the plates' first upgrade.
  const Case cases[] = {
      {12, 22, {500, 510, 520, 530}, 1, "Kitchen/TakoyakiPlates/Plate", {{5100}, {5400, 5462, 5525}, {5700}}},
      {12, 22, {500, 510, 520, 530}, 3, "Kitchen/RamuneCups/Cup", {{5100}, {5400, 5462, 5525}, {5700}}},
      {12, 16, {500, 510, 520, 530}, 2, "Kitchen/TakoyakiPlates/Plate", {{5100}, {5400, 5462, 5525}}},
      {13, 17, {600, 610, 620, 630}, 1, "Kitchen/MousseCups/Cup", {{6100, 6164, 6229}, {6400, 6466}, {6700}}},
      {16,
       13,
       {1300, 1310, 1320, 1330, 1340},
       2,
       "Kitchen/FondueBowls/Bowl",
       {{13100, 13172}, {13400, 13473}, {13700}}},
      {52, 8, {5290, 5210, 5220, 5230, 5240}, 1, "Kitchen/Plates/Plate", {{52100, 52179}, {52400}, {52700}, {52900}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.chapter) + "-" + std::to_string(c.level) + ", upgrade " +
                 std::to_string(c.upgrade));
    ASSERT_TRUE(app::StartLevel(c.chapter, c.level));
    for (int kind : c.kinds)
      if (c.chapter >= 51) EventDataController::Instance()->SetMachineLevel(kind, c.upgrade);
      else DataController::Instance()->SetMachineLevel(kind, c.upgrade);
    PlayToAWin(c.plateGroup, c.upgrade, c.families);
  }
}

TEST_F(PlayLevelTest, VesselRestaurantsAreWonWithTheirDrinksPouredAndServed) {
  struct Case {
    int chapter, level;
    int vessel, upgrade;                     // the vessel's station kind and its upgrade level
    std::string cups;                        // its cups or glasses, shown by the upgrade
    std::vector<std::vector<int>> families;  // a dish of each served: the vessel's drink first
  };
  const Case cases[] = {
      {8, 7, 1040, 1, "Kitchen/TeaCups/Cup", {{10700}, {10400}}},
      {11, 16, 430, 2, "Kitchen/TeaCups/Cup", {{4700}, {4400, 4461}, {4100, 4159, 4219}}},
      {14, 11, 1130, 3, "Kitchen/ChaiCups/Cup", {{11700}, {11100, 11167}, {11400, 11468}}},
      {15, 11, 1250, 2, "Kitchen/CocktailGlasses/Glass", {{12900}, {12169, 12239}}},
      {17, 31, 1450, 1, "Kitchen/CocktailGlasses/Glass", {{14950}, {14800, 14878}, {14400, 14477}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.chapter) + "-" + std::to_string(c.level));
    ASSERT_TRUE(app::StartLevel(c.chapter, c.level));
    DataController::Instance()->SetMachineLevel(c.vessel, c.upgrade);
    PlayToAWin(c.cups, c.upgrade, c.families);
  }
}

TEST_F(PlayLevelTest, ThePizzaChainAndTheFestivalsOvensWinWithANewPlayersStations) {
  struct Case {
    int chapter, level;
    std::vector<std::vector<int>> families;  // each has a dish served
  };
  const Case cases[] = {
      {3, 20, {{17044}, {17089, 17090}, {17135}, {17900}}},
      {51, 8, {{51100}, {51200}, {51300}, {51500, 51700}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.chapter) + "-" + std::to_string(c.level));
    ASSERT_TRUE(app::StartLevel(c.chapter, c.level));
    Hand(0.25f);
    GameController* level = PlayToTheEnd(300);
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(level->isGameWin);
    ExpectServedFromEach(level, c.families);
    Restart();
  }
}

TEST(PlayLevelRun, AFreshRunSavesTheRecordAndPrintsOneClosingLine) {
  // Straight into level 1-1, and a new player's start through the title screen into its first level.
  for (const std::string play : {"1_1", ""}) {
    SCOPED_TRACE("--play \"" + play + "\"");
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("tolvenari-play-level-run-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    app::RunOptions o;
    o.headless = true;
    o.dataDir = dir.string();
    o.seconds = 100;
    o.play = play;
    o.autoplay = true;
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(app::Run(o), 0);
    const std::string out = ::testing::internal::GetCapturedStdout();
    const size_t first = out.find("Level 1_1 won: gold ");
    EXPECT_NE(first, std::string::npos) << out;
    EXPECT_EQ(out.find("Level 1_1", first + 1), std::string::npos) << out;
    EXPECT_NE(out.find(", hearts "), std::string::npos) << out;
    EXPECT_NE(out.find(", dishes served "), std::string::npos) << out;
    EXPECT_TRUE(std::filesystem::exists(dir / "data.dat"));
    std::filesystem::remove_all(dir);
  }
}

}  // namespace
