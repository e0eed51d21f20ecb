// A sprite in the world: "<assets>/Sprites/<sprite>.png" when the file exists,
// otherwise the backend's labelled placeholder; tinted and faded by its colour,
// size in world units before the object's scale.
#pragma once
#include "engine/view/Drawable.h"

namespace engine {

class SpriteRenderer : public Drawable {
 public:
  std::string sprite;
  Color color;
  bool flipX = false;
  bool flipY = false;
  Vec2 size{1, 1};
  std::string label;  // drawn over the sprite; empty: a placeholder shows the sprite's name
  TV_BEHAVIOUR(SpriteRenderer, Drawable, sprite, color, flipX, flipY, size, label)

  std::optional<float> GetAlpha() const override { return color.a; }
  void SetAlpha(float a) override { color.a = a; }
  void Draw(DrawContext& ctx) const override;
};

}  // namespace engine
