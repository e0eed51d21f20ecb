/*
 * Drives canvas widgets the way a player would, with taps, drags and keys, and checks their
 * values, the reports they send and where the layout puts them. Points are screen pixels with y up
 * from the bottom, except in the draw list, where y runs down. Most tests build a canvas in code;
 * small scene structs hold the wiring that several of them share. Layout and animation take effect
 * as frames run, so tests step or advance before reading positions. Listeners write into local
 * lists, which show order and repeats as well as the final value.
 */
#include <gtest/gtest.h>

#include "engine/EngineFixtures.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Tween.h"
#include "engine/input/EventSystem.h"
#include "engine/present/PresentFixtures.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SnapScrollList.h"
#include "engine/ui/Toggle.h"
#include "engine/view/DrawCollector.h"

#include <map>

using namespace presenttest;
using engine::testing::Drag;
using engine::testing::PressAt;
using engine::testing::ReleaseAt;
using engine::testing::ScreenPointOf;
using engine::testing::TapAt;
using engine::testing::TapObject;

namespace {

using Widgets = PresentTest;

// The middle of the 1280 x 720 screen, where centred widgets and the world origin both lie.
const Vec2 kCentre{640, 360};

TEST_F(Widgets, OpenPanelsBlockWorldTaps) {
  // Lies under the middle of the panel, so the same tap reaches it whenever the panel lets go.
  Area("Table", {0, 0, 0});
  Object* canvas = OverlayCanvas();
  Object* panel = Panel(canvas);
  TapAt(kCentre);
  EXPECT_TRUE(Heard().empty()) << "the panel is in the way";
  EXPECT_TRUE(EventSystem::IsPointerOverUI());

  // From here on one thing at a time lets the tap through, and each is put back before the next,
  // so every pass has a single cause.
  auto* group = panel->AddComponent<CanvasGroup>();
  group->blocksRaycasts = false;
  TapAt(kCentre);
  EXPECT_EQ(Heard().size(), 2u) << "a group that lets taps through";

  group->blocksRaycasts = true;
  panel->GetComponent<Image>()->raycastTarget = false;
  // The table stays selected from the tap before, and tapping it again brings no deselect, so the
  // count is two each time.
  Heard().clear();
  TapAt(kCentre);
  EXPECT_EQ(Heard().size(), 2u) << "a picture that is no tap target";

  panel->GetComponent<Image>()->raycastTarget = true;
  canvas->GetComponent<GraphicRaycaster>()->SetEnabled(false);
  Heard().clear();
  TapAt(kCentre);
  EXPECT_EQ(Heard().size(), 2u) << "a canvas that takes no taps";

  canvas->GetComponent<GraphicRaycaster>()->SetEnabled(true);
  panel->SetActive(false);
  Heard().clear();
  TapAt(kCentre);
  EXPECT_EQ(Heard().size(), 2u) << "a closed panel";
}

struct ButtonScene {
  // Members are initialised in the order they are declared, so the canvas has to stand before the
  // button that is placed on it.
  Object* canvas = OverlayCanvas();
  Object* button = Widget(canvas, "Play", {0, 0}, {200, 80});
  Button* b;
  std::vector<int> order;
  ButtonScene() {
    button->AddComponent<Image>();
    b = button->AddComponent<Button>();
    // The listeners hold this scene's address, so it must stay in place while the button can still
    // be clicked; i is copied, giving each listener its own number.
    for (int i = 1; i <= 3; ++i) b->onClick.AddListener(b, [this, i] { order.push_back(i); });
  }
};

TEST_F(Widgets, ButtonListenersRunInOrderOnlyWhenInteractable) {
  ButtonScene s;
  ASSERT_TRUE(TapObject("Canvas/Play"));
  EXPECT_EQ(s.order, (std::vector<int>{1, 2, 3}));

  s.order.clear();
  // Three ways to switch the button off, tried in turn: its own flag, a group above it and the
  // component itself. Each is undone before the next, and the order list must stay empty through
  // all three.
  s.b->interactable = false;
  TapObject(s.button);
  s.b->interactable = true;
  s.canvas->AddComponent<CanvasGroup>()->interactable = false;
  TapObject(s.button);
  s.canvas->GetComponent<CanvasGroup>()->interactable = true;
  s.b->SetEnabled(false);
  TapObject(s.button);
  EXPECT_TRUE(s.order.empty());

  s.b->SetEnabled(true);
  PressAt(ScreenPointOf(s.button));
  // A click needs press and release on the same button; this one spans x 540 to 740 and y 320 to
  // 400.
  ReleaseAt({20, 20});  // let go away from it
  EXPECT_TRUE(s.order.empty());
  // The abandoned press leaves nothing behind: the next tap clicks once.
  TapObject(s.button);
  EXPECT_EQ(s.order.size(), 3u);
}

TEST_F(Widgets, AListenerCanRemoveItselfWithoutSkippingTheOthers) {
  ButtonScene s;
  // The listener needs its own id, which exists only after AddListener returns, so it captures the
  // variable by reference and reads it at click time.
  int id = 0;
  id = s.b->onClick.AddListener(s.b, [&] {
    // Removes an entry while the list is being run. The listener after it must still get this
    // click, hence 9 and then 10 in the first round, and 10 without 9 in the second.
    s.b->onClick.RemoveListener(id);
    s.order.push_back(9);
  });
  s.b->onClick.AddListener(s.b, [&] { s.order.push_back(10); });
  TapObject(s.button);
  TapObject(s.button);
  EXPECT_EQ(s.order, (std::vector<int>{1, 2, 3, 9, 10, 1, 2, 3, 10}));
}

TEST_F(Widgets, FillAmountStaysWithinZeroAndOne) {
  Object* canvas = OverlayCanvas();
  auto* img = Widget(canvas, "Clock", {0, 0}, {100, 100})->AddComponent<Image>();
  // Plain assignment already clamps, so reading the field back gives the limited value: -0.5
  // becomes 0 and 1.7 becomes 1.
  for (auto [set, got] : {std::pair{-0.5f, 0.0f}, {0.25f, 0.25f}, {1.7f, 1.0f}}) {
    img->fillAmount = set;
    EXPECT_FLOAT_EQ(img->fillAmount, got) << set;
  }
  // A tween that overshoots (OutBack) still leaves a clamped fill.
  Tween::Value(img, 0, 1, 0.5f, [img](float v) { img->fillAmount = v; }).SetEase(Ease::OutBack);
  // Stops at four fifths of the tween, where the usual OutBack curve is near 1.05, so an unclamped
  // fill would show.
  h.Advance(0.4);
  EXPECT_LE(img->fillAmount, 1.0f);
}

TEST(WidgetScenes, FillAmountFromAFileIsClamped) {
  enginetest::AssetsHarness h;
  h.Write("Scenes/S.json", R"({"objects": [{"name": "C", "components": [{"type": "Canvas"}], "children": [
      {"name": "Bar", "components": [{"type": "Image", "imageType": "Filled", "fillMethod": "Vertical",
                                       "fillAmount": 3}]}]}]})");
  ASSERT_TRUE(h.LoadScene("S"));
  auto* img = h.Find("C/Bar")->GetComponent<Image>();
  // The 3 in the file meets the same limit as a value written in code.
  EXPECT_FLOAT_EQ(img->fillAmount, 1.0f);
  EXPECT_EQ(img->fillMethod, FillMethod::Vertical);
}

