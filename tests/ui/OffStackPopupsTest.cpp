// The popups the back key leaves alone, from their shipped templates: the
// consent popup and the account confirmations open with "Appear" and stay off
// the panel stack, so the back key closes the panel below and never them, and
// their own button closes them with "Disappear" and removes them after their
// delay.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "PanelFixtures.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"

namespace paneltest {
namespace {

struct Popup {
  const char* templateName;
  const char* closeButton;
  double delay;
};

class OffStackPopups : public PanelTest, public ::testing::WithParamInterface<Popup> {
 protected:
  OffStackPopups() {
    canvas = engine::Object::Create("Canvas");
    canvas->AddComponent<engine::Canvas>()->renderMode = engine::RenderMode::ScreenSpaceCamera;
    canvas->AddComponent<engine::CanvasScaler>()->referenceResolution = {1920, 1080};
    canvas->AddComponent<engine::GraphicRaycaster>();
  }
  static bool Played(engine::Object* o, const std::string& state) {
    const auto& calls = o->GetComponent<engine::Animator>()->calls();
    return std::find(calls.begin(), calls.end(), "Play(" + state + ")") != calls.end();
  }
  engine::Object* canvas = nullptr;
};

TEST_P(OffStackPopups, TheBackKeyLeavesThemAndTheirButtonClosesThemAfterTheirDelay) {
  const Popup& c = GetParam();
  SimplePanel* below = MakePanel("Below");
  below->OnShow();
  engine::Ref<engine::Object> popup = engine::Object::Instantiate(engine::Templates::Get(c.templateName), canvas);
  h.Step();
  EXPECT_TRUE(Played(popup.get(), "Appear"));
  ASSERT_EQ(stack->StackLenght(), 1);
  EXPECT_EQ(stack->GetCurrentUi(), below);

  engine::testing::PressBack();
  EXPECT_EQ(stack->StackLenght(), 0) << "the key closes the panel below";
  engine::testing::PressBack();
  h.Advance(1);
  ASSERT_TRUE(popup);
  EXPECT_TRUE(popup->activeInHierarchy());
  EXPECT_FALSE(Played(popup.get(), "Disappear"));

  ASSERT_TRUE(engine::testing::TapObject(popup->Find(c.closeButton)));
  EXPECT_TRUE(Played(popup.get(), "Disappear"));
  h.Advance(c.delay - 0.05);
  EXPECT_TRUE(popup);
  h.Advance(0.1);
  EXPECT_FALSE(popup);
}

INSTANTIATE_TEST_SUITE_P(Templates, OffStackPopups,
                         ::testing::Values(Popup{"GDPRPopup", "Window/Deny", 0.5},
                                           Popup{"LogOutPanel", "Window/No", 0.2},
                                           Popup{"ClearAllDataPanel", "Window/No", 0.4},
                                           Popup{"AccountAlert", "Window/Close", 0.2}),
                         [](const auto& info) { return std::string(info.param.templateName); });

}  // namespace
}  // namespace paneltest
