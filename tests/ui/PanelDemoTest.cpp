/*
 * Plays the demo scene from the outside, with taps on its buttons and presses of the back key.
 * Between inputs it advances time so that panels can finish opening or closing, then compares
 * which panels are active with the length of the panel stack.
 */
#include <gtest/gtest.h>

#include "engine/Object.h"
#include "engine/Scene.h"
#include "support/Harness.h"
#include "support/Taps.h"
#include "ui/UIController.h"

using engine::Object;
using engine::testing::PressBack;
using engine::testing::TapObject;

namespace {

// A missing panel and an inactive one both give false, so a false result does not tell a hidden
// panel from a destroyed one.
bool Open(const char* panel) {
  Object* o = Object::FindByPath(std::string("Canvas/") + panel);
  return o && o->activeSelf();
}

// The shipped demo scene with the run-long services, as the executable
// starts it with --scene PanelDemo.
TEST(PanelDemo, TwoStackedPanelsCloseInOrderOnTheBackKey) {
  engine::testing::Harness h;
  ASSERT_NE(Object::Instantiate(engine::Templates::Get("GameServices")), nullptr);
  ASSERT_TRUE(h.LoadScene("PanelDemo"));
  h.Step();
  UIController* stack = UIController::Instance();
  ASSERT_NE(stack, nullptr);

  ASSERT_TRUE(TapObject("Canvas/OpenButton"));
  h.Advance(0.3);
  ASSERT_TRUE(TapObject("Canvas/PanelA/Window/OpenBButton"));
  h.Advance(0.3);
  EXPECT_TRUE(Open("PanelA"));
  EXPECT_TRUE(Open("PanelB"));
  EXPECT_EQ(stack->StackLenght(), 2);

  PressBack();
  h.Advance(0.4);
  EXPECT_FALSE(Open("PanelB"));
  EXPECT_TRUE(Open("PanelA"));
  PressBack();
  h.Advance(0.4);
  EXPECT_FALSE(Open("PanelA"));
  EXPECT_EQ(stack->StackLenght(), 0);

  PressBack();
  EXPECT_TRUE(Open("QuitPanel")) << "with nothing open, the scene's own answer";
  ASSERT_TRUE(TapObject("Canvas/QuitPanel/Window/CloseButton"));
  h.Advance(0.3);
  EXPECT_FALSE(Open("QuitPanel"));
}

}  // namespace