struct ScrollScene {
  Object* canvas = OverlayCanvas();
  Object* view = Widget(canvas, "List", {0, 0}, {400, 300});
  // 900 high in a view of 300, which leaves 600 pixels of travel between the positions 0 and 1.
  Object* content = Widget(view, "Content", {0, 0}, {400, 900});
  ScrollRect* scroll;
  std::vector<Vec2> reported;
  ScrollScene() {
    view->AddComponent<Image>();
    view->AddComponent<RectMask2D>();
    scroll = view->AddComponent<ScrollRect>();
    // Tells the scroll view which child to move; being a child is not enough.
    scroll->content = content->GetComponent<RectTransform>();
    scroll->horizontal = false;
    // Holds this scene's address, so the scene must not be copied or moved while it is in use.
    scroll->onValueChanged.AddListener(scroll, [this](Vec2 v) { reported.push_back(v); });
  }
};

TEST_F(Widgets, ScrollPositionsStayWithinTheContent) {
  ScrollScene s;
  for (auto [set, got] : {std::pair{0.5f, 0.5f}, {-1.0f, 0.0f}, {2.0f, 1.0f}, {0.25f, 0.25f}}) {
    s.scroll->SetVerticalNormalizedPosition(set);
    EXPECT_NEAR(s.scroll->verticalNormalizedPosition(), got, 1e-4) << set;
  }
  // At 1 the content's top edge sits at the viewport's top edge.
  s.scroll->SetVerticalNormalizedPosition(1);
  // The view's top is 150 above its centre and the content's top 450 above its own, so the
  // content's centre sits at 150 - 450 = -300.
  EXPECT_NEAR(s.content->GetComponent<RectTransform>()->anchoredPosition().y, -300, 1e-3);

  // Dragging the content far up stops at its bottom edge.
  s.reported.clear();
  // 2000 pixels is far more than the 600 there are, so the position has to stop at 0.
  Drag(kCentre, kCentre + Vec2{0, 2000}, 10);
  EXPECT_NEAR(s.scroll->verticalNormalizedPosition(), 0, 1e-4);
  // Guards back(), which is undefined on an empty list.
  ASSERT_FALSE(s.reported.empty());
  EXPECT_NEAR(s.reported.back().y, 0, 1e-4);
}

