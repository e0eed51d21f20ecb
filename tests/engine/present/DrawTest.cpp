#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Vibration.h"
#include "engine/present/PresentFixtures.h"
#include "engine/ui/Button.h"
#include "engine/view/Display.h"
#include "engine/view/DrawCollector.h"

using namespace presenttest;
using engine::testing::PressAt;
using engine::testing::ReleaseAt;
using engine::testing::ScreenPointOf;
using engine::testing::TapObject;

namespace {

using Drawing = PresentTest;

std::vector<std::string> SpriteNames(const DrawList& list) {
  std::vector<std::string> out;
  for (const auto& c : list.commands)
    if (const auto* s = std::get_if<DrawSprite>(&c)) out.push_back(s->sprite);
  return out;
}

const DrawSprite* SpriteNamed(const DrawList& list, const std::string& name) {
  for (const auto& c : list.commands)
    if (const auto* s = std::get_if<DrawSprite>(&c); s && s->sprite == name) return s;
  return nullptr;
}

TEST_F(Drawing, BackToFrontByLayerOrderDepthAndTree) {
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
  EXPECT_EQ(SpriteNames(list),
            (std::vector<std::string>{"Back", "Far", "Near", "Board", "Ordered", "Front", "LowIcon", "HudIcon"}));
}

TEST_F(Drawing, WorldUnitsAndScreenPixelsLandOnTheFrame) {
  Object* plate = Sprite("Plate", {2, 1, 0});
  plate->GetComponent<SpriteRenderer>()->size = {2, 1};
  plate->SetLocalEulerAngles({0, 0, 90});
  plate->SetLocalScale({-1, 1, 1});
  Object* canvas = OverlayCanvas();
  Pinned(canvas, "Coin", {0, 0}, {40, 20}, {10, 10})->AddComponent<Image>()->sprite = "Coin";
  DrawList list;
  DrawCollector::Collect(list);
  const DrawSprite* p = SpriteNamed(list, "Plate");
  ASSERT_NE(p, nullptr);
  EXPECT_FLOAT_EQ(p->x, 640 + 144);
  EXPECT_FLOAT_EQ(p->y, 360 - 72);
  EXPECT_FLOAT_EQ(p->w, 144);
  EXPECT_FLOAT_EQ(p->h, 72);
  EXPECT_FLOAT_EQ(p->rotationDeg, -90);  // anticlockwise in the world
  EXPECT_TRUE(p->flipX);
  const DrawSprite* c = SpriteNamed(list, "Coin");
  ASSERT_NE(c, nullptr);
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
  auto look = [](const std::string& name) {
    DrawList list;
    DrawCollector::Collect(list);
    return *SpriteNamed(list, name);
  };
  EXPECT_FLOAT_EQ(look("Play").tint.a, 0.5f);
  PressAt(ScreenPointOf(play));
  EXPECT_TRUE(button->isPressed());
  EXPECT_LT(look("Play").tint.r, 0.9f);
  ReleaseAt(ScreenPointOf(play));
  EXPECT_FLOAT_EQ(look("Play").tint.r, 1);
  PressAt(ScreenPointOf(shrink));
  EXPECT_FLOAT_EQ(look("Shop").w, 200 * 0.92f);
  ReleaseAt(ScreenPointOf(shrink));
  button->interactable = false;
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
  EXPECT_EQ(frame.At(50, 670), (Color{0, 0, 1, 1})) << "the bottom-left corner";
  EXPECT_NE(frame.At(640, 300), (Color{1, 0, 0, 1}));
}

TEST(DemoScene, ShowsItselfAndAnswersTaps) {
  engine::testing::Harness h;
  ASSERT_TRUE(h.LoadScene("Demo"));
  h.Advance(2);
  const auto shot = h.dataDir() / "demo.png";
  ASSERT_TRUE(Display::SaveScreenshot(shot));
  EXPECT_GT(std::filesystem::file_size(shot), 10000u);

  ASSERT_TRUE(TapObject("Demo/Plate"));
  ASSERT_TRUE(TapObject("Canvas/ServeButton"));
  EXPECT_TRUE(Log::Contains("Demo: Plate tapped (1)"));
  EXPECT_TRUE(Log::Contains("Demo: Plate served (2)"));
  EXPECT_EQ(h.Find("Canvas/Label")->GetComponent<Text>()->text, "<color=#FFD54A>Taps:</color> 2");
  EXPECT_EQ(Vibration::count(), 2u);
  ASSERT_EQ(AudioSource::history().size(), 2u);
  EXPECT_EQ(AudioSource::history()[0], (AudioCall{"Demo/Plate", "PlayOneShot", "tap"}));
}

}  // namespace
