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
#include "app/ScriptedPlayer.h"
#include "data/DataController.h"
#include "data/EventDataController.h"
#include "data/LevelDataController.h"
#include "engine/Engine.h"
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

  // Each family of dishes had a dish of it served.
  static void ExpectServedFromEach(const GameController* level, const std::vector<std::vector<int>>& families) {
    for (const auto& family : families)
      EXPECT_TRUE(std::any_of(level->servedFoods.begin(), level->servedFoods.end(),
                              [&](int food) { return std::find(family.begin(), family.end(), food) != family.end(); }))
          << "nothing served of the family of " << family.front();
  }
  // A fresh engine and services for the next case.
  void Restart() {
    h.Restart();
    platform::Services::Reset();
    engine::Engine::AddPreUpdateHook(platform::Services::Update);
    engine::Object::Instantiate(engine::Templates::Get("GameServices"));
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
      ASSERT_TRUE(levels->lastestPassedLevel);
      EXPECT_EQ(levels->lastestPassedLevel->id, c.level);
      EXPECT_EQ(levels->collectedGold, level->GetGoldsReward());
      EXPECT_GT(levels->collectedGold, 0);
    }
    Restart();
  }
}

TEST_F(PlayLevelTest, LevelsThatDoNotExistAreRefusedAndEventChaptersGoThroughTheEventStore) {
  for (auto [chapter, level] : {std::pair{1, 31}, std::pair{18, 1}, std::pair{51, 16}}) {
    SCOPED_TRACE(std::to_string(chapter) + "_" + std::to_string(level));
    EXPECT_FALSE(app::StartLevel(chapter, level));
  }
  // The event restaurants have no play scene yet; their level is made current all the same.
  app::StartLevel(51, 2);
  EXPECT_EQ(EventDataController::Instance()->currentChapter, 51);
  ASSERT_TRUE(LevelDataController::Instance()->currentLevel);
  EXPECT_EQ(LevelDataController::Instance()->currentLevel->chapter, 51);
  EXPECT_EQ(LevelDataController::Instance()->currentLevel->id, 2);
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
      {12, 23, {500, 510, 520, 530}, 1, "Kitchen/TakoyakiPlates/Plate", {{5100}, {5400, 5462, 5525}, {5700}}},
      {12, 23, {500, 510, 520, 530}, 3, "Kitchen/RamuneCups/Cup", {{5100}, {5400, 5462, 5525}, {5700}}},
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
    Hand(0.25f);
    GameController* level = PlayToTheEnd(300);
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(level->isGameWin);
    for (int i = 1; i <= 3; ++i) {
      engine::Object* plate = FindShownOrHidden(c.plateGroup + std::to_string(i));
      ASSERT_NE(plate, nullptr);
      EXPECT_EQ(plate->activeSelf(), i <= c.upgrade) << plate->Path();
    }
    ExpectServedFromEach(level, c.families);
    Restart();
  }
}

TEST_F(PlayLevelTest, ThePizzaChainAndTheFestivalsOvensWinWithANewPlayersStations) {
  struct Case {
    int chapter, level;
    std::vector<std::vector<int>> families;  // each has a dish served
  };
  const Case cases[] = {
      {3, 19, {{17044}, {17089, 17090}, {17135}, {17900}}},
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
