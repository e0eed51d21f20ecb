// The shipped first-play scene, reached as a new player reaches it: Play on
// the title screen. Its six panels come after their waits with the level
// frozen, the first user properties and "tut_level_1" are sent once, the last
// tap starts the level loop once; the ready popup shows once after 8 s without
// a press and never once the level has ended. Leaving the scene in the middle
// of its chain leaves the next screen working. Taps go through the panels'
// buttons, time through frames.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/Runner.h"
#include "app/SceneController.h"
#include "app/ScriptedPlayer.h"
#include "data/DataController.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "level/GameController.h"
#include "level/IngredientHolder.h"
#include "level/Machine.h"
#include "level/ServePlateController.h"
#include "level/ToppingIngredient.h"
#include "platform/Analytics.h"
#include "platform/Services.h"
#include "support/Harness.h"
#include "support/Taps.h"
#include "tutorials/FirstPlayTutorials.h"
#include "tutorials/ReadyDerodirTutorial.h"
#include "tutorials/TutorialChain.h"
#include "ui/UIController.h"

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kToaster = 110;

class FirstPlayScene : public ::testing::Test {
 protected:
  FirstPlayScene() {
    // A time zone that asks for no consent, so the title screen shows Play at once.
    h.clock().SetLocalOffsetMinutes(420);
    app::InstallServices();
    engine::Object::Instantiate(engine::Templates::Get("GameServices"));
    h.LoadScene("Login");
    h.Advance(1.5);
  }
  ~FirstPlayScene() override { platform::Services::Reset(); }

  // Steps until the scene is in and no change runs; false after `seconds`.
  bool Until(const char* scene, double seconds) {
    for (int frame = 0; frame < seconds * 60; ++frame) {
      if (engine::SceneManager::GetSceneByName(scene) && !SceneController::Instance()->isLoading()) return true;
      h.Step();
    }
    return false;
  }
  // Play on the title screen, until the first-play scene is in.
  void Enter() {
    ASSERT_TRUE(engine::testing::TapObject("Canvas/PlayButton"));
    for (int frame = 0; frame < 8 * 60 && !engine::SceneManager::GetSceneByName("Restaurant1_1"); ++frame) h.Step();
    ASSERT_NE(engine::SceneManager::GetSceneByName("Restaurant1_1"), nullptr);
  }
  static engine::Object* Panel(int i) { return engine::Object::FindByPath("Canvas/TutorialPanel" + std::to_string(i)); }
  static bool Shown(int i) { return Panel(i) && Panel(i)->activeInHierarchy(); }
  // Game seconds until panel i shows (at most 20).
  double UntilShown(int i) {
    const double start = engine::Time::time();
    for (int frame = 0; frame < 1200 && !Shown(i); ++frame) h.Step();
    EXPECT_TRUE(Shown(i)) << "panel " << i;
    return engine::Time::time() - start;
  }
  static bool TapPanel(int i) { return Panel(i) && engine::testing::TapObject(Panel(i)->Find("Window/Button")); }
  // The panels tapped through, each as soon as it shows.
  void TapThrough() {
    for (int i = 0; i < 6; ++i) {
      UntilShown(i);
      ASSERT_TRUE(TapPanel(i)) << "panel " << i;
    }
  }
  static GameController* Level() { return engine::Object::FindObjectOfType<GameController>(); }
  static platform::RecordingAnalytics& Analytics() {
    return dynamic_cast<platform::RecordingAnalytics&>(platform::Services::Analytics());
  }
  static int Events(const std::string& name) {
    int n = 0;
    for (const auto& e : Analytics().events()) n += e.name == name;
    return n;
  }
  static int PropertiesSet(const std::string& name) {
    int n = 0;
    for (const auto& p : Analytics().userProperties()) n += p.name == name;
    return n;
  }
  static bool CanBack() { return UIController::Instance()->CanBack(); }
  ScriptedPlayer* AddPlayer() {
    engine::Object* hand = engine::Object::Create("ScriptedPlayer");
    engine::Object::DontDestroyOnLoad(hand);
    return hand->AddComponent<ScriptedPlayer>();
  }
  int Lines(const std::string& file, const std::string& part) const {
    std::ifstream in(h.dataDir() / file);
    int n = 0;
    for (std::string line; std::getline(in, line);) n += line.find(part) != std::string::npos;
    return n;
  }

  engine::testing::Harness h;
};

