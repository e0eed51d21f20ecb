/*
 * Draws images and labels by placing the object's rectangle through the draw context and copying
 * the component's fields onto the sprite or text entry that comes back. The Add calls may return
 * null, so extra fields are set only on an entry that exists. The Draw methods read the rectangle
 * afresh and store nothing on the component.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

namespace engine {

TV_REGISTER_BEHAVIOUR(Image);
TV_REGISTER_BEHAVIOUR(Text);

namespace {
// Whether an object or a shown object below it carries a label with text.
bool HasOwnText(const Object* o) {
  // The object's own labels are looked at first, then its children's. A child that is switched off
  // hides its whole branch, while the starting object's own active flag is not tested.
  for (const auto& c : o->components())
    if (const auto* t = dynamic_cast<const Text*>(c.get()); t && t->enabled() && !t->text.empty()) return true;
  for (const auto& child : o->children())
    if (child->activeSelf() && HasOwnText(child.get())) return true;
  return false;
}
}  // namespace

void Image::Draw(DrawContext& ctx) const {
  const UIRect r = rect();
  Vec2 size = r.size();
  if (preserveAspect && !sprite.empty()) {
    // Placeholders are square; a PNG keeps its own proportions.
    const Vec2 px = SpritePixelSize(sprite).value_or(Vec2{1, 1});
    if (px.x > 0 && px.y > 0) {
      // The smaller ratio keeps the whole sprite inside: a 50 x 50 sprite in a 200 x 100 rectangle
      // gives min(4, 2) = 2, so it is drawn 100 x 100 about the same centre.
      const float fit = std::min(size.x / px.x, size.y / px.y);
      size = {px.x * fit, px.y * fit};
    }
  }
  const FrameBox box = ctx.Place(gameObject(), r.center(), size);
  int method = DrawSprite::FillNone;
  if (imageType == ImageType::Filled) {
    switch (fillMethod) {
      case FillMethod::Horizontal:
        method = DrawSprite::FillHorizontal;
        break;
      case FillMethod::Vertical:
        method = DrawSprite::FillVertical;
        break;
      default:
        method = DrawSprite::FillRadial360;
        break;
    }
  }
  if (DrawSprite* d = ctx.AddSprite(box, sprite, color, {}, method, fillAmount))
    d->showName = !HasOwnText(gameObject());
}

void Text::Draw(DrawContext& ctx) const {
  const UIRect r = rect();
  const FrameBox box = ctx.Place(gameObject(), r.center(), r.size());
  const float px = ctx.PixelScale(gameObject());
  const int align = alignment == TextAlign::Left    ? DrawText::AlignLeft
                    : alignment == TextAlign::Right ? DrawText::AlignRight
                                                    : DrawText::AlignCentre;
  if (DrawText* t = ctx.AddText(box, text, fontSize * px, color, align, px)) {
    t->wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    t->truncate = verticalOverflow == VerticalWrapMode::Truncate;
    t->bestFit = resizeTextForBestFit;
    t->minSize = resizeTextMinSize * px;
    // The upper limit never falls below the lower one: 10 and 8 at a scale of 2 become 20 and 20.
    t->maxSize = std::max(resizeTextMinSize, resizeTextMaxSize) * px;
  }
}

}  // namespace engine