TEST_F(Widgets, DraggingAScrollViewCancelsTheClickOfAButtonInIt) {
  ScrollScene s;
  Object* row = Widget(s.content, "Row", {0, 0}, {400, 100});
  row->AddComponent<Image>();
  int clicks = 0;
  row->AddComponent<Button>()->onClick.AddListener(row, [&] { ++clicks; });
  const Vec2 at = ScreenPointOf(row);
  // The content has room to move and carries the row with the finger, so the release still falls
  // on the row: it is the drag that cancels the click, not a miss.
  Drag(at, at + Vec2{0, 60});
  EXPECT_EQ(clicks, 0);
  // Shows that only that one press was cancelled and the button still works.
  TapObject(row);
  EXPECT_EQ(clicks, 1);
}

TEST_F(Widgets, MaskedOutRowsTakeNoTaps) {
  ScrollScene s;
  s.scroll->SetVerticalNormalizedPosition(1);
  // With the content's centre at -300 the row's is at -700, while the viewport ends at -150.
  Object* row = Widget(s.content, "Row", {0, -400}, {400, 100});  // below the viewport
  row->AddComponent<Image>();
  int clicks = 0;
  row->AddComponent<Button>()->onClick.AddListener(row, [&] { ++clicks; });
  TapObject(row);
  EXPECT_EQ(clicks, 0);
}

// What a mask's viewport holds is cut to it: rows partly inside carry its
// rectangle as their clip, rows wholly outside are not drawn at all, and a
// tap on a part that shows reaches its button while one outside does not.
TEST_F(Widgets, ScrolledContentIsCutToTheViewportInDrawingAndTaps) {
  ScrollScene s;
  s.scroll->SetVerticalNormalizedPosition(1);  // content top at the viewport's top (y 210 on screen)
  struct Row {
    const char* name;
    float y;     // in the content, from its centre
    bool drawn;  // partly inside the viewport
  };
  // Measured from the viewport's centre, which reaches 150 each way: Inside covers 0 to 100,
  // Straddling -200 to -100 and Below -350 to -250.
  const Row rows[] = {{"Inside", 350, true}, {"Straddling", 150, true}, {"Below", 0, false}};
  std::map<std::string, int> clicks;
  for (const Row& r : rows) {
    Object* row = Widget(s.content, r.name, {0, r.y}, {400, 100});
    row->AddComponent<Image>()->sprite = r.name;
    row->AddComponent<Button>()->onClick.AddListener(row, [&clicks, name = r.name] { ++clicks[name]; });
  }
  // Runs a frame so that the rows have their places before the draw list is collected.
  h.Step();
  DrawList list;
  DrawCollector::Collect(list);
  for (const Row& r : rows) {
    const DrawSprite* d = nullptr;
    // Each row's sprite carries the row's name, which is how its command is recognised in the
    // list.
    for (const auto& c : list.commands)
      if (const auto* sp = std::get_if<DrawSprite>(&c); sp && sp->sprite == r.name) d = sp;
    ASSERT_EQ(d != nullptr, r.drawn) << r.name;
    if (!d) continue;
    // Inside carries the clip too, though none of it is cut away.
    ASSERT_TRUE(d->clip.has_value()) << r.name;
    EXPECT_NEAR(d->clip->y0, 210, 0.5f);
    EXPECT_NEAR(d->clip->y1, 510, 0.5f);
    // The view is 400 wide around x 640, giving 440 to 840.
    EXPECT_NEAR(d->clip->x0, 440, 0.5f);
    EXPECT_NEAR(d->clip->x1, 840, 0.5f);
  }
  // The straddling row spans y 460..560 down the frame: its upper part shows,
  // its lower part does not (taps count y up from the bottom).
  TapAt({640, 720 - 480});
  // 540 lies on the row but below the clip's edge at 510, so the count has to stay at 1.
  TapAt({640, 720 - 540});
  EXPECT_EQ(clicks["Straddling"], 1);
  // Below covers 610 to 710 down the frame, so 650 would hit it if the mask did not apply.
  TapAt({640, 720 - 650});
  EXPECT_EQ(clicks["Below"], 0);
}

