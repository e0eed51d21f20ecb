/*
 * Registers image files under a sprite name at run time and checks the result by rendering off
 * screen and reading single pixels. One fixture puts the same name in the world and on a canvas,
 * so both drawing paths are covered. The tests follow a name through its life: placeholder,
 * registered file, replacement, removal, refused file and restart. Each file is one flat colour,
 * so a pixel tells which file was drawn.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/Log.h"
#include "engine/present/PresentFixtures.h"
#include "engine/view/Display.h"
#include "engine/view/RuntimeSprites.h"

using namespace presenttest;

namespace {

class RuntimeSprites : public PresentTest {
 protected:
  // A world sprite and an overlay image, both naming "campaign".
  void ShowBoth() {
    // Two units are 144 pixels around the screen's centre, so the pixel at (640, 360) falls well
    // inside.
    Sprite("campaign", {0, 0, 0})->GetComponent<SpriteRenderer>()->size = {2, 2};
    Pinned(OverlayCanvas(), "Corner", {0, 0}, {100, 100})->AddComponent<Image>()->sprite = "campaign";
  }
};

TEST_F(RuntimeSprites, ARegisteredFileIsDrawnByNameInTheWorldAndOnCanvases) {
  WritePng(h.dataDir() / "banner.png", 16, 8, 0, 255, 0);
  ShowBoth();
  // Taken before anything is registered, to compare with what is drawn after unregistering.
  const Color placeholder = Display::RenderOffscreen().At(640, 360);
  ASSERT_NE(placeholder, (Color{0, 1, 0, 1}));

  ASSERT_TRUE(engine::RegisterSpriteFile("campaign", "banner.png")) << "relative to the data folder";
  EXPECT_EQ(engine::RuntimeSpriteSize("campaign"), (Vec2{16, 8}));
  PixelBuffer frame = Display::RenderOffscreen();
  EXPECT_EQ(frame.At(640, 360), (Color{0, 1, 0, 1})) << "the world sprite";
  // The middle of the 100 x 100 corner image: 50 up from the bottom is row 720 - 50 = 670, as
  // frame rows count downwards.
  EXPECT_EQ(frame.At(50, 670), (Color{0, 1, 0, 1})) << "the canvas image";

  // A new file under the same name replaces what was drawn, and unregistering
  // brings the placeholder back.
  WritePng(h.dataDir() / "banner2.png", 4, 4, 255, 0, 0);
  // A full path is taken as it is, unlike the relative one above.
  ASSERT_TRUE(engine::RegisterSpriteFile("campaign", h.dataDir() / "banner2.png"));
  EXPECT_EQ(Display::RenderOffscreen().At(640, 360), (Color{1, 0, 0, 1}));
  engine::UnregisterSprite("campaign");
  EXPECT_EQ(Display::RenderOffscreen().At(640, 360), placeholder);
}

struct BadFile {
  // Becomes the end of the test's name, where GoogleTest accepts only letters, digits and
  // underscores.
  const char* name;
  std::string bytes;  // empty: no file at all
};

// Takes ShowBoth and the harness from the fixture and adds the file under test as its parameter.
class RefusedFiles : public RuntimeSprites, public ::testing::WithParamInterface<BadFile> {};

TEST_P(RefusedFiles, AreLoggedAndKeepTheEarlierRegistration) {
  WritePng(h.dataDir() / "good.png", 4, 4, 0, 0, 255);
  ASSERT_TRUE(engine::RegisterSpriteFile("campaign", "good.png"));
  const auto bad = h.dataDir() / "bad.png";
  std::string bytes = GetParam().bytes;
  // "half" is a marker and not file content: the bytes are made here from a real image.
  if (bytes == "half") {
    // A download cut short: the first half of a real image.
    WritePng(bad, 64, 64, 10, 20, 30);
    std::ifstream in(bad, std::ios::binary);
    std::string whole((std::istreambuf_iterator<char>(in)), {});
    bytes = whole.substr(0, whole.size() / 2);
  }
  // Opening for output empties the file first, so the half replaces the whole image written above;
  // empty bytes leave no file behind.
  if (!bytes.empty()) std::ofstream(bad, std::ios::binary) << bytes;

  // Cleared so that the message found below can only come from this refusal.
  engine::Log::ClearLines();
  EXPECT_FALSE(engine::RegisterSpriteFile("campaign", "bad.png"));
  EXPECT_TRUE(engine::Log::Contains("Sprite \"campaign\" not registered"));
  EXPECT_EQ(engine::RuntimeSpriteFile("campaign"), h.dataDir() / "good.png");
  ShowBoth();
  // Blue is the colour of good.png: the refused file changed neither the recorded path nor the
  // picture.
  EXPECT_EQ(Display::RenderOffscreen().At(640, 360), (Color{0, 0, 1, 1}));
}

INSTANTIATE_TEST_SUITE_P(Downloads, RefusedFiles,
                         ::testing::Values(BadFile{"Garbage", "this is not an image at all"},
                                           BadFile{"CutShort", "half"}, BadFile{"Missing", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RuntimeSprites, AreForgottenBetweenRuns) {
  WritePng(h.dataDir() / "banner.png", 2, 2, 0, 255, 0);
  ASSERT_TRUE(engine::RegisterSpriteFile("campaign", "banner.png"));
  h.Restart();
  EXPECT_TRUE(engine::RuntimeSpriteFile("campaign").empty());
}

}  // namespace