TEST_F(FirstPlayScene, ItsPanelsComeAfterTheirWaitsAndTheLastTapStartsTheLoopOnce) {
  Enter();
  const float work = DataController::Instance()->GetMachineWorkTime(kToaster, false);
  ASSERT_GT(work, 0.5f);
  const double waits[] = {FirstPlayTutorial::kStartDelay, 1, 0.25, work, 0.25, 0.25};
  auto* chain = engine::Object::FindObjectOfType<FirstPlayTutorial>();
  ASSERT_NE(chain, nullptr);
  engine::Ref<FirstPlayTutorial> alive = chain;
  Machine* toaster = chain->breadMachine.get();
  ASSERT_EQ(toaster->id, kToaster);
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE("panel " + std::to_string(i));
    // The first wait runs from the scene's start, a frame before this test sees it.
    EXPECT_NEAR(UntilShown(i), waits[i], (i == 0 ? 2 : 1) * kFrame + 1e-4);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_FALSE(CanBack());
    for (int other = i + 1; other < 6; ++other) EXPECT_FALSE(Shown(other)) << "one panel at a time";
    if (i == 3) EXPECT_EQ(toaster->state, MachineStates::Completed) << "the bread is done with its panel";
    EXPECT_FALSE(Level()->isPlaying);
    EXPECT_EQ(Events("tutorial_begin"), 1);
    EXPECT_EQ(PropertiesSet("Chapter"), 1);
    EXPECT_EQ(Analytics().userProperty("Level"), "1_1_0");
    EXPECT_EQ(Analytics().userProperty("Chapter"), "0");
    EXPECT_EQ(Events("tut_level_1"), 0);
    ASSERT_TRUE(TapPanel(i));
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(Panel(i), nullptr) << "destroyed by its tap";
  }
  EXPECT_EQ(Events("tut_level_1"), 1);
  EXPECT_EQ(Analytics().events().back().name, "tut_level_1");
  EXPECT_EQ(Analytics().events().back().params,
            (std::vector<platform::AnalyticsParam>{{"first_food", int64_t{1}}}));
  EXPECT_TRUE(CanBack());
  EXPECT_EQ(engine::Prefs::GetInt("user_property_level", 0), 1);
  h.Step();
  EXPECT_FALSE(alive) << "the runner removed";
  EXPECT_EQ(TutorialChain::Live(), nullptr);

  // One loop: play time runs at the clock's pace (a second loop would double it).
  h.Advance(0.5 + kFrame);
  ASSERT_TRUE(Level()->isPlaying);
  const float before = Level()->playTime;
  h.Advance(4);
  EXPECT_NEAR(Level()->playTime - before, 4, 2 * kFrame);
  EXPECT_EQ(Events("tut_level_1"), 1);
  EXPECT_EQ(PropertiesSet("Chapter"), 1) << "the first user properties are sent once";
}

TEST_F(FirstPlayScene, TheReadyPopupShowsOnceAfterEightIdleSeconds) {
  Enter();
  TapThrough();
  auto* ready = engine::Object::FindObjectOfType<ReadyDerodirTutorial>();
  ASSERT_NE(ready, nullptr);
  engine::Ref<ReadyDerodirTutorial> alive = ready;
  engine::Object* popup = ready->readyDerodirTutorial.get();
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(ready->gameController.get(), Level()) << "wired to the scene's level";
  // Presses less than 8 s apart keep it away; the last one was the serve.
  for (int i = 0; i < 2; ++i) {
    h.Advance(7);
    engine::testing::TapAt({5, 5});
  }
  h.Advance(7.9);
  EXPECT_FALSE(popup->activeInHierarchy());
  h.Advance(0.2);
  ASSERT_TRUE(popup->activeInHierarchy());
  EXPECT_TRUE(Level()->isShowAds) << "the pause panel kept away";
  EXPECT_EQ(engine::Time::timeScale(), 1) << "the level goes on under it";
  ASSERT_TRUE(engine::testing::TapObject(popup->Find("Tap")));
  h.Step();
  EXPECT_FALSE(alive) << "once only: gone with its tap";
  EXPECT_FALSE(Level()->isShowAds);
}