TEST_F(Widgets, SliderValuesStayWithinTheRange) {
  Object* canvas = OverlayCanvas();
  Object* o = Widget(canvas, "Volume", {0, 0}, {400, 40});
  auto* slider = o->AddComponent<Slider>();
  slider->minValue = 10;
  slider->maxValue = 20;
  std::vector<float> heard;
  slider->onValueChanged.AddListener(slider, [&](float v) { heard.push_back(v); });
  // Limited to 20 first and compared afterwards, which is why the same call again counts as no
  // change.
  slider->SetValue(25);
  slider->SetValue(25);  // no change, no report
  // Below the range, so it lands on the minimum of 10 and is reported as that.
  slider->SetValue(-3);
  EXPECT_EQ(heard, (std::vector<float>{20, 10}));
  slider->wholeNumbers = true;
  // Rounds to the nearest whole number, not down: 14.6 gives 15.
  slider->SetValue(14.6f);
  EXPECT_FLOAT_EQ(slider->value(), 15);
  // A press three quarters along sets three quarters of the range.
  TapAt(kCentre + Vec2{100, 0});
  // x 740 is 300 along the 400 pixels from 440, so 10 + 0.75 * 10 = 17.5, which rounds to 18.
  EXPECT_FLOAT_EQ(slider->value(), 18);
  // Follows the rounded value and not the finger: (18 - 10) / 10.
  EXPECT_NEAR(slider->normalizedValue(), 0.8f, 1e-5);
}

TEST_F(Widgets, TogglesFlipAndGroupsKeepOneOn) {
  Object* canvas = OverlayCanvas();
  auto* group = canvas->AddComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  std::vector<std::string> heard;
  for (int i = 0; i < 3; ++i) {
    Object* o = Widget(canvas, "T" + std::to_string(i), {-200.0f + 200 * i, 0}, {80, 80});
    auto* t = o->AddComponent<Toggle>();
    // The first toggle is chosen quietly while the scene is built, before any group or listener is
    // attached.
    t->SetIsOnWithoutNotify(i == 0);
    t->group = group;
    // i is copied, as the loop variable is gone by the time a tap comes.
    t->onValueChanged.AddListener(t, [&heard, i](bool on) { heard.push_back(std::to_string(i) + (on ? "+" : "-")); });
    toggles.push_back(t);
  }
  TapObject(toggles[2]->gameObject());
  // The old choice reports off before the new one reports on, so a listener never hears of two
  // being on.
  EXPECT_EQ(heard, (std::vector<std::string>{"0-", "2+"}));
  TapObject(toggles[2]->gameObject());  // the chosen one stays on
  EXPECT_TRUE(toggles[2]->isOn);
  // With this set the group may be left with none on, so the same tap now switches the toggle off.
  group->allowSwitchOff = true;
  TapObject(toggles[2]->gameObject());
  EXPECT_FALSE(toggles[2]->isOn);
}

TEST_F(Widgets, InputFieldsTakeTextUpToTheirLimit) {
  Object* canvas = OverlayCanvas();
  auto* field = Widget(canvas, "Code", {0, 0}, {400, 80})->AddComponent<InputField>();
  field->characterLimit = 5;
  std::vector<std::string> ended;
  field->onEndEdit.AddListener(field, [&](const std::string& t) { ended.push_back(t); });
  // Text reaches a field only while it has the focus, which a tap gives it.
  engine::testing::TypeText("ignored");  // no keyboard yet
  EXPECT_EQ(field->text, "");
  TapObject(field->gameObject());
  EXPECT_TRUE(field->isFocused());
  engine::testing::TypeText("GIFT");
  engine::testing::TypeText("CODE");
  // GIFT leaves room for one more of the 5 characters, so CODE is cut to its C and not refused as
  // a whole.
  EXPECT_EQ(field->text, "GIFTC");
  // Takes the C off again, so the edit ends with GIFT.
  engine::testing::PressKey(Key::Backspace);
  engine::testing::PressKey(Key::Return);
  EXPECT_EQ(ended, (std::vector<std::string>{"GIFT"}));
  EXPECT_FALSE(field->isFocused());

  TapObject(field->gameObject());
  TapAt({20, 20});  // a tap elsewhere ends the edit too
  // The second edit changed nothing, yet its end is reported all the same.
  EXPECT_EQ(ended, (std::vector<std::string>{"GIFT", "GIFT"}));
}

