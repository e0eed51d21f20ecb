/*
 * Builds small scenes, collects them into a draw list and checks the order, position and look of
 * the commands. World sprites and canvas widgets go through the same collector and come out in
 * frame pixels, with y counted from the top and positions given at the centre. Collect reads the
 * scene as it stands, so a test changes an object and collects again to see the effect. Two tests
 * go on to real pixels, through an offscreen frame and a screenshot of the demo scene.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Vibration.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/present/PresentFixtures.h"
#include "engine/ui/Button.h"
#include "engine/view/Display.h"
#include "engine/view/DrawCollector.h"
#include "engine/view/RuntimeSprites.h"

using namespace presenttest;
using engine::testing::PressAt;
using engine::testing::ReleaseAt;
using engine::testing::ScreenPointOf;
using engine::testing::TapObject;

namespace {

using Drawing = PresentTest;

std::vector<std::string> SpriteNames(const DrawList& list) {
  std::vector<std::string> out;
  // Text commands share the list with sprites and are passed over, so the names keep the drawing
  // order of the sprites alone.
  for (const auto& c : list.commands)
    if (const auto* s = std::get_if<DrawSprite>(&c)) out.push_back(s->sprite);
  return out;
}

// The pointer leads into the list and is good just as long as that list lives unchanged. Null
// means no sprite of that name was drawn; with duplicates the first one wins.
const DrawSprite* SpriteNamed(const DrawList& list, const std::string& name) {
  for (const auto& c : list.commands)
    if (const auto* s = std::get_if<DrawSprite>(&c); s && s->sprite == name) return s;
  return nullptr;
}

TEST_F(Drawing, BackToFrontByLayerOrderDepthAndTree) {
  // Objects are created in a different order from the expected one, so that creation order alone
  // could not pass.
  Object* overlay = OverlayCanvas("Hud");
  overlay->GetComponent<Canvas>()->sortingOrder = 1;
  Widget(overlay, "HudIcon", {0, 0}, {50, 50})->AddComponent<Image>()->sprite = "HudIcon";
  Object* low = OverlayCanvas("Low");
  Widget(low, "LowIcon", {0, 0}, {50, 50})->AddComponent<Image>()->sprite = "LowIcon";
  Sprite("Front", {0, 0, 0}, "Foreground", 0);
  Sprite("Far", {0, 0, 5});
  Sprite("Near", {0, 0, -5});
  Sprite("Ordered", {0, 0, 0}, "Default", 2);
  Object* world = Object::Create("CanvasCamera");
  auto* c = world->AddComponent<Canvas>();
  c->renderMode = RenderMode::ScreenSpaceCamera;
  c->sortingOrder = 1;
  Widget(world, "Board", {0, 0}, {100, 100})->AddComponent<Image>()->sprite = "Board";
  Sprite("Back", {0, 0, 0}, "Background", 50);
  DrawList list;
  DrawCollector::Collect(list);
  // The layer decides first, so "Back" with order 50 is still behind. Within Default the order
  // counts next: "Far" and "Near" at 0, "Board" at 1, "Ordered" at 2. Equal orders fall to depth,
  // the larger z being farther away. Overlay canvases come after the world, sorted among
  // themselves.
  EXPECT_EQ(SpriteNames(list),
            (std::vector<std::string>{"Back", "Far", "Near", "Board", "Ordered", "Front", "LowIcon", "HudIcon"}));
}

TEST_F(Drawing, WorldUnitsAndScreenPixelsLandOnTheFrame) {
  Object* plate = Sprite("Plate", {2, 1, 0});
  plate->GetComponent<SpriteRenderer>()->size = {2, 1};
  plate->SetLocalEulerAngles({0, 0, 90});
  // The negative scale must turn into a flip, while the width in the draw list stays positive.
  plate->SetLocalScale({-1, 1, 1});
  Object* canvas = OverlayCanvas();
  Pinned(canvas, "Coin", {0, 0}, {40, 20}, {10, 10})->AddComponent<Image>()->sprite = "Coin";
  DrawList list;
  DrawCollector::Collect(list);
  const DrawSprite* p = SpriteNamed(list, "Plate");
  ASSERT_NE(p, nullptr);
  // One world unit is 72 pixels here: x = 2 lands 144 to the right of the middle, 640. World y
  // points up and frame y down, so y = 1 is subtracted from 360.
  EXPECT_FLOAT_EQ(p->x, 640 + 144);
  EXPECT_FLOAT_EQ(p->y, 360 - 72);
  EXPECT_FLOAT_EQ(p->w, 144);
  EXPECT_FLOAT_EQ(p->h, 72);
  EXPECT_FLOAT_EQ(p->rotationDeg, -90);  // anticlockwise in the world
  EXPECT_TRUE(p->flipX);
  const DrawSprite* c = SpriteNamed(list, "Coin");
  ASSERT_NE(c, nullptr);
  // The lower-left corner sits at (10, 10) from the canvas corner, so the centre is at 10 + 40 / 2
  // = 30 across and 10 + 20 / 2 = 20 up from the bottom edge.
  EXPECT_FLOAT_EQ(c->x, 30);
  EXPECT_FLOAT_EQ(c->y, 720 - 20);
}

TEST_F(Drawing, HeldButtonsLookPressedAndGroupsFade) {
  Object* canvas = OverlayCanvas();
  canvas->AddComponent<CanvasGroup>()->alpha = 0.5f;
  Object* play = Widget(canvas, "Play", {0, 0}, {200, 100});
  play->AddComponent<Image>()->sprite = "Play";
  auto* button = play->AddComponent<Button>();
  Object* shrink = Widget(canvas, "Shop", {300, 0}, {200, 100});
  shrink->AddComponent<Image>()->sprite = "Shop";
  shrink->AddComponent<Button>()->transition = Transition::Scale;
  // Collects afresh on every call to catch the current state, and returns a copy because the list
  // dies with the call. The name must be in the scene, since the result is not checked for null.
  auto look = [](const std::string& name) {
    DrawList list;
    DrawCollector::Collect(list);
    return *SpriteNamed(list, name);
  };
  EXPECT_FLOAT_EQ(look("Play").tint.a, 0.5f);
  PressAt(ScreenPointOf(play));
  EXPECT_TRUE(button->isPressed());
  // With the default transition a held button is darkened.
  EXPECT_LT(look("Play").tint.r, 0.9f);
  ReleaseAt(ScreenPointOf(play));
  EXPECT_FLOAT_EQ(look("Play").tint.r, 1);
  PressAt(ScreenPointOf(shrink));
  // The scale transition shrinks the drawn size instead: 200 x 0.92 = 184.
  EXPECT_FLOAT_EQ(look("Shop").w, 200 * 0.92f);
  ReleaseAt(ScreenPointOf(shrink));
  button->interactable = false;
  // The group's 0.5 still applies, so the greying has to push alpha below that.
  EXPECT_LT(look("Play").tint.a, 0.5f) << "a locked button is greyed";
}

TEST_F(Drawing, OffscreenFramesShowTheWorldAndTheOverlay) {
  Object* box = Sprite("", {0, 0, 0});
  box->GetComponent<SpriteRenderer>()->color = {1, 0, 0, 1};
  Object* canvas = OverlayCanvas();
  Pinned(canvas, "Corner", {0, 0}, {100, 100})->AddComponent<Image>()->color = {0, 0, 1, 1};
  const PixelBuffer frame = Display::RenderOffscreen();
  ASSERT_EQ(frame.width, 1280);
  ASSERT_EQ(frame.height, 720);
  EXPECT_EQ(frame.At(640, 360), (Color{1, 0, 0, 1}));
  // Rows count from the top, so 670 is 50 pixels above the bottom edge, the middle of the
  // 100-pixel square in the corner.
  EXPECT_EQ(frame.At(50, 670), (Color{0, 0, 1, 1})) << "the bottom-left corner";
  EXPECT_NE(frame.At(640, 300), (Color{1, 0, 0, 1}));
}

// A placeholder prints its sprite's name only where nothing else labels the
// widget: a button with a label of its own (even one level down) shows the
// label alone, an empty label does not count.
TEST_F(Drawing, PlaceholdersLeaveTheirNameOutWhereTheWidgetHasText) {
  Object* canvas = OverlayCanvas();
  struct Case {
    const char* sprite;
    const char* text;  // null: no label object
    bool nested;       // the label sits under a child of the widget
    // The expected showName, true where the placeholder has to name itself.
    bool named;
  };
  const Case cases[] = {{"Button", "Shop", false, false},
                        {"RestaurantButton", "Restaurant 1", true, false},
                        {"EmptyLabel", "", false, true},
                        {"Icon", nullptr, false, true}};
  float x = -450;
  for (const Case& c : cases) {
    // The step is added before use, so the centres are -250, -50, 150 and 350, and widgets 180
    // wide do not overlap.
    Object* w = Widget(canvas, c.sprite, {x += 200, 0}, {180, 80});
    w->AddComponent<Image>()->sprite = c.sprite;
    if (!c.text) continue;
    Object* holder = c.nested ? Widget(w, "Row", {0, 0}, {180, 80}) : w;
    Widget(holder, "Text", {0, 0}, {180, 80})->AddComponent<Text>()->text = c.text;
  }
  DrawList list;
  DrawCollector::Collect(list);
  // A second loop, because the list is collected once after all the widgets stand.
  for (const Case& c : cases) {
    const DrawSprite* d = SpriteNamed(list, c.sprite);
    ASSERT_NE(d, nullptr) << c.sprite;
    EXPECT_EQ(d->showName, c.named) << c.sprite;
  }
}

// A label hands its rectangle, overflow and best-fit fields to the draw list
// in frame pixels, so that what the renderer lays out keeps to the widget.
TEST_F(Drawing, LabelsCarryTheirFitToTheDrawList) {
  Object* canvas = OverlayCanvas();
  auto* scaler = canvas->AddComponent<CanvasScaler>();
  scaler->uiScaleMode = ScaleMode::ConstantPixelSize;
  // Halves canvas units into pixels: the 300 x 60 rectangle becomes 150 x 30, and the best-fit
  // limits 12 and 48 become 6 and 24.
  scaler->scaleFactor = 0.5f;
  auto* t = Widget(canvas, "Name", {0, 0}, {300, 60})->AddComponent<Text>();
  t->text = "A restaurant name that is far too long";
  t->fontSize = 50;
  t->resizeTextForBestFit = true;
  t->resizeTextMinSize = 12;
  t->resizeTextMaxSize = 48;
  // Horizontal overflow means the line may run past the rectangle, which reaches the draw list as
  // wrap being false.
  t->horizontalOverflow = HorizontalWrapMode::Overflow;
  DrawList list;
  DrawCollector::Collect(list);
  // Has to stop the test on failure, since the next line reads the first command.
  ASSERT_EQ(list.size(), 1u);
  const auto& d = std::get<DrawText>(list.commands[0]);
  EXPECT_FLOAT_EQ(d.w, 150);
  EXPECT_FLOAT_EQ(d.h, 30);
  EXPECT_TRUE(d.bestFit);
  EXPECT_FLOAT_EQ(d.minSize, 6);
  EXPECT_FLOAT_EQ(d.maxSize, 24);
  EXPECT_FALSE(d.wrap);
  EXPECT_TRUE(d.truncate) << "lines below the rectangle are left out by default";
}

// A filled image draws within its own rectangle, keeping the part its
// method and amount say, whatever size its sprite is.
TEST_F(Drawing, FilledImagesStayInTheirRectangle) {
  Object* canvas = OverlayCanvas();
  auto* bar = Widget(canvas, "Bar", {-100, 200}, {500, 40})->AddComponent<Image>();
  bar->sprite = "ObjectiveBar";
  bar->imageType = ImageType::Filled;
  bar->fillMethod = FillMethod::Horizontal;
  bar->fillAmount = 0.3f;
  DrawList list;
  DrawCollector::Collect(list);
  const DrawSprite* d = SpriteNamed(list, "ObjectiveBar");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->fillMethod, DrawSprite::FillHorizontal);
  // The amount travels beside the full rectangle: the width stays 500, and it is up to the
  // renderer to keep 0.3 of it, 150 pixels.
  EXPECT_FLOAT_EQ(d->fillAmount, 0.3f);
  // x is the centre, so half the width leads to the left edge: 640 - 100 - 250 = 290.
  EXPECT_FLOAT_EQ(d->x - d->w / 2, 640 - 100 - 250);
  EXPECT_FLOAT_EQ(d->w, 500);
  EXPECT_FLOAT_EQ(d->h, 40);
}

// A skeleton whose stage has art of its own ("Griddle_lv1") draws that art
// with no label; a stage without art keeps the labelled placeholder.
TEST_F(Drawing, SkeletonsShowTheArtOfTheStageTheyPlay) {
  WritePng(h.dataDir() / "toasting.png", 8, 8, 200, 120, 40);
  ASSERT_TRUE(engine::RegisterSpriteFile("Griddle_lv1", "toasting.png"));
  auto* s = Object::Create("Griddle1")->AddComponent<SkeletonAnimation>();
  s->skeletonName = "Griddle";
  s->animations = {{"idle", 1}, {"lv1", 1}};
  // EXPECT is used because ASSERT cannot return from a lambda that gives back a value; at() then
  // throws on an empty list instead of reading past it.
  auto drawn = [] {
    DrawList list;
    DrawCollector::Collect(list);
    EXPECT_EQ(list.size(), 1u);
    return std::get<DrawSprite>(list.commands.at(0));
  };
  // The art is found under the skeleton name, an underscore and the animation name, here
  // "Griddle_lv1".
  s->state().SetAnimation(0, "lv1", true);
  DrawSprite d = drawn();
  EXPECT_EQ(d.sprite, "Griddle_lv1");
  EXPECT_TRUE(d.label.empty());
  EXPECT_FALSE(d.showName);
  // No "Griddle_idle" was registered, so the draw falls back to the skeleton's own name with the
  // animation as its label.
  s->state().SetAnimation(0, "idle", true);
  d = drawn();
  EXPECT_EQ(d.sprite, "Griddle");
  EXPECT_EQ(d.label, "idle");
  // Registration is global and would otherwise reach later tests, pointing at a file in this
  // test's data folder.
  engine::UnregisterSprite("Griddle_lv1");
}

TEST(DemoScene, ShowsItselfAndAnswersTaps) {
  engine::testing::Harness h;
  ASSERT_TRUE(h.LoadScene("Demo"));
  h.Advance(2);
  const auto shot = h.dataDir() / "demo.png";
  ASSERT_TRUE(Display::SaveScreenshot(shot));
  // A rough sign that something was drawn, since a PNG of one flat colour compresses to very
  // little.
  EXPECT_GT(std::filesystem::file_size(shot), 10000u);

  ASSERT_TRUE(TapObject("Demo/Plate"));
  ASSERT_TRUE(TapObject("Canvas/ServeButton"));
  // The number in brackets is one count shared by both objects, so the plate's tap is 1 and the
  // button's is 2.
  EXPECT_TRUE(Log::Contains("Demo: Plate tapped (1)"));
  EXPECT_TRUE(Log::Contains("Demo: Plate served (2)"));
  EXPECT_EQ(h.Find("Canvas/Label")->GetComponent<Text>()->text, "<color=#FFD54A>Taps:</color> 2");
  EXPECT_EQ(Vibration::count(), 2u);
  ASSERT_EQ(AudioSource::history().size(), 2u);
  // The history keeps the object's path, the method and the clip, so the sound of the first tap
  // can be checked without listening to it.
  EXPECT_EQ(AudioSource::history()[0], (AudioCall{"Demo/Plate", "PlayOneShot", "tap"}));
}

}  // namespace
