/*
 * Renders small scenes through the Renderer, reads the pixels back and checks them. The offscreen
 * fixture opens a 200 by 150 target before each test body, and its Draw helper carries one command
 * through list, render and capture. Shapes are probed at chosen pixels or counted, while text is
 * judged by the bounds of its bright pixels, so no test depends on exact glyph shapes. Boxes are
 * given by centre and size with y growing downwards, which is how the probe coordinates are
 * derived. Tests about start-up, missing fonts and windows make their own renderer.
 */
#include "engine/render/Renderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 200;
constexpr int kHeight = 150;
// Dark but not black, so a blended or darkened pixel still differs from the background. 0.1 * 255
// is 25.5, which no byte can hold, so comparisons with it need a tolerance.
const Color kClear{0.1f, 0.1f, 0.1f, 1};

// Compares channel by channel, alpha included, so one channel out of range is enough to fail. The
// default tolerance allows two steps of an 8-bit channel but not three, which absorbs rounding in
// blending and storage.
bool Near(Color a, Color b, float tolerance = 2.5f / 255) {
  return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance && std::fabs(a.b - b.b) <= tolerance &&
         std::fabs(a.a - b.a) <= tolerance;
}

std::string Describe(Color c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
         std::to_string(c.a) + ")";
}

// A colour written with braces must be wrapped in parentheses at the call, or the preprocessor
// splits it at its commas. The macro ends in a stream expression, so callers can append more text
// with <<. On failure the arguments are evaluated a second time for the message.
#define EXPECT_COLOR_NEAR(actual, expected) \
  EXPECT_TRUE(Near(actual, expected)) << Describe(actual) << " vs " << Describe(expected)

int CountPixels(const PixelBuffer& frame, const std::function<bool(Color)>& match) {
  int n = 0;
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) n += match(frame.At(x, y)) ? 1 : 0;
  }
  return n;
}

// Traces within the tolerance of Near count as clear, so a result of 0 means no visible change
// rather than byte-identical pixels.
int CountNotClear(const PixelBuffer& frame) {
  return CountPixels(frame, [](Color c) { return !Near(c, kClear); });
}

