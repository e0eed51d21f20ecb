// A new player's first start: Play on the title screen loads the first-play
// scene, the scripted player taps its panels as a person would and wins the
// level, and the run goes on to the menu. The first-play analytics are in the
// player's analytics file, and no line of the run is an error.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/Runner.h"
#include "app/ScriptedPlayer.h"
#include "app/SceneController.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "level/GameController.h"
#include "platform/Services.h"
#include "support/Harness.h"
#include "support/Taps.h"
#include "tutorials/ReadyDerodirTutorial.h"
#include "tutorials/TutorialChain.h"

namespace {

class FirstStartWalk : public ::testing::Test {
 protected:
  FirstStartWalk() {
    // A time zone that asks for no consent, so the title screen shows Play at once.
    h.clock().SetLocalOffsetMinutes(420);
    app::InstallServices();
    engine::Object::Instantiate(engine::Templates::Get("GameServices"));
    h.LoadScene("Login");
    h.Advance(1.5);
  }
  ~FirstStartWalk() override { platform::Services::Reset(); }

  bool Until(const char* scene, double seconds) {
    for (int frame = 0; frame < seconds * 60; ++frame) {
      if (engine::SceneManager::GetSceneByName(scene) && !SceneController::Instance()->isLoading()) return true;
      h.Step();
    }
    return false;
  }
  int Lines(const std::string& file, const std::string& part) const {
    std::ifstream in(h.dataDir() / file);
    int n = 0;
    for (std::string line; std::getline(in, line);) n += line.find(part) != std::string::npos;
    return n;
  }

  engine::testing::Harness h;
};

TEST_F(FirstStartWalk, TheFirstPlaySceneIsPlayedThroughItsChainAndWonThenTheMenuOpens) {
  const std::string logFile = (h.dataDir() / "first.log").string();
  engine::Log::SetFile(logFile);
  ASSERT_TRUE(engine::testing::TapObject("Canvas/PlayButton"));
  ASSERT_TRUE(Until("Restaurant1_1", 8));
  EXPECT_NE(engine::Object::FindObjectOfType<ReadyDerodirTutorial>(), nullptr) << "the ready popup is in the scene";
  engine::Object* hand = engine::Object::Create("ScriptedPlayer");
  engine::Object::DontDestroyOnLoad(hand);
  hand->AddComponent<ScriptedPlayer>();

  bool chained = false;
  GameController* level = nullptr;
  for (int frame = 0; frame < 300 * 60 && !level; ++frame) {
    h.Step();
    if (TutorialChain::Live()) chained = true;
    GameController* found = engine::Object::FindObjectOfType<GameController>();
    if (found && found->isEndGame) level = found;
  }
  ASSERT_NE(level, nullptr) << "the level did not end";
  EXPECT_TRUE(chained) << "no step runner ran";
  EXPECT_TRUE(level->isGameWin);
  EXPECT_TRUE(Until("MainMenu", 60));
  engine::Log::SetFile("");
  EXPECT_EQ(Lines("analytics.jsonl", "\"tut_level_1\""), 1);
  std::ifstream log(logFile);
  for (std::string line; std::getline(log, line);)
    EXPECT_TRUE(line.rfind("[error]", 0) != 0) << line;
}

}  // namespace