TEST_F(FirstPlayScene, TheReadyPopupNeverShowsOnceTheLevelHasEnded) {
  Enter();
  ScriptedPlayer* player = AddPlayer();
  GameController* level = nullptr;
  for (int frame = 0; frame < 300 * 60 && !level; ++frame) {
    h.Step();
    if (Level() && Level()->isEndGame) level = Level();
  }
  ASSERT_NE(level, nullptr) << "the level did not end";
  engine::Object::Destroy(player->gameObject());
  auto* ready = engine::Object::FindObjectOfType<ReadyDerodirTutorial>();
  ASSERT_NE(ready, nullptr);
  ASSERT_FALSE(ready->isShow) << "the player's presses kept it away while the level ran";
  const double start = engine::Time::time();
  h.Advance(12);
  ASSERT_GT(engine::Time::time() - start, 9) << "game time ran after the end";
  EXPECT_FALSE(ready->isShow);
  EXPECT_FALSE(ready->readyDerodirTutorial->activeInHierarchy());
}

// Leaving the scene while a panel is up or during a wait, by a scene change:
// the title screen that comes next runs its waits and panels, and its Play
// starts the game (the menu: the first-play scene was marked played when it
// was chosen).
struct Leave {
  const char* name;
  int tappedBefore;  // panels tapped before leaving
  bool underPanel;   // leave with the next panel up, or during its wait
};

void PrintTo(const Leave& leave, std::ostream* os) { *os << leave.name; }

class LeavingFirstPlay : public FirstPlayScene, public ::testing::WithParamInterface<Leave> {};

TEST_P(LeavingFirstPlay, MidChainLeavesTheNextScreenWorking) {
  const Leave& leave = GetParam();
  Enter();
  for (int i = 0; i < leave.tappedBefore; ++i) {
    UntilShown(i);
    ASSERT_TRUE(TapPanel(i));
  }
  if (leave.underPanel) {
    UntilShown(leave.tappedBefore);
    ASSERT_EQ(engine::Time::timeScale(), 0);
  } else {
    h.Step(2);
    ASSERT_EQ(engine::Time::timeScale(), 1);
  }
  ASSERT_FALSE(CanBack());
  SceneController::Instance()->LoadScene("Login", false);
  ASSERT_TRUE(Until("Login", 10));
  EXPECT_EQ(engine::SceneManager::GetSceneByName("Restaurant1_1"), nullptr);
  EXPECT_EQ(TutorialChain::Live(), nullptr);
  EXPECT_EQ(engine::Time::timeScale(), 1) << "the frozen level stays behind";
  EXPECT_TRUE(CanBack()) << "the back key the chain held is given back";

  h.Advance(0.5);
  ASSERT_TRUE(engine::testing::TapObject("Canvas/PlayButton"));
  EXPECT_TRUE(Until("MainMenu", 10)) << "Play on the next screen starts the game";
}

INSTANTIATE_TEST_SUITE_P(Ways, LeavingFirstPlay,
                         ::testing::Values(Leave{"UnderTheFirstPanel", 0, true},
                                           Leave{"DuringTheOrdersWait", 1, false},
                                           Leave{"UnderTheToastersPanel", 3, true},
                                           Leave{"WhileTheBreadCooks", 3, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FirstPlayScene, ANewPlayerPlaysItThroughToAWinThenTheMenu) {
  const std::string logFile = (h.dataDir() / "first.log").string();
  engine::Log::SetFile(logFile);
  Enter();
  EXPECT_NE(engine::Object::FindObjectOfType<ReadyDerodirTutorial>(), nullptr) << "the ready popup is in the scene";
  AddPlayer();

  bool chained = false;
  GameController* level = nullptr;
  for (int frame = 0; frame < 300 * 60 && !level; ++frame) {
    h.Step();
    if (TutorialChain::Live()) chained = true;
    GameController* found = Level();
    if (found && found->isEndGame) level = found;
  }
  ASSERT_NE(level, nullptr) << "the level did not end";
  EXPECT_TRUE(chained) << "no step runner ran";
  EXPECT_TRUE(level->isGameWin);
  EXPECT_TRUE(Until("MainMenu", 60));
  engine::Log::SetFile("");
  EXPECT_EQ(Lines("analytics.jsonl", "\"tut_level_1\""), 1);
  h.Advance(1.5);  // the menu collects the won level
  EXPECT_EQ(DataController::Instance()->GetLevelState(1, 1), 1);
  EXPECT_EQ(DataController::Instance()->GetTutorialData(), std::vector<int>{111111}) << "the first play is done";
  std::ifstream log(logFile);
  for (std::string line; std::getline(log, line);)
    EXPECT_TRUE(line.rfind("[error]", 0) != 0) << line;
}

}  // namespace
