// Renders a frame with the kinds of things a level shows, to
// "render_samples/sample_frame.png" in the test's working folder, for a
// person to look at after changing how placeholders or text are drawn.
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include "engine/render/Renderer.h"

namespace engine {
namespace {

DrawSprite Sprite(std::string name, float x, float y, float w, float h) {
  DrawSprite s;
  s.sprite = std::move(name);
  s.x = x, s.y = y, s.w = w, s.h = h;
  return s;
}

// The box height follows from the font size, so size 22 gives a box 33 high. That suits one line;
// a text that wraps needs its height set afterwards.
DrawText Text(std::string text, float x, float y, float w, float size, int align = DrawText::AlignCentre) {
  DrawText t;
  t.text = std::move(text);
  t.x = x, t.y = y, t.w = w, t.h = size * 1.5f;
  t.size = size;
  t.align = align;
  return t;
}

// Things are added from back to front: the background, then the bar, then the texts that lie on
// it. Positions are centres, which is why a 720 by 480 background at 360, 240 fills the frame.
DrawList SampleFrame() {
  DrawList list;
  list.Add(Sprite("Backgrounds/restaurant_1", 360, 240, 720, 480));
  DrawRect bar{360, 28, 700, 44, Color::FromHex("#202833E0")};
  bar.cornerRadius = 12;
  list.Add(bar);
  list.Add(Text("Gold <color=#FFD700><b>125</b></color> / 300", 130, 28, 240, 22, DrawText::AlignLeft));
  list.Add(Text("<size=26><b>1:24</b></size>", 360, 28, 120, 18));
  list.Add(Text("Hearts <color=red>3</color>", 600, 28, 200, 22, DrawText::AlignRight));

  // The customers stand at x 150, 360 and 570, and each brings its own patience bar and order
  // bubble.
  for (int i = 0; i < 3; ++i) {
    float x = 150 + 210 * static_cast<float>(i);
    list.Add(Sprite("Customers/customer_0" + std::to_string(i + 1), x, 140, 90, 120));
    // One nameless sprite is added twice: first whole and dark as the track, then recoloured and
    // partly filled on top of it.
    DrawSprite patience = Sprite("", x, 215, 90, 10);
    patience.tint = Color::FromHex("#3A3A3A");
    list.Add(patience);
    patience.tint = i == 2 ? Color::FromHex("#E04040") : Color::FromHex("#50C050");
    patience.fillMethod = DrawSprite::FillHorizontal;
    // Gives fills of 0.8, 0.5 and 0.2 from left to right, so the red bar is also the emptiest.
    patience.fillAmount = 0.8f - 0.3f * static_cast<float>(i);
    list.Add(patience);
    DrawSprite bubble = Sprite("UI/order_bubble", x + 70, 100, 70, 56);
    bubble.label = "x" + std::to_string(i + 1);
    list.Add(bubble);
  }

  list.Add(Sprite("Machines/Grill/grill_lv1", 140, 330, 160, 110));
  DrawSprite timer = Sprite("", 140, 260, 44, 44);
  timer.tint = Color::FromHex("#FFFFFFC0");
  timer.fillMethod = DrawSprite::FillRadial360;
  timer.fillAmount = 0.65f;
  list.Add(timer);
  list.Add(Sprite("Machines/Fryer/fryer_lv3", 330, 330, 140, 110));
  DrawSprite burned = Sprite("Food/burger_patty_burned", 330, 270, 60, 40);
  burned.rotationDeg = -20;
  list.Add(burned);
  for (int i = 0; i < 4; ++i) {
    // A step of 62 with plates 56 wide leaves a gap of 6 between them.
    list.Add(Sprite("Plates/plate", 460 + 62 * static_cast<float>(i), 420, 56, 36));
  }
  // The name is far too long for a box 110 wide, which shows how a placeholder deals with text
  // that does not fit.
  list.Add(Sprite("Food/a_very_long_sprite_name_for_the_cheese_topping", 560, 330, 110, 70));
  DrawSprite faded = Sprite("Food/lettuce", 660, 330, 70, 70);
  faded.tint = {1, 1, 1, 0.4f};
  list.Add(faded);
  DrawSprite flipped = Sprite("Customers/customer_04", 60, 430, 40, 60);
  flipped.flipX = true;
  list.Add(flipped);

  // An outline only, with the same centre as the hint below. At 260 by 70 around a text box of 240
  // by 60, it leaves 10 on either side and 5 above and below.
  DrawRect panel{250, 430, 260, 70, Color::FromHex("#FFFFFF")};
  panel.filled = false;
  panel.lineWidth = 3;
  panel.cornerRadius = 16;
  list.Add(panel);
  DrawText hint =
      Text("Tap the <b>grill</b> to cook a <color=orange>patty</color>, then serve it before the customer leaves.", 250,
           430, 240, 14);
  // Size 14 would give a height of 21, too little for a sentence that has to wrap within 240.
  hint.h = 60;
  list.Add(hint);
  return list;
}

// Only the saving, the reloading and the width are checked here; whether the picture looks right
// is left to the person who opens it.
TEST(SampleFrame, RendersToPng) {
  Renderer renderer;
  ASSERT_TRUE(renderer.OpenOffscreen(720, 480));
  renderer.Render(SampleFrame(), Color::FromHex("#2B2B2B"));
  std::filesystem::path path = std::filesystem::absolute("render_samples/sample_frame.png");
  ASSERT_TRUE(renderer.SavePng(path));
  // Loading the file again proves that it is a readable image. The surface belongs to the caller,
  // so it has to be freed after the width is read.
  SDL_Surface* back = IMG_Load(path.string().c_str());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->w, 720);
  SDL_FreeSurface(back);
  std::cout << "Sample frame: " << path.string() << "\n";
}

// The upper row has nameless sprites with radial fills, the lower row named ones with mixed fills,
// so both ways of drawing can be compared at the same amounts.
TEST(SampleFrame, FillsToPng) {
  Renderer renderer;
  ASSERT_TRUE(renderer.OpenOffscreen(600, 240));
  DrawList list;
  const float amounts[] = {0.1f, 0.3f, 0.5f, 0.65f, 0.9f};
  for (int i = 0; i < 5; ++i) {
    // Centres at 60, 180, 300, 420 and 540 with a width of 100 leave gaps of 20 across the 600
    // pixels.
    DrawSprite radial = Sprite("", 60 + 120 * static_cast<float>(i), 60, 100, 100);
    radial.fillMethod = DrawSprite::FillRadial360;
    radial.fillAmount = amounts[i];
    list.Add(radial);
    DrawSprite placeholder = Sprite("Machines/oven_timer", 60 + 120 * static_cast<float>(i), 180, 100, 100);
    // Columns 1 and 3 fill vertically at 0.3 and 0.65, the others radially at 0.1, 0.5 and 0.9.
    // The last is also turned by 30 degrees, to show a fill and a rotation together.
    placeholder.fillMethod = i % 2 ? DrawSprite::FillVertical : DrawSprite::FillRadial360;
    placeholder.fillAmount = amounts[i];
    placeholder.rotationDeg = i == 4 ? 30 : 0;
    list.Add(placeholder);
  }
  renderer.Render(list, Color::FromHex("#2B2B2B"));
  EXPECT_TRUE(renderer.SavePng(std::filesystem::absolute("render_samples/fills.png")));
}

}  // namespace
}  // namespace engine