// A folder of assets made for one test, removed afterwards.
class TempAssets {
 public:
  // The process id keeps parallel test runs apart and the counter keeps folders within one process
  // apart, so no test sees another's sprites.
  TempAssets()
      : root_(fs::temp_directory_path() /
              ("render_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter_++))) {
    fs::create_directories(root_ / "Sprites");
  }
  ~TempAssets() { fs::remove_all(root_); }
  const fs::path& root() const { return root_; }

  // A sprite whose left half is one colour and right half another.
  void AddSprite(const std::string& name, int w, int h, SDL_Color left, SDL_Color right) {
    // RGBA32 fixes the byte order in memory as red, green, blue, alpha on every platform.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    // The right part takes the remainder, so an odd width is still covered in full: 5 splits into
    // 2 and 3.
    SDL_Rect l{0, 0, w / 2, h}, r{w / 2, 0, w - w / 2, h};
    SDL_FillRect(s, &l, SDL_MapRGBA(s->format, left.r, left.g, left.b, left.a));
    SDL_FillRect(s, &r, SDL_MapRGBA(s->format, right.r, right.g, right.b, right.a));
    fs::path path = root_ / "Sprites" / (name + ".png");
    // A name may hold a folder, as "Food/steak" does, and saving a PNG does not create it.
    fs::create_directories(path.parent_path());
    // ASSERT needs a function returning void, and it leaves only this helper: the calling test
    // records the failure but carries on.
    ASSERT_EQ(IMG_SavePNG(s, path.string().c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
  }

 private:
  static inline int counter_ = 0;
  fs::path root_;
};

class OffscreenRenderer : public testing::Test {
 protected:
  // A fatal failure here makes gtest skip the test body, so tests can use the renderer without
  // checking it again.
  void SetUp() override { ASSERT_TRUE(renderer.OpenOffscreen(kWidth, kHeight)); }

  // Each call renders a fresh list over kClear, so a test can call it repeatedly and compare
  // frames without earlier drawings showing through.
  PixelBuffer Draw(DrawCommand command) {
    DrawList list;
    list.Add(std::move(command));
    renderer.Render(list, kClear);
    return renderer.Capture();
  }

  // Leaves the sprite name at its default, so the box shows as plain tint. At 100 by 100 pixels, a
  // fill share converts directly: 0.25 should leave about 2500 green pixels.
  static DrawSprite Solid(int method, float amount) {
    DrawSprite s;
    s.x = 100, s.y = 75, s.w = 100, s.h = 100;
    s.tint = {0, 1, 0, 1};
    s.fillMethod = method;
    s.fillAmount = amount;
    return s;
  }

  Renderer renderer;
};

TEST_F(OffscreenRenderer, FilledRectCoversItsBoxAndNothingElse) {
  PixelBuffer frame = Draw(DrawRect{100, 75, 40, 20, {1, 0, 0, 1}});
  ASSERT_EQ(frame.width, kWidth);
  ASSERT_EQ(frame.height, kHeight);
  EXPECT_COLOR_NEAR(frame.At(100, 75), (Color{1, 0, 0, 1}));
  // The box spans x 80..120 and y 65..85, so this probe sits one pixel inside its top left corner,
  // while (100, 60) and (125, 75) lie five pixels outside.
  EXPECT_COLOR_NEAR(frame.At(81, 66), (Color{1, 0, 0, 1}));
  EXPECT_COLOR_NEAR(frame.At(0, 0), kClear);
  EXPECT_COLOR_NEAR(frame.At(100, 60), kClear);
  EXPECT_COLOR_NEAR(frame.At(125, 75), kClear);
  // The slack of 60 pixels is half the 120-pixel perimeter, leaving room for softened edges but
  // not for a box one pixel too large all round.
  EXPECT_NEAR(CountNotClear(frame), 40 * 20, 40 + 20);
}

TEST_F(OffscreenRenderer, OutlineRectLeavesItsInsideClear) {
  DrawRect r{100, 75, 60, 40, {1, 1, 1, 1}};
  r.filled = false;
  r.lineWidth = 3;
  r.cornerRadius = 8;
  PixelBuffer frame = Draw(r);
  EXPECT_COLOR_NEAR(frame.At(100, 75), kClear);
  // The box spans x 70..130 and y 55..95. This probe and the next lie one pixel in from the top
  // and left edges, so the line has to cover the inner side of the box's edge.
  EXPECT_COLOR_NEAR(frame.At(100, 56), (Color{1, 1, 1, 1}));
  EXPECT_COLOR_NEAR(frame.At(71, 75), (Color{1, 1, 1, 1}));
  // The rounded corner leaves the box's very corner out.
  EXPECT_COLOR_NEAR(frame.At(70, 55), kClear);
}

TEST_F(OffscreenRenderer, LaterCommandsDrawOverEarlierOnes) {
  DrawList list;
  list.Add(DrawRect{100, 75, 40, 40, {1, 0, 0, 1}});
  list.Add(DrawRect{100, 75, 10, 10, {0, 0, 1, 1}});
  renderer.Render(list, kClear);
  PixelBuffer frame = renderer.Capture();
  EXPECT_COLOR_NEAR(frame.At(100, 75), (Color{0, 0, 1, 1}));
  // x 85 is inside the large box (80..120) but outside the small one (95..105), so the earlier
  // rectangle must survive around the later one.
  EXPECT_COLOR_NEAR(frame.At(85, 75), (Color{1, 0, 0, 1}));
}

TEST_F(OffscreenRenderer, HalfTransparentRectBlends) {
  PixelBuffer frame = Draw(DrawRect{100, 75, 40, 20, {1, 1, 1, 0.5f}});
  float expected = 0.1f + (1 - 0.1f) * 0.5f;
  // The colour comes to 0.1 + 0.9 * 0.5 = 0.55, yet alpha must stay 1. Weighting alpha by the same
  // source factor would give 0.5 * 0.5 + 0.5 = 0.75 and fail here.
  EXPECT_COLOR_NEAR(frame.At(100, 75), (Color{expected, expected, expected, 1}));
}

// Covers each kind of drawing that could ignore the command's alpha: a placeholder with its
// outline and label, a plain tinted sprite, a rectangle, and text whose markup sets a colour of
// its own.
TEST_F(OffscreenRenderer, NothingIsDrawnAtAlphaZero) {
  DrawList list;
  DrawSprite placeholder;
  placeholder.sprite = "UI/button_play";
  placeholder.x = 100, placeholder.y = 75, placeholder.w = 120, placeholder.h = 60;
  placeholder.tint = {1, 1, 1, 0};
  placeholder.label = "Play";
  list.Add(placeholder);
  DrawSprite solid = Solid(DrawSprite::FillNone, 1);
  solid.tint.a = 0;
  list.Add(solid);
  list.Add(DrawRect{50, 50, 30, 30, {1, 0, 0, 0}});
  DrawText text;
  text.text = "<color=red>Hello</color>";
  text.x = 100, text.y = 75, text.w = 200, text.h = 40;
  text.color = {1, 1, 1, 0};
  list.Add(text);
  renderer.Render(list, kClear);
  EXPECT_EQ(CountNotClear(renderer.Capture()), 0);
}

TEST_F(OffscreenRenderer, PlaceholderColourFollowsTheName) {
  // Takes the renderer as a parameter so the same drawing can run on a second, fresh one. That
  // shows the colour depends on the name and not on what a renderer drew before.
  auto placeholderAt = [](Renderer& r, const std::string& name) {
    DrawSprite s;
    s.sprite = name;
    s.x = 100, s.y = 75, s.w = 120, s.h = 80;
    r.Render(DrawList{{s}}, kClear);
    // Above the label, inside the outline.
    return r.Capture().At(100, 45);
  };
  Color burger = placeholderAt(renderer, "Food/burger");
  EXPECT_COLOR_NEAR(burger, Renderer::PlaceholderColor("Food/burger"));
  Renderer other;
  ASSERT_TRUE(other.OpenOffscreen(kWidth, kHeight));
  EXPECT_COLOR_NEAR(placeholderAt(other, "Food/burger"), burger);

  Color pizza = placeholderAt(renderer, "Food/pizza");
  EXPECT_COLOR_NEAR(pizza, Renderer::PlaceholderColor("Food/pizza"));
  // A single channel differing by more than 0.05, about 13 steps of 255, is enough to count as
  // distinct. The next check asks the same of two names that differ by one letter.
  EXPECT_FALSE(Near(burger, pizza, 0.05f));
  EXPECT_FALSE(Near(Renderer::PlaceholderColor("plate"), Renderer::PlaceholderColor("plates"), 0.05f));
}

TEST_F(OffscreenRenderer, PlaceholderHasOutlineLabelAndTint) {
  DrawSprite s;
  s.sprite = "Machines/grill";
  s.x = 100, s.y = 75, s.w = 160, s.h = 100;
  PixelBuffer frame = Draw(s);
  Color fill = Renderer::PlaceholderColor(s.sprite);
  // The box spans y 25..125, so this pixel lies one row inside its top edge, where the outline is.
  Color edge = frame.At(100, 26);
  EXPECT_LT(edge.r + edge.g + edge.b, fill.r + fill.g + fill.b - 0.2f) << "outline darker than the body";
  int white = CountPixels(frame, [](Color c) { return c.r > 0.95f && c.g > 0.95f && c.b > 0.95f; });
  EXPECT_GT(white, 30) << "a white label";

  s.tint = {1, 0, 0, 1};
  Color tinted = Draw(s).At(100, 45);
  // The tint multiplies each channel, so pure red keeps the fill's red and takes green and blue to
  // 0.
  EXPECT_COLOR_NEAR(tinted, (Color{fill.r, 0, 0, 1}));
}

// One fill setting with its expected result. The coverage catches a wrong amount, and the probe
// points catch a right amount in the wrong place, such as a fill growing from the opposite side.
// The name becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores.
struct FillCase {
  const char* name;
  int method;
  float amount;
  float coverage;  // share of the box
  // Probes follow from the fill's direction: horizontal grows from the left, vertical from the
  // bottom, radial clockwise from the top. For an eighth turn, (110, 30) is about 13 degrees past
  // the top and inside the 45 degree wedge, (145, 60) is at about 72 degrees and outside, and (90,
  // 30) lies before the start.
  std::vector<std::pair<int, int>> inside, outside;
};

class FillAmount : public OffscreenRenderer, public testing::WithParamInterface<FillCase> {};

TEST_P(FillAmount, KeepsItsShareOfTheSprite) {
  const FillCase& c = GetParam();
  PixelBuffer frame = Draw(Solid(c.method, c.amount));
  // The tolerance of 0.03 is 300 of the 10000 pixels, enough for softened edges along the cut.
  EXPECT_NEAR(CountNotClear(frame) / (100.0 * 100.0), c.coverage, 0.03);
  for (auto [x, y] : c.inside) EXPECT_COLOR_NEAR(frame.At(x, y), (Color{0, 1, 0, 1})) << x << "," << y;
  for (auto [x, y] : c.outside) EXPECT_COLOR_NEAR(frame.At(x, y), kClear) << x << "," << y;
}

// The box spans x 50..150 and y 25..125, centred on (100, 75).
INSTANTIATE_TEST_SUITE_P(
    Methods, FillAmount,
    testing::Values(
        FillCase{"NoneIgnoresAmount", DrawSprite::FillNone, 0.3f, 1, {{55, 30}, {145, 120}}, {}},
        FillCase{
            "HorizontalHalf", DrawSprite::FillHorizontal, 0.5f, 0.5f, {{55, 75}, {95, 30}}, {{105, 75}, {145, 120}}},
        FillCase{
            "VerticalQuarter", DrawSprite::FillVertical, 0.25f, 0.25f, {{100, 120}, {55, 105}}, {{100, 95}, {100, 30}}},
        FillCase{
            "RadialQuarter", DrawSprite::FillRadial360, 0.25f, 0.25f, {{130, 45}, {145, 72}}, {{70, 45}, {130, 105}}},
        FillCase{"RadialEighth", DrawSprite::FillRadial360, 0.125f, 0.125f, {{110, 30}}, {{145, 60}, {90, 30}}},
        FillCase{"RadialThreeQuarters", DrawSprite::FillRadial360, 0.75f, 0.75f, {{130, 105}, {70, 105}}, {{70, 45}}},
        FillCase{"Empty", DrawSprite::FillRadial360, 0, 0, {}, {{100, 75}}}),
    [](const testing::TestParamInfo<FillCase>& info) { return std::string(info.param.name); });

TEST_F(OffscreenRenderer, SpriteFileIsDrawnTintedFlippedAndRotated) {
  TempAssets assets;
  assets.AddSprite("Food/steak", 40, 20, {255, 0, 0, 255}, {0, 0, 255, 255});
  renderer.SetAssetsRoot(assets.root());
  DrawSprite s;
  s.sprite = "Food/steak";
  // Drawn at twice the file's size, the sprite spans x 60..140 and y 55..95, with the colours
  // meeting at x 100.
  s.x = 100, s.y = 75, s.w = 80, s.h = 40;
  PixelBuffer frame = Draw(s);
  EXPECT_COLOR_NEAR(frame.At(70, 75), (Color{1, 0, 0, 1}));
  EXPECT_COLOR_NEAR(frame.At(130, 75), (Color{0, 0, 1, 1}));
  EXPECT_COLOR_NEAR(frame.At(100, 50), kClear);

  s.flipX = true;
  s.tint = {0.5f, 1, 1, 1};
  frame = Draw(s);
  EXPECT_COLOR_NEAR(frame.At(70, 75), (Color{0, 0, 1, 1}));
  // The red half is now on the right and its red is halved by the tint. The blue half looks
  // unchanged because the tint's blue is 1.
  EXPECT_COLOR_NEAR(frame.At(130, 75), (Color{0.5f, 0, 0, 1}));

  // A quarter turn clockwise puts the left (red) half at the top.
  s.flipX = false;
  s.tint = {1, 1, 1, 1};
  s.rotationDeg = 90;
  frame = Draw(s);
  EXPECT_COLOR_NEAR(frame.At(100, 45), (Color{1, 0, 0, 1}));
  EXPECT_COLOR_NEAR(frame.At(100, 105), (Color{0, 0, 1, 1}));
  // After the turn the 80 by 40 box spans x 80..120 and y 35..115, so this point, covered before,
  // must be clear.
  EXPECT_COLOR_NEAR(frame.At(130, 75), kClear);
}

TEST_F(OffscreenRenderer, UnreadableSpriteFileFallsBackToPlaceholder) {
  TempAssets assets;
  // The file exists under the expected name but cannot be decoded, which is a different path from
  // a missing file and must end in the same placeholder.
  std::FILE* f = std::fopen((assets.root() / "Sprites" / "broken.png").string().c_str(), "w");
  std::fputs("not a png", f);
  std::fclose(f);
  renderer.SetAssetsRoot(assets.root());
  DrawSprite s;
  s.sprite = "broken";
  s.x = 100, s.y = 75, s.w = 120, s.h = 80;
  EXPECT_COLOR_NEAR(Draw(s).At(100, 45), Renderer::PlaceholderColor("broken"));
}

// Ink of the text: pixels clearly brighter than the background.
struct Ink {
  // The bounds start inside out, so the first bright pixel sets all four. With no ink they stay
  // that way, and a check such as right <= 100 would pass on -1, so tests should check count
  // before trusting upper bounds.
  int count = 0, left = kWidth, right = -1, top = kHeight, bottom = -1;
  // Sums over the counted pixels; divide by count for an average.
  float red = 0, green = 0;
};

Ink InkOf(const PixelBuffer& frame) {
  Ink ink;
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      Color c = frame.At(x, y);
      // Testing the brightest channel lets pure red text count as well as white. White over the
      // background gives 0.1 + 0.9 * coverage, so edge pixels less than about 56% covered are left
      // out.
      if (std::max({c.r, c.g, c.b}) < 0.6f) continue;
      ++ink.count;
      ink.left = std::min(ink.left, x);
      ink.right = std::max(ink.right, x);
      ink.top = std::min(ink.top, y);
      ink.bottom = std::max(ink.bottom, y);
      ink.red += c.r;
      ink.green += c.g;
    }
  }
  return ink;
}

TEST_F(OffscreenRenderer, TextIsAlignedInItsBox) {
  DrawText t;
  t.text = "Gold";
  t.x = 100, t.y = 75, t.w = 180, t.h = 40;
  t.size = 20;
  t.align = DrawText::AlignLeft;
  Ink left = InkOf(Draw(t));
  ASSERT_GT(left.count, 20);
  // The box spans x 10..190 and y 55..95. Five pixels of slack allow for the blank space beside a
  // glyph.
  EXPECT_LE(left.left, 15);
  EXPECT_GE(left.top, 55);
  EXPECT_LE(left.bottom, 95);

  t.align = DrawText::AlignRight;
  Ink right = InkOf(Draw(t));
  EXPECT_GE(right.right, 180);

  t.align = DrawText::AlignCentre;
  Ink centre = InkOf(Draw(t));
  // The midpoint of the ink is compared, so blank space beside the first and last letters can
  // shift it a little.
  EXPECT_NEAR((centre.left + centre.right) / 2.0, 100, 4);
}

TEST_F(OffscreenRenderer, TextWrapsAtTheBoxWidth) {
  DrawText t;
  t.text = "one two three four";
  t.x = 100, t.y = 75, t.w = 70, t.h = 100;
  t.size = 16;
  Ink wrapped = InkOf(Draw(t));
  // The box ends at x 100 + 35 = 135, with one more pixel for a softened edge.
  EXPECT_LE(wrapped.right, 135 + 1);
  // Width 0 sets no wrapping width here, so this shorter text gives the ink height of a single
  // line to measure the wrapped one against.
  t.w = 0;
  t.text = "one two";
  Ink single = InkOf(Draw(t));
  EXPECT_GT(wrapped.bottom - wrapped.top, 2 * (single.bottom - single.top));
}

TEST_F(OffscreenRenderer, ClippedCommandsDrawOnlyInsideTheirClip) {
  DrawRect r{100, 75, 120, 100, {1, 0, 0, 1}};
  // The four values are left, top, right and bottom edges, not a size: (100, 100) must be clear
  // because the clip ends at y 90. The rectangle itself spans x 40..160 and y 25..125, so both
  // clear probes would be red without the clip.
  r.clip = DrawClip{60, 40, 200, 90};
  PixelBuffer frame = Draw(r);
  EXPECT_COLOR_NEAR(frame.At(100, 60), (Color{1, 0, 0, 1}));
  EXPECT_COLOR_NEAR(frame.At(100, 100), kClear) << "below the clip";
  EXPECT_COLOR_NEAR(frame.At(50, 60), kClear) << "left of the clip";

  DrawText t;
  t.text = "WWWWWWWW";  // from x 60 on, well past the clip's right edge
  t.x = 60, t.y = 75, t.w = 0, t.h = 40;
  t.size = 30;
  t.clip = DrawClip{0, 0, 100, 150};
  Ink ink = InkOf(Draw(t));
  // Without ink the right bound would be -1 and the next check would pass for text that was not
  // drawn at all.
  ASSERT_GT(ink.count, 20);
  EXPECT_LE(ink.right, 100);
}

// Best fit shrinks a text until it fits its box; truncation leaves out the
// lines below the box but never the first one.
TEST_F(OffscreenRenderer, TextKeepsToItsBoxByBestFitAndTruncation) {
  DrawText t;
  t.text = "A name too long for its box";
  t.x = 100, t.y = 75, t.w = 120, t.h = 30;
  t.size = 30;
  // With wrapping off, the text can only fit the width by shrinking.
  t.wrap = false;
  Ink overflowing = InkOf(Draw(t));
  // Overflow on either side counts, so the check holds whatever the default alignment is.
  EXPECT_TRUE(overflowing.left < 40 || overflowing.right > 160) << "too wide unfitted";
  t.bestFit = true;
  t.minSize = 6;
  t.maxSize = 30;
  Ink fitted = InkOf(Draw(t));
  ASSERT_GT(fitted.count, 20);
  // The box spans x 40..160 and y 60..90; these four bounds each allow one pixel beyond it.
  EXPECT_GE(fitted.left, 39);
  EXPECT_LE(fitted.right, 161);
  EXPECT_GE(fitted.top, 59);
  EXPECT_LE(fitted.bottom, 91);

  DrawText lines;
  lines.text = "one\ntwo\nthree";
  lines.x = 100, lines.y = 75, lines.w = 150, lines.h = 20;
  lines.size = 16;
  lines.align = DrawText::AlignCentre;
  // Drawn without truncation first, so all three lines run past the 20-pixel box and give the full
  // height to compare with.
  const Ink all = InkOf(Draw(lines));
  lines.truncate = true;
  const Ink first = InkOf(Draw(lines));
  ASSERT_GT(first.count, 10);
  EXPECT_LT(first.bottom - first.top, (all.bottom - all.top) / 2) << "one line of three";
  lines.h = 2;
  EXPECT_GT(InkOf(Draw(lines)).count, 10) << "the first line shows even in a box too low for it";
}

TEST_F(OffscreenRenderer, TextMarkupColoursAndSizes) {
  DrawText t;
  t.x = 100, t.y = 75, t.w = 200, t.h = 100;
  t.size = 16;
  t.text = "<color=#FF0000>HHHH</color>";
  Ink red = InkOf(Draw(t));
  ASSERT_GT(red.count, 0);
  // Averages green over the inked pixels. A softened edge that just passes the 0.6 limit still
  // carries about 0.04 of the background's green, so the average stays under 0.01 only when solid
  // red pixels dominate.
  EXPECT_NEAR(red.green / static_cast<float>(red.count), 0, 0.01);
  t.text = "<size=32>HHHH</size>";
  Ink big = InkOf(Draw(t));
  t.text = "HHHH";
  Ink small = InkOf(Draw(t));
  // Twice the size should give about twice the height; 1.6 leaves room for rounding to whole
  // pixels.
  EXPECT_GT(big.bottom - big.top, 1.6 * (small.bottom - small.top));
  // Tag sizes follow the canvas scale as the base size does.
  t.text = "<size=16>HHHH</size>";
  t.size = 32;
  // The scale applies to the tag's 16, giving 32 and so exactly the height measured for the
  // size=32 tag. The base size is passed already scaled.
  t.sizeScale = 2;
  Ink scaled = InkOf(Draw(t));
  EXPECT_EQ(scaled.bottom - scaled.top, big.bottom - big.top);
}

TEST_F(OffscreenRenderer, SavePngWritesTheFrame) {
  TempAssets dir;
  renderer.Render(DrawList{{DrawRect{10, 10, 20, 20, {1, 0, 0, 1}}}}, {0, 0, 1, 1});
  // The "shots" folder does not exist yet, so SavePng has to create it.
  fs::path path = dir.root() / "shots" / "frame.png";
  ASSERT_TRUE(renderer.SavePng(path));
  SDL_Surface* loaded = IMG_Load(path.string().c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  EXPECT_EQ(loaded->w, kWidth);
  EXPECT_EQ(loaded->h, kHeight);
  // The loader picks its own pixel format, so the image is converted to a known byte order before
  // its bytes are read.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  const auto* px = static_cast<const std::uint8_t*>(rgba->pixels);
  // The red box spans 0..20 both ways and so covers the top left pixel. An image saved upside down
  // would show blue here. Channels of exactly 0 and 1 map to 0 and 255, so no tolerance is needed.
  EXPECT_EQ(px[0], 255);
  EXPECT_EQ(px[2], 0);
  // Rows are stepped by pitch rather than width * 4, since a surface may pad its rows.
  const auto* far = px + 100 * rgba->pitch + 100 * 4;
  EXPECT_EQ(far[0], 0);
  EXPECT_EQ(far[2], 255);
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(loaded);
}

TEST(Renderer, OffscreenNeedsNoVideoDriver) {
  std::optional<std::string> saved;
  // Copied into a string because the pointer from getenv may not survive the setenv below. The
  // empty optional records that the variable was unset, so it can be removed again instead of
  // being left blank.
  if (const char* v = std::getenv("SDL_VIDEODRIVER")) saved = v;
  ::setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
  {
    // The inner block destroys the renderer before the variable is restored. Checks inside it use
    // EXPECT, not ASSERT, because leaving early would skip the restore and affect later tests.
    Renderer renderer;
    EXPECT_TRUE(renderer.OpenOffscreen(32, 24));
    renderer.Render(DrawList{{DrawRect{16, 12, 8, 8, {1, 1, 1, 1}}}}, {0, 0, 0, 1});
    EXPECT_COLOR_NEAR(renderer.Capture().At(16, 12), (Color{1, 1, 1, 1}));
    // Shows that the bogus driver name really took effect: a window cannot open under it, although
    // the offscreen target could.
    EXPECT_FALSE(renderer.OpenWindow(32, 24, "none"));
  }
  if (saved) {
    ::setenv("SDL_VIDEODRIVER", saved->c_str(), 1);
  } else {
    ::unsetenv("SDL_VIDEODRIVER");
  }
}

// Each call must be harmless before any Open call, with the results showing that nothing was
// drawn: an empty capture and a refused save.
TEST(Renderer, UnopenedRendererIgnoresCalls) {
  Renderer renderer;
  renderer.Render(DrawList{{DrawRect{16, 12, 8, 8, {1, 1, 1, 1}}}}, {0, 0, 0, 1});
  renderer.Present();
  EXPECT_TRUE(renderer.Capture().rgba.empty());
  EXPECT_FALSE(renderer.SavePng(fs::temp_directory_path() / "never.png"));
}

TEST(Renderer, MissingFontStillDrawsShapes) {
  Renderer renderer("/nonexistent/Font.ttf");
  ASSERT_TRUE(renderer.OpenOffscreen(64, 64));
  DrawList list;
  DrawSprite s;
  s.sprite = "crate";
  s.x = 32, s.y = 32, s.w = 60, s.h = 60;
  list.Add(s);
  DrawText text;
  text.text = "Hello";
  text.x = 32, text.y = 32, text.w = 60, text.h = 20;
  list.Add(text);
  renderer.Render(list, {0, 0, 0, 1});
  // The centre of the sprite is where both its label and the text would fall, so finding the plain
  // fill colour there shows that text is left out while the shape is still drawn.
  EXPECT_COLOR_NEAR(renderer.Capture().At(32, 32), Renderer::PlaceholderColor("crate"));
}

// The window path runs wherever SDL offers a video driver, the dummy one included.
class WindowRenderer : public testing::Test {
 protected:
  void SetUp() override {
    // Skipping in SetUp also skips the test body, so machines without a display report these tests
    // as skipped, not failed.
    if (!renderer.OpenWindow(kWidth, kHeight, "render test")) GTEST_SKIP() << "no video driver";
  }
  Renderer renderer;
};

TEST_F(WindowRenderer, FrameCanBeReadBackAfterPresent) {
  renderer.Render(DrawList{{DrawRect{100, 75, 40, 20, {1, 0, 0, 1}}}}, kClear);
  renderer.Present();
  // Capturing after Present requires the frame's pixels to outlive being shown.
  PixelBuffer frame = renderer.Capture();
  ASSERT_EQ(frame.width, kWidth);
  EXPECT_COLOR_NEAR(frame.At(100, 75), (Color{1, 0, 0, 1}));
  EXPECT_COLOR_NEAR(frame.At(10, 10), kClear);
}

TEST_F(WindowRenderer, PollReportsPointerKeysAndQuitOnce) {
  // SDL copies the event into its queue, so pushing a local is fine and the same variable can
  // serve as a template for later events.
  auto push = [](SDL_Event e) { SDL_PushEvent(&e); };
  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.button = SDL_BUTTON_LEFT;
  down.button.x = 30;
  down.button.y = 40;
  push(down);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_AC_BACK;
  push(key);
  // The same object is passed to all three polls, so PollEvents has to clear its one-time flags
  // itself while keeping the held state in step with the button.
  InputEvents events;
  renderer.PollEvents(events);
  EXPECT_TRUE(events.pointerDown);
  EXPECT_TRUE(events.pointerHeld);
  EXPECT_FALSE(events.pointerUp);
  EXPECT_FLOAT_EQ(events.pointerX, 30);
  EXPECT_FLOAT_EQ(events.pointerY, 40);
  EXPECT_FALSE(events.backReleased) << "the back key acts when it is let go";

  // Copies the press and changes only its type and x, so the release has to update the pointer
  // position as well as the flags.
  SDL_Event up = down;
  up.type = SDL_MOUSEBUTTONUP;
  up.button.x = 35;
  push(up);
  SDL_Event keyUp = key;
  keyUp.type = SDL_KEYUP;
  push(keyUp);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  push(quit);
  renderer.PollEvents(events);
  EXPECT_FALSE(events.pointerDown);
  EXPECT_TRUE(events.pointerUp);
  EXPECT_FALSE(events.pointerHeld);
  EXPECT_FLOAT_EQ(events.pointerX, 35);
  EXPECT_TRUE(events.backReleased);
  EXPECT_TRUE(events.quitRequested);

  // No new input was pushed, so this poll shows that quit and back are reported once and then
  // cleared.
  renderer.PollEvents(events);
  EXPECT_FALSE(events.quitRequested);
  EXPECT_FALSE(events.backReleased);
}

}  // namespace
}  // namespace engine
