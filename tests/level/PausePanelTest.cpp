// The pause panel over the test kitchen: it freezes the level, arms the
// boosters toggled on its page when the player goes on (closing in real
// time), and its quit page ends the attempt as a failed try.
#include <gtest/gtest.h>

#include "PanelFixture.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"

namespace paneltest {
namespace {

// The tests work the pause panel mostly through taps on its buttons and read the outcome from the
// time scale, the panel stack, the logged events and two stores of boosters. The hub holds what
// the player owns; the level data holds what is armed. Toggles on the page stay in the panel until
// the continue button moves one of each from the first store to the second. The page reads both
// stores when it shows, so a test prepares them before it opens the page.
constexpr int kAntiOverCook = 100000, kDoubleCoin = 110000, kInstantCook = 120000;
const std::string kPage = "Panels/PausePanel/Pause/Window/";

class PauseTest : public LevelPanelsTest {
 protected:
  // Leaves the level paused with the page showing. It returns void because a failed ASSERT_TRUE
  // returns from the function it stands in.
  void OpenPaused(int level = 5) {
    OpenLevel(kitchentest::KitchenSetup().AtLevel(level));
    // The states matter to single tests as well: level 19 back at 0 locks instant cook, and level
    // 7 at state 1 decides which try the quit page counts.
    for (int id = 1; id <= 20; ++id) hub().SetLevelState(1, id, id == 11 ? 2 : 1);  // every booster unlocked
    Object* button = Object::Create("PauseButton", Object::FindByPath("Panels"));
    button->AddComponent<engine::RectTransform>()->SetAnchoredPosition({-860, 480});
    button->AddComponent<engine::Image>();
    button->AddComponent<engine::Button>()->onClick.AddListener(Level(), [this] { Level()->OnClickPause(); });
    h.Step();
    ASSERT_TRUE(TapButton("Panels/PauseButton"));
  }
  std::string Booster(int id) const { return kPage + "Boosters/Booster" + std::to_string(id); }
};

TEST_F(PauseTest, OpensFrozenWithTheLevelItIsPlayingFor) {
  OpenLevel(kitchentest::KitchenSetup().AtLevel(5));
  // State 1 means one win so far, so the title shows the level with the next win, 5-2. It has to
  // be set before Init for the title to show it.
  hub().SetLevelState(1, 5, 1);
  Pause()->Init();
  h.Step();
  EXPECT_EQ(engine::Time::timeScale(), 0);
  EXPECT_TRUE(Shown("Panels/PausePanel/Pause"));
  EXPECT_EQ(Get<engine::Text>(kPage + "Title")->text, "Breakfast Cafe 5-2");
  EXPECT_EQ(stack->GetCurrentUi(), Pause());
}

TEST_F(PauseTest, ContinueArmsTheBoostersLeftOnInToggleOrderAndResumesInRealTime) {
  struct Case {
    const char* name;
    std::vector<int> taps;
    std::vector<int> armed;
  };
  const std::vector<Case> cases = {
      {"on and off again", {kAntiOverCook, kAntiOverCook}, {}},
      {"two boosters", {kInstantCook, kAntiOverCook}, {kInstantCook, kAntiOverCook}},
      {"one of three left on", {kDoubleCoin, kAntiOverCook, kDoubleCoin}, {kAntiOverCook}},
  };
  OpenPaused();
  // The page opened by the helper is closed first, so that each case can set its stock and then
  // open the page afresh.
  Pause()->OnClickContinue();
  h.Advance(0.3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Adds just the difference, which brings each stock to two whatever the case before has spent.
    for (int id : {kAntiOverCook, kDoubleCoin, kInstantCook}) hub().AddItem(id, 2 - hub().GetItemQuantity(id));
    LevelDataController::Instance()->ConsumeItems();  // the page reads what is armed when it shows
    if (!Shown("Panels/PausePanel/Pause")) {
      ASSERT_TRUE(TapButton("Panels/PauseButton"));
    }
    for (int id : c.taps) ASSERT_TRUE(TapButton(Booster(id)));
    ASSERT_TRUE(TapButton(kPage + "ContinueButton"));
    TapButton(kPage + "ContinueButton");  // a second tap while it closes spends nothing more
    // The armed list keeps the order of the taps, not of the ids: instant cook comes first
    // although its id is the larger. A booster tapped twice is off again and costs nothing.
    EXPECT_EQ(LevelDataController::Instance()->items, c.armed);
    for (int id : {kAntiOverCook, kDoubleCoin, kInstantCook}) {
      const bool armed = std::find(c.armed.begin(), c.armed.end(), id) != c.armed.end();
      EXPECT_EQ(hub().GetItemQuantity(id), armed ? 1 : 2) << id;
    }
    // The level stays frozen while the page closes. The closing must therefore run on real time,
    // as game time stands still at scale 0 and would never finish it.
    EXPECT_EQ(engine::Time::timeScale(), 0);
    h.Advance(0.25);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(Shown("Panels/PausePanel/Pause"));
    EXPECT_EQ(stack->StackLenght(), 0);
  }
}

TEST_F(PauseTest, APauseReportsOnlyTheBoostersItsPageArms) {
  struct Case {
    const char* name;
    std::vector<int> taps;
    int reported;
  };
  const std::vector<Case> cases = {
      {"none armed", {}, 0},
      {"one armed", {kAntiOverCook}, 1},
      {"two armed", {kAntiOverCook, kInstantCook}, 2},
  };
  OpenPaused();
  Pause()->OnClickContinue();
  h.Advance(0.3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int id : {kAntiOverCook, kDoubleCoin, kInstantCook}) hub().AddItem(id, 2 - hub().GetItemQuantity(id));
    LevelDataController::Instance()->ConsumeItems();
    // Must follow ConsumeItems, which empties the armed list. The booster is then in that list at
    // the continue tap, yet the expected counts leave it out.
    LevelDataController::Instance()->AddItem(kDoubleCoin);  // armed in the menu, reported when the level was set up
    // Events pile up over the cases, so each case compares with the count taken just before its
    // own pause. One event is expected per booster.
    const int before = Analytics("booster_used");
    ASSERT_TRUE(TapButton("Panels/PauseButton"));
    for (int id : c.taps) ASSERT_TRUE(TapButton(Booster(id)));
    ASSERT_TRUE(TapButton(kPage + "ContinueButton"));
    h.Advance(0.3);
    ASSERT_FALSE(Shown("Panels/PausePanel/Pause"));
    EXPECT_EQ(Analytics("booster_used") - before, c.reported);
  }
}

TEST_F(PauseTest, BoosterButtonsShowTheirStateAndRefreshEverySecond) {
  OpenPaused();
  hub().AddItem(kAntiOverCook, 3);
  LevelDataController::Instance()->ConsumeItems();
  LevelDataController::Instance()->AddItem(kDoubleCoin);
  hub().SetLevelState(1, 19, 0);  // instant cook locked again
  // The page was already showing while the stores were changed, so it is closed and opened again
  // to read them.
  Pause()->OnClickContinue();
  h.Advance(0.3);
  ASSERT_TRUE(TapButton("Panels/PauseButton"));
  EXPECT_EQ(Get<engine::Text>(Booster(kAntiOverCook) + "/Badge/Count")->text, "3");
  EXPECT_TRUE(Shown(Booster(kDoubleCoin) + "/Tick")) << "armed in the menu";
  EXPECT_FALSE(Shown(Booster(kDoubleCoin) + "/Badge"));
  EXPECT_FALSE(Shown(Booster(kInstantCook) + "/Badge")) << "locked";

  hub().AddItem(kAntiOverCook, 2);
  // The refresh has to come while the time scale is 0, so it too counts real seconds; 1.05 s is
  // just enough for one, and 3 + 2 shows as 5.
  h.Advance(1.05);
  EXPECT_EQ(Get<engine::Text>(Booster(kAntiOverCook) + "/Badge/Count")->text, "5");

  ASSERT_TRUE(TapButton(Booster(kDoubleCoin)));
  // activeItems holds only the toggles made on this page, apart from what was armed earlier. The
  // button still receives the tap, but the list does not change.
  EXPECT_TRUE(Pause()->activeItems.empty()) << "a booster armed in the menu ignores taps";
  ASSERT_TRUE(TapButton(Booster(kInstantCook)));
  EXPECT_TRUE(Pause()->activeItems.empty());
  EXPECT_TRUE(Shown("Panels/ItemMessagePanel/Page")) << "a locked booster shows its unlock message";
}

TEST_F(PauseTest, BoosterWithNoneOwnedOpensItsBuyPanel) {
  OpenPaused();
  // Uses up the whole stock, because at zero the badge shows a plus sign and a tap opens the buy
  // panel instead of toggling.
  hub().UseItem(kAntiOverCook, hub().GetItemQuantity(kAntiOverCook));
  hub().SetRuby(100);
  Pause()->OnClickContinue();
  h.Advance(0.3);
  ASSERT_TRUE(TapButton("Panels/PauseButton"));
  EXPECT_EQ(Get<engine::Text>(Booster(kAntiOverCook) + "/Badge/Count")->text, "+");
  ASSERT_TRUE(TapButton(Booster(kAntiOverCook)));
  auto* buy = Object::FindObjectOfType<GamePlayBuyItemPanelController>();
  ASSERT_NE(buy, nullptr);
  EXPECT_EQ(buy->itemId, kAntiOverCook);
  EXPECT_TRUE(Pause()->activeItems.empty());
}

TEST_F(PauseTest, PausedAgainWhileClosingStaysPaused) {
  OpenPaused();
  ASSERT_TRUE(TapButton(kPage + "ContinueButton"));
  // The second pause falls inside the closing, which takes up to 0.25 s. The 0.5 s after it
  // outlast that closing, so if its end were still pending it would hide the page and set the time
  // scale back to 1.
  h.Advance(0.1);
  ASSERT_TRUE(TapButton("Panels/PauseButton"));
  h.Advance(0.5);
  EXPECT_EQ(engine::Time::timeScale(), 0);
  EXPECT_TRUE(Shown("Panels/PausePanel/Pause"));
  EXPECT_EQ(stack->GetCurrentUi(), Pause());
}

TEST_F(PauseTest, OnlyThePauseButtonBringsThePauseInterstitial) {
  // OpenPaused is not used here, since it taps the pause button itself and that tap could already
  // count as an interstitial.
  OpenLevel();
  AdsController::Instance()->AdsFullCondition = {};
  Object* button = Object::Create("PauseButton", Object::FindByPath("Panels"));
  button->AddComponent<engine::RectTransform>()->SetAnchoredPosition({-860, 480});
  button->AddComponent<engine::Image>();
  button->AddComponent<engine::Button>()->onClick.AddListener(Level(), [this] { Level()->OnClickPause(); });
  h.Step();
  // Reads the running total at each call, so the final 1 covers both pauses: none from leaving the
  // application, one from the button.
  const auto interstitials = [this] { return ads->mediation->showsRequested(adstest::AdFormat::Interstitial); };

  engine::Engine::SendApplicationPause(true);
  engine::Engine::SendApplicationPause(false);
  h.Step();
  ASSERT_TRUE(Shown("Panels/PausePanel/Pause")) << "leaving the application pauses the level";
  EXPECT_EQ(interstitials(), 0);
  ASSERT_TRUE(TapButton(kPage + "ContinueButton"));
  h.Advance(1.5);

  ASSERT_TRUE(TapButton("Panels/PauseButton"));
  EXPECT_TRUE(Shown("Panels/PausePanel/Pause"));
  EXPECT_EQ(interstitials(), 1);
}

TEST_F(PauseTest, QuitPageSpendsTheArmedBoostersCountsATryAndGoesToTheMenu) {
  OpenPaused(7);
  LevelDataController::Instance()->AddItem(kDoubleCoin);
  ASSERT_TRUE(TapButton(kPage + "ExitButton"));
  EXPECT_FALSE(Shown("Panels/PausePanel/Pause"));
  ASSERT_TRUE(Shown("Panels/PausePanel/Quit"));
  const std::string quit = "Panels/PausePanel/Quit/Window/QuitButton";
  ASSERT_TRUE(TapButton(quit));
  // The second tap must change nothing: the try and the pause event below are both expected
  // exactly once.
  TapButton(quit);
  // No time is advanced after the tap, so the quit itself has to lift the freeze at once rather
  // than at the end of a closing.
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_TRUE(LevelDataController::Instance()->items.empty());
  // The key joins chapter 1, level 7 and the win being played for, state 1 plus one, into 1.72.
  EXPECT_EQ(engine::Prefs::GetInt("1.72"), 1) << "level 7 at state 1: the try of the second win, once";
  EXPECT_EQ(Analytics("pause_panel"), 1);
  EXPECT_EQ(SceneController::Instance()->lastRequestedScene(), "MainMenu");
}

}  // namespace
}  // namespace paneltest