TEST_F(Widgets, SnapListsSnapToTheNearestCell) {
  Object* canvas = OverlayCanvas();
  Object* o = Widget(canvas, "Islands", {0, 0}, {1000, 300});
  o->AddComponent<Image>();
  Object* content = Widget(o, "Content", {0, 0}, {1000, 300});
  // All five start at the same spot; the list spreads them out.
  for (int i = 0; i < 5; ++i) Widget(content, "Cell" + std::to_string(i), {}, {180, 180});
  auto* list = o->AddComponent<SnapScrollList>();
  list->itemCount = 5;
  // The distance from one cell to the next, 20 more than a cell's width.
  list->cellSize = 200;
  list->content = content;
  std::vector<int> selections;
  list->onSelectionChanged.AddListener(list, [&](int i) { selections.push_back(i); });

  // 280 / 200 = 1.4, nearer to 1 than to 2. The snap takes some time, so the list is given half a
  // second to settle.
  Drag(kCentre, kCentre - Vec2{280, 0});  // 1.4 cells to the left
  h.Advance(0.5);
  EXPECT_FLOAT_EQ(list->position(), 1);
  EXPECT_EQ(list->currentIndex(), 1);
  // One report for the whole drag and snap, not one for each frame.
  EXPECT_EQ(selections, (std::vector<int>{1}));
  // The cell's place is measured inside the content, so 0 means that the list has moved the cell
  // itself to the middle.
  EXPECT_NEAR(content->Find("Cell1")->GetComponent<RectTransform>()->anchoredPosition().x, 0, 1e-3);

  // Past the last of five cells, so it stops at index 4.
  list->ScrollTo(9);
  h.Advance(0.5);
  EXPECT_EQ(list->currentIndex(), 4);
  list->loop = true;
  list->ScrollTo(0);  // round the end: one step on
  h.Advance(0.5);
  EXPECT_EQ(list->currentIndex(), 0);
  EXPECT_EQ(selections.back(), 0);
}

TEST(WidgetLayout, AnchoredWidgetsKeepToTheirCornersOnAnyScreen) {
  for (int width : {1280, 1600, 960}) {
    // The width comes from the settings, so each one gets a harness of its own, gone before the
    // next is made.
    engine::testing::HarnessOptions options;
    options.settings = {"screen_width=" + std::to_string(width)};
    engine::testing::Harness h(options);
    Object* canvas = OverlayCanvas();
    Object* pause = Object::Create("Pause", canvas);
    auto* r = pause->AddComponent<RectTransform>();
    r->SetAnchors({1, 1}, {1, 1});
    // With the pivot in the same corner as the anchors, the offset below runs from the screen's
    // corner to the widget's corner.
    r->pivot = {1, 1};
    r->sizeDelta = {100, 100};
    r->SetAnchoredPosition({-20, -20});
    h.Step();
    const Vec2 at = ScreenPointOf(pause);
    // 20 of offset plus half of the 100 wide widget puts its centre 70 in from the edge, whatever
    // the width.
    EXPECT_NEAR(at.x, Screen::width() - 70, 1e-3) << width;
    EXPECT_NEAR(at.y, Screen::height() - 70, 1e-3) << width;
  }
}

TEST_F(Widgets, MovingAWidgetMovesItsAnchoredPosition) {
  Object* canvas = OverlayCanvas();
  Object* coin = Widget(canvas, "Coin", {0, 0}, {50, 50});
  // The tween writes the local position and knows nothing of anchors; the anchored position has to
  // follow, or the layout would pull the widget back. With centre anchors the two are equal.
  Tween::MoveLocal(coin, {300, 100, 0}, 0.2f);
  h.Advance(0.5);
  EXPECT_NEAR(coin->GetComponent<RectTransform>()->anchoredPosition().x, 300, 1e-3);
  EXPECT_NEAR(coin->localPosition().y, 100, 1e-3);
}

