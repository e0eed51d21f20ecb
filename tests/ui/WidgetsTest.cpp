/*
 * Checks UI components by building small object trees, advancing frames through the shared
 * fixture's harness, and comparing the resulting state. The time formatter is the exception: it is
 * a plain function tested over a table of values, with no scene. Screen size and time scale are
 * set through static calls, so they are state outside any one object. Helper structs assemble the
 * larger widgets, and their wiring has to be complete before a test presses a button or changes a
 * value.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "engine/Object.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "support/Harness.h"
#include "ui/CanvasDynamicAdjust.h"
#include "ui/Rotate.h"
#include "ui/RowLayout.h"
#include "ui/ScrollBtnController.h"
#include "ui/SliderController.h"
#include "ui/ToolHelper.h"

using engine::Object;

namespace {

struct TextTimeCase {
  double seconds;
  const char* text;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to describe a failing
// parameter.
void PrintTo(const TextTimeCase& c, std::ostream* os) { *os << c.seconds << " s"; }

class TextTime : public ::testing::TestWithParam<TextTimeCase> {};

// The flag must make no difference for these inputs, so both settings are held to the same text.
TEST_P(TextTime, ReadsAsHoursMinutesSeconds) {
  EXPECT_EQ(ToolHelper::GetTextTime(GetParam().seconds, false), GetParam().text);
  EXPECT_EQ(ToolHelper::GetTextTime(GetParam().seconds, true), GetParam().text);
}

// 3725 is 1 * 3600 + 2 * 60 + 5. Fractions are dropped at 59.7, yet 599.9996 is close enough to
// 600 to read as ten minutes. Hours wrap after a day, so 90000 (25 hours) reads 01, and a negative
// duration reads as zero.
INSTANTIATE_TEST_SUITE_P(Durations, TextTime,
                         ::testing::Values(TextTimeCase{3725, "01:02:05"}, TextTimeCase{59.7, "00:00:59"},
                                           TextTimeCase{0, "00:00:00"}, TextTimeCase{36000, "10:00:00"},
                                           TextTimeCase{90000, "01:00:00"}, TextTimeCase{-3725, "00:00:00"},
                                           TextTimeCase{599.9996, "00:10:00"}, TextTimeCase{86399, "23:59:59"}));

class Widgets : public ::testing::Test {
 protected:
  // The size outlives the fixture, so it is put back for whichever test runs next.
  ~Widgets() override { engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight); }
  engine::testing::Harness h;
};

TEST_F(Widgets, CanvasMatchFollowsTheScreensShape) {
  struct Case {
    int width, height;
    float match;
  };
  // The expected values fit a straight line between the aspect ratios 4:3 and 19:9: for 16:9,
  // (16/9 - 4/3) / (19/9 - 4/3) = 4/7, about 0.5714.
  for (Case c : {Case{1024, 768, 0}, Case{1900, 900, 1}, Case{1920, 1080, 0.5714f}}) {
    engine::Screen::SetSize(c.width, c.height);
    Object* canvas = Object::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
    canvas->AddComponent<CanvasDynamicAdjust>();
    h.Step();
    EXPECT_NEAR(scaler->matchWidthOrHeight, c.match, 1e-3) << c.width << " x " << c.height;
    Object::Destroy(canvas);
    h.Step();
  }
}

TEST_F(Widgets, RotateTurnsClockwiseInGameTime) {
  Object* wheel = Object::Create("Wheel");
  wheel->AddComponent<Rotate>();
  h.Advance(0.5);
  const float turned = wheel->localEulerAngles().z;
  // Half a second at 100 degrees per second; the tolerance allows for whole frames. The angle is
  // expected as a negative number, not wrapped to 310.
  EXPECT_NEAR(turned, -50, 2);
  engine::Time::SetTimeScale(0);
  h.Advance(0.5);
  // Exact equality holds only if no rotation at all is applied while game time stands still.
  EXPECT_EQ(wheel->localEulerAngles().z, turned);
}

// A scroll view three pages wide, at its left edge.
struct Carousel {
  Object* view = Object::Create("View");
  engine::ScrollRect* scroll;
  ScrollBtnController* buttons;
  Carousel() {
    // A 400 wide view over 1200 wide content leaves 800 units of travel, which the normalized
    // position maps to 0 through 1.
    view->AddComponent<engine::RectTransform>()->sizeDelta = {400, 200};
    Object* content = Object::Create("Content", view);
    auto* rect = content->AddComponent<engine::RectTransform>();
    rect->sizeDelta = {1200, 200};
    scroll = view->AddComponent<engine::ScrollRect>();
    scroll->content = rect;
    scroll->vertical = false;
    scroll->SetHorizontalNormalizedPosition(0);
    buttons = view->AddComponent<ScrollBtnController>();
    buttons->scrollRect = scroll;
  }
};

TEST_F(Widgets, ScrollButtonsGlideAWholeWidth) {
  Carousel c;
  c.buttons->OnRightScroll();
  h.Step(2);
  const float midway = c.scroll->horizontalNormalizedPosition();
  // The wide bounds prove only that the move is gradual, neither a jump to the end nor a late
  // start.
  EXPECT_GT(midway, 0.2f);
  EXPECT_LT(midway, 0.8f);
  h.Advance(0.25);
  EXPECT_NEAR(c.scroll->horizontalNormalizedPosition(), 1, 1e-4);

  // A second press while the first still glides: both run to their ends.
  c.buttons->OnLeftScroll();
  h.Advance(0.1);
  c.buttons->OnLeftScroll();
  h.Advance(0.5);
  // Overlapping glides must not add up and carry the position past the left edge.
  EXPECT_NEAR(c.scroll->horizontalNormalizedPosition(), 0, 1e-4);
}

struct Switch {
  // Members initialize in declaration order, so this parent has to stay above the two text objects
  // created under it.
  Object* o = Object::Create("Music");
  SliderController* s;
  engine::Image* handle;
  engine::Image* background;
  Object* offText = Object::Create("Off", o);
  Object* onText = Object::Create("On", o);
  Switch() {
    o->AddComponent<engine::RectTransform>();
    auto* slider = o->AddComponent<engine::Slider>();
    handle = Object::Create("Handle", o)->AddComponent<engine::Image>();
    background = Object::Create("Background", o)->AddComponent<engine::Image>();
    s = o->AddComponent<SliderController>();
    s->handle = handle;
    s->backgroundSlider = background;
    // Index 0 is the off look and index 1 the on look, here and in the two lists below.
    s->handleSprites = {"HandleOff", "HandleOn"};
    s->bgSliderSprites = {"TrackOff", "TrackOn"};
    s->statusTexts = {offText->AddComponent<engine::Text>(), onText->AddComponent<engine::Text>()};
    // The listener captures this, so the struct must stay at the same address for as long as the
    // slider can raise events.
    slider->onValueChanged.AddListener(slider, [this](float v) { s->OnValueChanged(v); });
  }
};

TEST_F(Widgets, SliderSwitchShowsOffBelowTheMiddle) {
  Switch sw;
  struct Case {
    float value;
    bool on;
  };
  // 0.49 and 0.5 pin the threshold: exactly the middle already counts as on.
  for (Case c : {Case{0, false}, Case{0.49f, false}, Case{0.5f, true}, Case{1, true}}) {
    sw.s->OnValueChanged(c.value);
    EXPECT_EQ(sw.handle->sprite, c.on ? "HandleOn" : "HandleOff") << c.value;
    EXPECT_EQ(sw.background->sprite, c.on ? "TrackOn" : "TrackOff") << c.value;
    EXPECT_EQ(sw.onText->activeSelf(), c.on) << c.value;
    EXPECT_EQ(sw.offText->activeSelf(), !c.on) << c.value;
  }
  // The loop ended in the on state by calling the handler directly. Going to 1 first makes the
  // following 0 a real change of value, so the off sprite can only arrive through the listener.
  sw.s->SetSlideValue(1);
  sw.s->SetSlideValue(0);
  EXPECT_EQ(sw.handle->sprite, "HandleOff") << "through the slider's own change event";
}

TEST_F(Widgets, RowLayoutCentresItsShownChildren) {
  Object* row = Object::Create("Row");
  auto* layout = row->AddComponent<RowLayout>();
  layout->spacing = 100;
  Object* a = Object::Create("A", row);
  // Placed between A and B so that a slot wrongly kept for it would show: four slots would start
  // at -150 instead of -100.
  Object* hidden = Object::Create("Hidden", row);
  hidden->SetActive(false);
  Object* b = Object::Create("B", row);
  Object* c = Object::Create("C", row);
  h.Step();
  // Three shown children at spacing 100 span 200, so the first sits at minus half of that.
  EXPECT_EQ(a->localPosition().x, -100);
  EXPECT_EQ(b->localPosition().x, 0);
  EXPECT_EQ(c->localPosition().x, 100);
}

}  // namespace
