// The menu's small pieces: the side drawer and its debounce, the one-line
// message popup while the game is frozen, and the level-up panel's claim.
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "engine/anim/Animator.h"
#include "menu/LevelUpPanelController.h"
#include "menu/SandwichPanelController.h"
#include "ui/ItemMessagePanel.h"

namespace menutest {
namespace {

// Drives three small menu pieces with taps and stepped time. DrawerTest builds a drawer with a
// settings panel under the open menu's canvas, and tells openings from closings by the Play calls
// its animators have recorded. The other two tests use the plain menu fixture and add a message
// popup or a level-up panel themselves. Open has to come first in each, because the added objects
// hang under menu->cameraCanvas.
class DrawerTest : public MenuTest {
 public:
  DrawerTest() {
    Open();
    engine::Object* o = engine::Object::Create("Drawer", menu->cameraCanvas.get());
    o->AddComponent<engine::RectTransform>();
    anim = o->AddComponent<engine::Animator>();
    // The tests count plays of these exact names. The suffix 0 or 1 is chosen by the player's
    // progress.
    anim->states = {{"Idle", 1, true, "", 1},
                    {"Appear_0", 0.3f, false, "", 1},
                    {"Appear_1", 0.3f, false, "", 1},
                    {"Disappear_0", 0.3f, false, "", 1},
                    {"Disappear_1", 0.3f, false, "", 1}};
    drawer = o->AddComponent<SandwichPanelController>();
    drawer->settingPanel = engine::Object::Create("Settings", o)->AddComponent<SettingPanelController>();
    drawer->settingPanel->settingPanel = engine::Object::Create("Body", drawer->settingPanel->gameObject());
    settingsAnim = drawer->settingPanel->settingPanel->AddComponent<engine::Animator>();
    drawer->settingPanel->settingPanel->SetActive(false);
    Button("DrawerButton", o, {-800, 300}, [this] { drawer->OnClickSandwichBtn(); });
    Button("SettingButton", o, {-800, 150}, [this] { drawer->OnClickSettingBtn(); });
    Settle();
  }
  // The animator's record is not cleared between taps, so this is the total since the fixture was
  // built, not since the last tap.
  int Played(const std::string& state) const {
    int n = 0;
    for (const auto& call : anim->calls())
      if (call == "Play(" + state + ")") ++n;
    return n;
  }
  // The settings' openings: each plays "Appear" on their body.
  int SettingsOpenings() const {
    int n = 0;
    for (const auto& call : settingsAnim->calls())
      if (call == "Play(Appear)") ++n;
    return n;
  }
  engine::Animator* anim = nullptr;
  engine::Animator* settingsAnim = nullptr;
  SandwichPanelController* drawer = nullptr;
};

// A level 6 not yet won plays the states ending in _1, and a won one those ending in _0. Each pass
// has its own suffix, so the expected totals stay at 1 though the record runs on.
TEST_F(DrawerTest, OpensByProgressAndItsOwnButtonClosesItOnce) {
  struct Case {
    // The state given to level 6 of restaurant 1.
    int state16;
    const char* suffix;
  };
  for (const Case c : {Case{0, "_1"}, Case{1, "_0"}}) {
    SCOPED_TRACE(c.suffix);
    hub().SetLevelState(1, 6, c.state16);
    world.h().Advance(0.2);
    ASSERT_TRUE(engine::testing::TapObject("CanvasCamera/Drawer/DrawerButton"));
    EXPECT_EQ(Played(std::string("Appear") + c.suffix), 1);
    EXPECT_TRUE(stack->IsShowSandwichBtn());
    world.h().Advance(0.2);
    // The touch-down closes it through the menu; the release on the button is within the gap.
    ASSERT_TRUE(engine::testing::TapObject("CanvasCamera/Drawer/DrawerButton"));
    // One Disappear and still one Appear show that the same tap did not open the drawer again
    // after closing it.
    EXPECT_EQ(Played(std::string("Disappear") + c.suffix), 1);
    EXPECT_EQ(Played(std::string("Appear") + c.suffix), 1);
    EXPECT_FALSE(drawer->isSandwichOpen);
    EXPECT_FALSE(stack->IsShowSandwichBtn());
  }
}

// The taps fall at 0, 0.3 and 0.9 seconds. The second is inside the half second and opens nothing.
// The third is 0.6 after the ignored tap and 0.9 after the accepted one, so it passes whichever of
// the two the wait is measured from.
TEST_F(DrawerTest, SettingsTapsHalfASecondApart) {
  ASSERT_TRUE(engine::testing::TapObject("CanvasCamera/Drawer/SettingButton"));
  world.h().Advance(0.3);
  ASSERT_TRUE(engine::testing::TapObject("CanvasCamera/Drawer/SettingButton"));
  EXPECT_EQ(SettingsOpenings(), 1);
  EXPECT_EQ(stack->GetCurrentUi(), drawer->settingPanel.get());
  world.h().Advance(0.6);
  ASSERT_TRUE(engine::testing::TapObject("CanvasCamera/Drawer/SettingButton"));
  EXPECT_EQ(SettingsOpenings(), 2);
}

TEST_F(MenuTest, TheMessagePopupHidesAQuarterSecondAfterClosingWhileFrozen) {
  Open();
  auto* popup = engine::Object::Instantiate(engine::Templates::Get("ItemMessagePanel"), menu->cameraCanvas.get())
                    ->GetComponent<ItemMessagePanel>();
  Settle();
  // With the scale at 0 scaled time stands still, so the hiding checked below has to run on
  // unscaled time.
  engine::Time::SetTimeScale(0);
  popup->Show("Continue playing to unlock this machine");
  popup->Show("Continue playing to unlock this ingredient");
  world.h().Step();
  EXPECT_EQ(popup->messageText->text, "Continue playing to unlock this ingredient");
  // Two Show calls in a row replace the text but put the popup on the stack once, so a single back
  // press empties it.
  EXPECT_EQ(stack->StackLenght(), 1);
  engine::testing::PressBack();
  EXPECT_EQ(stack->StackLenght(), 0);
  // 0.2 seconds is short of the quarter second and the page still shows; the next 0.1 makes 0.3
  // and it is gone.
  world.h().Advance(0.2);
  EXPECT_TRUE(popup->messagePage->activeSelf());
  world.h().Advance(0.1);
  EXPECT_FALSE(popup->messagePage->activeSelf());
  // The time scale is global and would stay frozen for the tests that follow.
  engine::Time::SetTimeScale(1);
}

TEST_F(MenuTest, TheLevelUpClaimPaysOnce) {
  Open();
  engine::Object* o = engine::Object::Create("LevelUp", menu->cameraCanvas.get());
  // The template stays inactive; the panel under test is the copy that Spawn returns.
  o->SetActive(false);
  auto* panelTemplate = o->AddComponent<LevelUpPanelController>();
  panelTemplate->rewardText = engine::Object::Create("Reward", o)->AddComponent<engine::Text>();
  Settle();
  hub().SetRuby(5);
  LevelUpPanelController* panel = panelTemplate->Spawn(4, 20, menu->cameraCanvas.get());
  EXPECT_EQ(panel->rewardText->text, "20");
  // Added to the spawned panel and not to the template, since the callback needs the pointer to
  // the copy.
  Button("Claim", panel->gameObject(), {0, -200}, [panel] { panel->OnClickClaim(); });
  world.h().Step();
  ASSERT_TRUE(engine::testing::TapObject(panel->gameObject()->Find("Claim")));
  world.h().Advance(0.3);
  ASSERT_TRUE(engine::testing::TapObject(panel->gameObject()->Find("Claim")));
  // Leaves time for the menu's ruby text to reach the new total. One payment makes 5 + 20 = 25; a
  // second one would make 45.
  world.h().Advance(2);
  EXPECT_EQ(hub().Ruby(), 25);
  EXPECT_EQ(menu->rubyText->text, "25");
  EXPECT_NE(world.SavedText().find("\"ruby\":25"), std::string::npos);
}

}  // namespace
}  // namespace menutest