TEST(WidgetTemplates, CopiesPlacedAtAPointKeepItOthersTakeTheirAnchors) {
  enginetest::AssetsHarness h;
  h.Write("Templates/Clock.json", R"({"object": {"name": "Clock", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [40, 40],
       "sizeDelta": [50, 50]},
      {"type": "Image"}]}})");
  Object* canvas = OverlayCanvas();
  Object* proto = Templates::Get("Clock");
  ASSERT_NE(proto, nullptr);
  // Given no point, this copy takes the template's anchored position, 40 in from the bottom-left
  // corner.
  Object* anchored = Object::Instantiate(proto, canvas);
  // The point given here outranks the 40, 40 in the template.
  Object* placed = Object::Instantiate(proto, canvas, {500, 300, 0});
  // The frame matters: it is when the layout could move the placed copy back to its anchors.
  h.Step();
  EXPECT_NEAR(ScreenPointOf(anchored).x, 40, 1e-3);
  EXPECT_NEAR(placed->position().x, 500, 1e-3);
  EXPECT_NEAR(placed->position().y, 300, 1e-3);
}

}  // namespace

// The layout redoes only what changed, so each kind of change made on a
// settled canvas must still reach the corner widget of a full-screen panel.
TEST(WidgetLayout, EveryChangeOnASettledCanvasReachesTheWidgetsItMoves) {
  struct Change {
    const char* what;
    // Gets the harness as well, because a change may need frames in between.
    std::function<void(RectTransform& panel, RectTransform& corner, engine::testing::Harness& h)> make;
    Vec2 cornerAt;  // on the screen, a frame later
  };
  const std::vector<Change> changes = {
      {"nothing", [](RectTransform&, RectTransform&, engine::testing::Harness&) {}, {1280, 720}},
      {"the panel's size written",
       [](RectTransform& p, RectTransform&, engine::testing::Harness&) {
         // The panel is stretched over the screen, so a negative size shrinks it about its centre:
         // 1080 x 620, whose top right corner is at 640 + 540 = 1180 and 360 + 310 = 670.
         p.sizeDelta = {-200, -100};
       },
       {1180, 670}},
      {"the widget's anchors and pivot written",
       [](RectTransform&, RectTransform& c, engine::testing::Harness&) {
         // The panel still fills the screen, so its bottom left corner is (0, 0).
         c.SetAnchors({0, 0}, {0, 0});
         c.pivot = {0, 0};
       },
       {0, 0}},
      {"the panel resized while hidden",
       [](RectTransform& p, RectTransform&, engine::testing::Harness& h) {
         p.gameObject()->SetActive(false);
         // Lets a frame go by with the panel hidden, so the new size is written while it is out of
         // the layout. It must still count once the panel is shown again.
         h.Step();
         p.sizeDelta = {-200, -100};
         h.Step();
         p.gameObject()->SetActive(true);
       },
       {1180, 670}},
      {"the screen resized",
       [](RectTransform&, RectTransform&, engine::testing::Harness&) { Screen::SetSize(1600, 900); },
       {1600, 900}},
  };
  for (const Change& change : changes) {
    // A fresh run for each change, so that none builds on the one before.
    engine::testing::Harness h;
    Object* canvas = OverlayCanvas();
    Object* panel = Object::Create("Panel", canvas);
    auto* p = panel->AddComponent<RectTransform>();
    p->SetAnchors({0, 0}, {1, 1});
    p->sizeDelta = {0, 0};
    p->SetAnchoredPosition({0, 0});
    // Its pivot is its top right corner, so the position compared below is that corner and not the
    // widget's centre.
    Object* corner = Pinned(panel, "Corner", {1, 1}, {100, 100});
    // Settles the canvas, so that whatever moves afterwards moves because of the change alone.
    h.Step(3);
    change.make(*p, *corner->GetComponent<RectTransform>(), h);
    // One frame only: a change that arrives later than the next layout fails here.
    h.Step();
    EXPECT_NEAR(corner->position().x, change.cornerAt.x, 1e-2) << change.what;
    EXPECT_NEAR(corner->position().y, change.cornerAt.y, 1e-2) << change.what;
  }
}
