// The main menu's "leave the application?" panel, shipped as a template: the
// back key with no panel open brings it up, the back key or its stay button
// closes it and lets the game run again 0.2 s later in real time.
#include <gtest/gtest.h>

#include "PanelFixtures.h"
#include "engine/Application.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "ui/QuitPanelController.h"

namespace paneltest {
namespace {

// Puts the panel on a canvas of its own and links the back key to it, on top of the panel stack
// from the base fixture.
class QuitPanelTest : public PanelTest {
 protected:
  QuitPanelTest() {
    engine::Object* canvas = engine::Object::Create("Canvas");
    canvas->AddComponent<engine::Canvas>()->renderMode = engine::RenderMode::ScreenSpaceCamera;
    canvas->AddComponent<engine::CanvasScaler>()->referenceResolution = {1920, 1080};
    canvas->AddComponent<engine::GraphicRaycaster>();
    quit =
        engine::Object::Instantiate(engine::Templates::Get("QuitPanel"), canvas)->GetComponent<QuitPanelController>();
    // With an empty stack the back key runs this action, which opens the panel. Once the panel is
    // on the stack, the next press closes it instead.
    auto* back = engine::Object::Create("BackKey")->AddComponent<BackKeyAction>();
    back->onBack.AddListener(quit, [this] { quit->OnShow(); });
    h.Step();
  }
  bool Open() const { return quit->backdround->activeInHierarchy(); }
  QuitPanelController* quit = nullptr;
};

TEST_F(QuitPanelTest, BackKeyOpensItAndClosingRestoresTheGameInRealTime) {
  struct Case {
    const char* name;
    bool byBackKey;
  };
  // Both ways of closing run on the same panel, so the second round also shows that it can be
  // opened again.
  for (const Case c : {Case{"back key", true}, Case{"stay button", false}}) {
    SCOPED_TRACE(c.name);
    engine::testing::PressBack();
    ASSERT_TRUE(Open());
    EXPECT_EQ(stack->GetCurrentUi(), quit);
    // Freezing the game after opening means that a wait in game time would never end.
    engine::Time::SetTimeScale(0);
    if (c.byBackKey) engine::testing::PressBack();
    else ASSERT_TRUE(engine::testing::TapObject("Canvas/QuitPanel/Backdrop/Window/StayButton"));
    EXPECT_EQ(stack->StackLenght(), 0);
    // At 0.1 s the panel is still up and the game frozen; at 0.25 s the 0.2 s delay is over and
    // both have changed.
    h.Advance(0.1);
    EXPECT_TRUE(Open());
    EXPECT_EQ(engine::Time::timeScale(), 0);
    h.Advance(0.15);
    EXPECT_FALSE(Open());
    EXPECT_EQ(engine::Time::timeScale(), 1);
  }
}

TEST_F(QuitPanelTest, ItsCloseWaitsInRealTimeEvenWhenTheGameFreezesAfterwards) {
  engine::testing::PressBack();
  engine::testing::PressBack();
  // The close began while time was running, and must not stall when the scale drops to 0
  // afterwards.
  engine::Time::SetTimeScale(0);
  h.Advance(0.25);
  EXPECT_FALSE(Open());
  EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(QuitPanelTest, LeaveQuitsTheApplication) {
  engine::testing::PressBack();
  engine::Time::SetTimeScale(0);
  ASSERT_TRUE(engine::testing::TapObject("Canvas/QuitPanel/Backdrop/Window/QuitButton"));
  // Leaving restores the time scale at once, with no delay to wait out.
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_TRUE(engine::Application::quitRequested());
}

}  // namespace
}  // namespace paneltest
