// The win and lose panels over the test kitchen: the win panel's opening
// timeline, its key card and the doubling video, the way to the main menu
// with or without an interstitial; the lose panel's replay for one energy.
#include <gtest/gtest.h>

#include "PanelFixture.h"
#include "data/DataFixture.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"

namespace paneltest {
namespace {

using adstest::AdFormat;
using adstest::ShowOutcome;

const std::string kWin = "Panels/WinPanel/";
const std::string kLose = "Panels/LosePanel/";

class EndPanelTest : public LevelPanelsTest {
 protected:
  WinPanelController* Win() const { return Level()->winPanel.get(); }
  LosePanelController* Lose() const { return Level()->losePanel.get(); }
  // Opens the level, sets how often it has been won before, records a win and then shows the
  // panel. The state has to be in place before the last two steps, since whether a key is earned
  // depends on it.
  void OpenWin(int level, int state, int gold) {
    OpenLevel(kitchentest::KitchenSetup().AtLevel(level));
    hub().SetLevelState(1, level, state);
    LevelDataController::Instance()->RecordResult(datatest::HandedWin(Level()->levelData, gold));
    Win()->Init(gold, 40);
  }
};

TEST_F(EndPanelTest, WinPanelOpensOnItsTimelineWithTheKeyCardWhenTheKeyIsEarned) {
  struct Case {
    int level, state;
    bool keyCard;
  };
  // Level 1-11 grants its key on its second win; the others on their first.
  for (const Case c : {Case{4, 0, true}, Case{4, 1, false}, Case{11, 1, true}}) {
    SCOPED_TRACE("level " + std::to_string(c.level) + " at state " + std::to_string(c.state));
    OpenWin(c.level, c.state, 120);
    // Before any frame runs the panel is still empty. The steps add up to checks at 0.1, 0.5, 0.8
    // and 2.3 s: first the frame, then the gold, then the button, and last the looping animation
    // after the opening one.
    EXPECT_FALSE(Shown(kWin + "Frame"));
    EXPECT_FALSE(Shown(kWin + "Frame/Gold"));
    h.Advance(0.1);
    EXPECT_TRUE(Shown(kWin + "Frame"));
    EXPECT_FALSE(Shown(kWin + "Frame/Gold"));
    EXPECT_FALSE(Shown(kWin + "Frame/ContinueButton"));
    h.Advance(0.4);
    EXPECT_TRUE(Shown(kWin + "Frame/Gold"));
    EXPECT_EQ(Get<engine::Text>(kWin + "Frame/Gold")->text, "120");
    h.Advance(0.3);
    EXPECT_TRUE(Shown(kWin + "Frame/ContinueButton"));
    engine::SkeletonAnimation* skeleton = Win()->skeletonAnimation.get();
    EXPECT_EQ(skeleton->state().GetCurrent(0)->animationName(), c.keyCard ? "start_2card" : "start_1card");
    // With two cards the gold text is tilted to match its card; with one card it stands straight.
    EXPECT_NEAR(Find(kWin + "Frame/Gold")->localEulerAngles().z, c.keyCard ? -10.513f : 0, 1e-3);
    h.Advance(1.5);
    EXPECT_EQ(skeleton->state().GetCurrent(0)->animationName(), c.keyCard ? "idle_2card" : "idle_1card");
  }
}

TEST_F(EndPanelTest, VideoButtonShowsOnlyForPlayersWhoHaveWonEnough) {
  struct Case {
    const char* name;
    int level13, state;
    bool shown;
  };
  // The state is the number of wins before this one, so 0 is a first win and 2 a third. The rows
  // show that the win on level 1-3 decides, not how often the current level was won.
  const Case cases[] = {
      {"first win, 1-3 never won", 0, 0, false},
      {"second win, 1-3 never won", 0, 1, false},
      {"1-3 won, first win", 1, 0, true},
      {"1-3 won, third win", 1, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenLevel(kitchentest::KitchenSetup().AtLevel(5));
    hub().SetLevelState(1, 3, c.level13);
    hub().SetLevelState(1, 5, c.state);
    Win()->Init(50, 10);
    h.Advance(1);
    EXPECT_EQ(Shown(kWin + "Frame/VideoButton"), c.shown);
  }
}

TEST_F(EndPanelTest, DoublingVideoDoublesTheGoldOnceAndSkipsTheInterstitial) {
  OpenWin(5, 2, 80);
  hub().SetLevelState(1, 3, 1);
  // OpenWin has already shown the panel once, before level 1-3 counted as won. It is opened again
  // so that the video button is decided on the new state.
  Win()->Init(80, 10);
  h.Advance(1);
  ASSERT_TRUE(Shown(kWin + "Frame/VideoButton"));
  ASSERT_TRUE(TapButton(kWin + "Frame/VideoButton"));
  h.Advance(0.5);
  // The video has already paid out by now, so this second call must change nothing: the gold is 2
  // * 80 = 160 and not 320.
  Win()->OnEarnReward();  // a network that reports the reward twice
  h.Advance(0.3);
  EXPECT_EQ(LevelDataController::Instance()->collectedGold(), 160);
  EXPECT_EQ(Get<engine::Text>(kWin + "Frame/Gold")->text, "160");
  EXPECT_TRUE(hub().isWatch);
  EXPECT_TRUE(Shown(kWin + "Frame/ContinueButton"));
  // Taken after the video and before the tap, so the comparison sees just what the continue button
  // asks for. The menu is then expected at once, with no frame in between, as there is no
  // advertisement to wait for.
  const int interstitials = ads->mediation->showsRequested(AdFormat::Interstitial);
  ASSERT_TRUE(TapButton(kWin + "Frame/ContinueButton"));
  EXPECT_EQ(ads->mediation->showsRequested(AdFormat::Interstitial), interstitials);
  EXPECT_EQ(SceneController::Instance()->lastRequestedScene(), "MainMenu");
}

TEST_F(EndPanelTest, ContinueShowsOneInterstitialWhereThePacingAllowsThenTheMenu) {
  struct Case {
    const char* name;
    float timeCheck;  // seconds since the last advertisement the pacing asks for
    bool interstitial;
  };
  const Case cases[] = {{"pacing allows", 0, true}, {"too soon after the last one", 1e6f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenWin(20, 1, 60);
    // Puts all pacing conditions back to their defaults and then sets the time alone, so the two
    // cases differ in nothing else: 0 s is met at once, a million seconds is not.
    ads->ads->AdsFullCondition = {};
    ads->ads->AdsFullCondition.TimeCheck = c.timeCheck;
    h.Advance(1);
    const int before = ads->mediation->showsRequested(AdFormat::Interstitial);
    const std::string next = kWin + "Frame/ContinueButton";
    ASSERT_TRUE(TapButton(next));
    // The result of the second tap is left unchecked on purpose; what matters is that it brings no
    // second interstitial.
    TapButton(next);
    EXPECT_EQ(ads->mediation->showsRequested(AdFormat::Interstitial) - before, c.interstitial ? 1 : 0);
    EXPECT_EQ(Level()->isShowAds, c.interstitial);
    if (c.interstitial) {
      EXPECT_NE(SceneController::Instance()->lastRequestedScene(), "MainMenu") << "the menu waits for the close";
      // Gives the interstitial time to close, which is what sends the player on to the menu.
      h.Advance(1);
    }
    EXPECT_EQ(SceneController::Instance()->lastRequestedScene(), "MainMenu");
  }
}

TEST_F(EndPanelTest, UpgradeGoesToTheMenuAfterTheFailurePacingsInterstitial) {
  OpenLevel();
  ads->ads->AdsFullCondition = {};
  Lose()->Init(1, "10/30", true, false, 0);
  h.Advance(2.1);
  ASSERT_TRUE(TapButton(kLose + "Frame/UpgradeButton"));
  // Comes while the first request is still being handled, so the count of one shows that the tap
  // and the back key share a single way out.
  engine::testing::PressBack();  // the back key answers the same, once
  EXPECT_EQ(ads->mediation->showsRequested(AdFormat::Interstitial), 1);
  h.Advance(1);
  EXPECT_EQ(SceneController::Instance()->lastRequestedScene(), "MainMenu");
}

TEST_F(EndPanelTest, ReplaySpendsOneEnergyOnceOrOpensTheEnergyPanel) {
  struct Case {
    int energy;
    int left;
    bool energyPanel;
  };
  // With no energy the panel for getting more opens and the level does not restart. With 3 the
  // replay costs one, and since the button is tapped twice, 3 - 1 = 2 also shows that the second
  // tap is free.
  for (const Case c : {Case{0, 0, true}, Case{3, 2, false}}) {
    SCOPED_TRACE(c.energy);
    OpenLevel();
    hub().SetEnergy(c.energy);
    Lose()->Init(1, "10/30", true, false, 0);
    h.Advance(0.1);
    ASSERT_TRUE(TapButton(kLose + "Frame/ReplayButton"));
    TapButton(kLose + "Frame/ReplayButton");
    EXPECT_EQ(hub().Energy(), c.left);
    auto* energyPanel = Object::FindObjectOfType<EnergyPanelController>();
    EXPECT_EQ(energyPanel != nullptr, c.energyPanel) << (energyPanel ? energyPanel->gameObject()->Path() : "");
    // Compares two truths: the restaurant scene must be requested exactly when the energy panel is
    // not opened.
    EXPECT_EQ(SceneController::Instance()->lastRequestedScene() == "Restaurant1", !c.energyPanel);
    EXPECT_EQ(Shown("Panels/LosePanel"), true);
  }
}

TEST_F(EndPanelTest, LosePanelShowsTheConditionOnlyForALevelThatHasOne) {
  struct Case {
    int condition;
    bool broken;
    const char* tick;  // "" when hidden
  };
  // Condition 0 means the level has none, so the mark stays hidden. Otherwise it shows a cross for
  // a broken condition and a tick for one that was kept.
  for (const Case c : {Case{0, false, ""}, Case{2, true, "Cross"}, Case{3, false, "Tick"}}) {
    SCOPED_TRACE(c.condition);
    OpenLevel();
    Lose()->Init(2, "3/5", true, c.broken, c.condition);
    h.Advance(0.1);
    EXPECT_EQ(Get<engine::Text>(kLose + "Frame/Progress")->text, "3/5");
    EXPECT_EQ(Get<engine::Image>(kLose + "Frame/ObjectiveIcon")->sprite, "ObjectiveHeart");
    // An empty string starts with its closing zero, so the first character is enough to tell a
    // hidden mark from an expected sprite name.
    EXPECT_EQ(Shown(kLose + "Frame/ConditionIcon/Tick"), *c.tick != 0);
    if (*c.tick) {
      EXPECT_EQ(Get<engine::Image>(kLose + "Frame/ConditionIcon/Tick")->sprite, c.tick);
    }
  }
}

}  // namespace
}  // namespace paneltest
