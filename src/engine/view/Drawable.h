// What draws: the context a component draws into (placing its boxes on the
// frame through its object's transform, with the fades and looks of the
// groups above it), the Visual interface of everything that draws, and the
// Drawable base of world renderers, which sort by sorting layer and order.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/render/DrawList.h"
#include "engine/view/Camera.h"

namespace engine {

// A box on the frame: centre and size in frame pixels (y down).
struct FrameBox {
  float x = 0, y = 0, w = 0, h = 0;
  float rotationDeg = 0;  // clockwise on screen
  bool flipX = false;
  bool Overlaps(const FrameBox& o) const;
};

class DrawContext {
 public:
  // World: draw-space points are world units seen by the camera. Overlay:
  // they are screen pixels (origin bottom-left), as on a screen-space canvas.
  enum class Space { World, Overlay };

  DrawContext(DrawList& list, Space space, CameraView camera) : list_(&list), space_(space), camera_(camera) {}

  Vec2 ToFrame(Vec3 p) const;
  // Frame pixels per draw-space unit, before the object's own scale.
  float pixelsPerUnit() const;
  // A box given in an object's own space (centre and size), on the frame.
  FrameBox Place(const Object* o, Vec2 localCenter, Vec2 localSize) const;
  // Pixels per unit of an object's own space, vertically.
  float PixelScale(const Object* o) const;
  Color Apply(Color c) const;

  // Each returns the command it added, for the caller's further settings
  // (valid until the next one is added), or null when nothing would show.
  // Under a mask the command carries the mask's rectangle as its clip.
  DrawSprite* AddSprite(const FrameBox& box, const std::string& sprite, Color color, const std::string& label = {},
                        int fillMethod = DrawSprite::FillNone, float fillAmount = 1) const;
  DrawRect* AddRect(const FrameBox& box, Color color, bool filled = true, float cornerRadius = 0,
                    float lineWidth = 1) const;
  DrawText* AddText(const FrameBox& box, const std::string& text, float sizePx, Color color, int align,
                    float sizeScale = 1) const;

  // Fades and tints multiply down the tree.
  void MultiplyAlpha(float a) { alpha_ *= a; }
  void MultiplyTint(Color c) { tint_ = {tint_.r * c.r, tint_.g * c.g, tint_.b * c.b, tint_.a * c.a}; }
  // A pressed control draws its subtree scaled about its centre.
  void ScaleAbout(Vec2 frameCenter, float scale);
  // Draws wholly outside a viewport are skipped, the others cut to it.
  void ClipTo(const FrameBox& box);
  bool Clipped(const FrameBox& box) const { return clip_ && !clip_->Overlaps(box); }
  float alpha() const { return alpha_; }

 private:
  std::optional<DrawClip> ClipRect() const;

  DrawList* list_;
  Space space_;
  CameraView camera_;
  float alpha_ = 1;
  Color tint_ = Color::White();
  Vec2 offset_;
  float scale_ = 1;
  std::optional<FrameBox> clip_;
};

class Visual {
 public:
  virtual ~Visual() = default;
  virtual void Draw(DrawContext& ctx) const = 0;
};

// The order of the sorting layers, back to front. Unknown names draw with "Default".
class SortingLayers {
 public:
  static void Set(std::vector<std::string> backToFront);
  static const std::vector<std::string>& names();
  static int Rank(const std::string& name);
  static void Reset();
};

class Drawable : public Behaviour, public Visual {
 public:
  std::string sortingLayer = "Default";
  int sortingOrder = 0;
  TV_BEHAVIOUR(Drawable, Behaviour, sortingLayer, sortingOrder)
};

// The pixel size of a sprite registered at run time, else of
// "<assets>/Sprites/<name>.png" when that file is a PNG.
std::optional<Vec2> SpritePixelSize(const std::string& name);
void ClearSpriteSizes();

}  // namespace engine
