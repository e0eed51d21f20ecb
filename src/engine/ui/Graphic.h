// UI graphics: the base of what a canvas draws and takes taps on (colour,
// raycast target), the Image (a sprite, optionally filled part way, always
// within its rectangle) and the Text label (rich text: colour, size and bold
// tags; formatting the string is the game's business) that keeps to its
// rectangle as its overflow and best-fit fields say. An image whose widget
// has text of its own (a button's label) never prints its sprite's name over
// it when the sprite is a placeholder.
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
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class Text : public Graphic {
 public:
  std::string text;
  float fontSize = 36;  // canvas units
  TextAlign alignment = TextAlign::Center;
  // Wrap: lines break at the rectangle's width. Truncate: lines below its
  // bottom are not drawn, though the first line always is.
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  // The largest size from resizeTextMaxSize down to resizeTextMinSize (canvas
  // units) at which the text fits its rectangle, in place of fontSize.
  bool resizeTextForBestFit = false;
  float resizeTextMinSize = 10;
  float resizeTextMaxSize = 40;
  TV_BEHAVIOUR(Text, Graphic, text, fontSize, alignment, horizontalOverflow, verticalOverflow, resizeTextForBestFit,
               resizeTextMinSize, resizeTextMaxSize)

  Text() { color = {0.2f, 0.2f, 0.2f, 1}; }
  void Draw(DrawContext& ctx) const override;
};

}  // namespace engine

TV_ENUM_NAMES(engine::ImageType, "Simple", "Sliced", "Tiled", "Filled");
TV_ENUM_NAMES(engine::FillMethod, "Horizontal", "Vertical", "Radial90", "Radial180", "Radial360");
TV_ENUM_NAMES(engine::TextAlign, "Left", "Center", "Right");
TV_ENUM_NAMES(engine::HorizontalWrapMode, "Wrap", "Overflow");
TV_ENUM_NAMES(engine::VerticalWrapMode, "Truncate", "Overflow");
