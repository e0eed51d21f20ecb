/*
 * Places the sprite's box through its object, applies the flips and adds one draw command.
 */
#include "engine/view/SpriteRenderer.h"

namespace engine {

TV_REGISTER_BEHAVIOUR(SpriteRenderer);

void SpriteRenderer::Draw(DrawContext& ctx) const {
  FrameBox box = ctx.Place(gameObject(), {0, 0}, size);
  if (flipX) box.flipX = !box.flipX;
  if (flipY) {
    // Mirroring top to bottom equals mirroring left to right plus a half turn; with both flips
    // set, only the half turn remains.
    box.flipX = !box.flipX;
    box.rotationDeg += 180;
  }
  ctx.AddSprite(box, sprite, color, label);
}

}  // namespace engine
