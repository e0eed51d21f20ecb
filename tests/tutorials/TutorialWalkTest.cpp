// Every shipped station tutorial, entered as the level map's Play enters it
// on a new player's record: the tutorial scene loads in place of the play
// scene, the scripted player taps the runner's panels until the chain has
// started the level, then plays the level to a win. No line of the run is
// an error or a warning.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/PlayLevel.h"
#include "app/ScriptedPlayer.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "level/GameController.h"
#include "platform/Services.h"
#include "support/Harness.h"
#include "tutorials/TutorialChain.h"

namespace {

struct Walk {
  int chapter, level;
  const char* scene;
};

// Level and scene, as the level map's table has them.
constexpr Walk kWalks[] = {
    {1, 8, "Restaurant1_2"},   {1, 10, "Restaurant1_3"},  {10, 1, "Restaurant3_1"},
    {2, 1, "Restaurant16_1"},  {2, 5, "Restaurant16_2"},  {3, 1, "Restaurant17_1"},   {3, 16, "Restaurant17_2"},
    {4, 1, "Restaurant18_1"},  {4, 21, "Restaurant18_2"}, {5, 1, "Restaurant7_1"},    {5, 5, "Restaurant7_2"},
    {5, 15, "Restaurant7_3"},  {6, 1, "Restaurant8_1"},   {6, 5, "Restaurant8_2"},    {6, 15, "Restaurant8_4"},
    {7, 1, "Restaurant9_1"},   {7, 8, "Restaurant9_2"},   {7, 30, "Restaurant9_3"},   {8, 1, "Restaurant10_1"},
    {8, 5, "Restaurant10_2"},  {9, 1, "Restaurant2_1"},   {9, 3, "Restaurant2_2"},    {10, 5, "Restaurant3_2"},
    {10, 11, "Restaurant3_3"}, {11, 1, "Restaurant4_1"},  {11, 3, "Restaurant4_2"},   {12, 1, "Restaurant5_1"},
    {12, 8, "Restaurant5_2"},  {13, 1, "Restaurant6_1"},  {14, 1, "Restaurant11_1"},  {14, 3, "Restaurant11_2"},
    {15, 1, "Restaurant12_1"}, {15, 5, "Restaurant12_2"}, {15, 18, "Restaurant12_3"}, {16, 1, "Restaurant13_1"},
    {17, 1, "Restaurant14_1"},
};

class TutorialWalkTest : public ::testing::Test {
 protected:
  void Begin() {
    h.Restart();
    platform::Services::Reset();
    engine::Engine::AddPreUpdateHook(platform::Services::Update);
    engine::Object::Instantiate(engine::Templates::Get("GameServices"));
  }
  ~TutorialWalkTest() override { platform::Services::Reset(); }
  template <size_t N>
  void Walks(const Walk (&walks)[N]);

  engine::testing::Harness h;
};

// 1-13 shares its tutorial with 11-3, so it walks on a record of its own.
constexpr Walk kPuddingWalk[] = {{1, 13, "Restaurant1_4"}};

TEST_F(TutorialWalkTest, EachTutorialSceneIsPlayedThroughItsChainAndWon) { Walks(kWalks); }

TEST_F(TutorialWalkTest, ThePuddingSceneIsPlayedThroughItsChainAndWon) { Walks(kPuddingWalk); }

template <size_t N>
void TutorialWalkTest::Walks(const Walk (&walks)[N]) {
  for (const Walk& w : walks) {
    const std::string name = std::to_string(w.chapter) + "_" + std::to_string(w.level);
    SCOPED_TRACE("level " + name + " in " + w.scene);
    Begin();
    const std::string logFile = (h.dataDir() / (name + ".log")).string();
    engine::Log::SetFile(logFile);
    ASSERT_TRUE(app::StartLevel(w.chapter, w.level));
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
    engine::Log::SetFile("");
    ASSERT_NE(level, nullptr) << "the level did not end";
    EXPECT_NE(engine::SceneManager::GetSceneByName(w.scene), nullptr);
    EXPECT_TRUE(chained) << "no step runner ran";
    EXPECT_EQ(TutorialChain::Live(), nullptr);
    EXPECT_TRUE(level->isGameWin);
    std::ifstream log(logFile);
    for (std::string line; std::getline(log, line);)
      EXPECT_TRUE(line.rfind("[error]", 0) != 0 && line.rfind("[warning]", 0) != 0) << line;
  }
}

}  // namespace
