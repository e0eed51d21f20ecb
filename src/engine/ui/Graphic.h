// UI graphics: the base of what a canvas draws and takes taps on (colour,
// raycast target), the Image (a sprite, optionally filled part way) and the
// Text label (rich text: colour, size and bold tags; formatting the string is
// the game's business).
#pragma once
#include "engine/FieldKinds.h"
#include "engine/ui/RectTransform.h"
#include "engine/view/Drawable.h"

namespace engine {

class Graphic : public Behaviour, public Visual {
 public:
  Color color;
  bool raycastTarget = true;
  // The look it is drawn with, by name (empty: the default); placeholders draw every look alike.
  std::string material;
  TV_BEHAVIOUR(Graphic, Behaviour, color, raycastTarget, material)

  std::optional<float> GetAlpha() const override { return color.a; }
  void SetAlpha(float a) override { color.a = a; }
  UIRect rect() const { return RectTransform::RectOf(gameObject()); }
};

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image : public Graphic {
 public:
  std::string sprite;                       // empty: a plain rectangle in the colour
  ImageType imageType = ImageType::Simple;  // "type" names the component in scene files
  FillMethod fillMethod = FillMethod::Radial360;
  Fraction fillAmount = 1;  // used when the image type is Filled
  bool preserveAspect = false;
  TV_BEHAVIOUR(Image, Graphic, sprite, imageType, fillMethod, fillAmount, preserveAspect)

  void Draw(DrawContext& ctx) const override;
};

enum class TextAlign { Left, Center, Right };

class Text : public Graphic {
 public:
  std::string text;
  float fontSize = 36;  // canvas units
  TextAlign alignment = TextAlign::Center;
  TV_BEHAVIOUR(Text, Graphic, text, fontSize, alignment)

  Text() { color = {0.2f, 0.2f, 0.2f, 1}; }
  void Draw(DrawContext& ctx) const override;
};

}  // namespace engine

TV_ENUM_NAMES(engine::ImageType, "Simple", "Sliced", "Tiled", "Filled");
TV_ENUM_NAMES(engine::FillMethod, "Horizontal", "Vertical", "Radial90", "Radial180", "Radial360");
TV_ENUM_NAMES(engine::TextAlign, "Left", "Center", "Right");
