/*
 * Maps objects into frame pixels and adds sprites, rectangles and text to the draw list with the
 * tint, alpha, scale and clip gathered so far. Place turns a local rectangle into a frame box, and
 * the Add methods turn that box into a command, or return null when nothing would show. Sorting
 * layer names and sprite sizes are kept in shared tables that last until they are reset or
 * cleared.
 */
#include "engine/view/Drawable.h"

#include <cmath>
#include <fstream>
#include <map>
#include <set>

#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/view/RuntimeSprites.h"

namespace engine {

bool FrameBox::Overlaps(const FrameBox& o) const {
  // Centres are compared with doubled distances to avoid halving the sizes; touching edges count.
  // Boxes 10 and 6 wide with centres 8 apart give 16 <= 16. Rotation is ignored.
  return std::fabs(x - o.x) * 2 <= std::fabs(w) + std::fabs(o.w) &&
         std::fabs(y - o.y) * 2 <= std::fabs(h) + std::fabs(o.h);
}

Vec2 DrawContext::ToFrame(Vec3 p) const {
  Vec2 f;
  if (space_ == Space::Overlay) {
    f = {p.x, static_cast<float>(Screen::height()) - p.y};
  } else {
    // At height 720 and 72 pixels per unit, a point one unit above the camera's centre lands at y
    // 288, since the frame's y goes down.
    const float ppu = camera_.pixelsPerUnit();
    f = {Screen::width() / 2.0f + (p.x - camera_.center.x) * ppu,
         Screen::height() / 2.0f - (p.y - camera_.center.y) * ppu};
  }
  return f * scale_ + offset_;
}

float DrawContext::pixelsPerUnit() const {
  return (space_ == Space::Overlay ? 1.0f : camera_.pixelsPerUnit()) * scale_;
}

FrameBox DrawContext::Place(const Object* o, Vec2 localCenter, Vec2 localSize) const {
  const Vec2 c = ToFrame(o->TransformPoint({localCenter.x, localCenter.y, 0}));
  const Vec3 s = o->lossyScale();
  const float ppu = pixelsPerUnit();
  FrameBox box;
  box.x = c.x;
  box.y = c.y;
  box.w = std::fabs(localSize.x * s.x) * ppu;
  box.h = std::fabs(localSize.y * s.y) * ppu;
  // The world turns anticlockwise with y up; the frame's y goes down.
  box.rotationDeg = -o->worldRotation();
  // A mirror in y is expressed as a mirror in x plus a half turn. With both scales negative the
  // two mirrors amount to the half turn alone, so flipX stays false.
  box.flipX = (s.x < 0) != (s.y < 0);
  if (s.y < 0) box.rotationDeg += 180;
  return box;
}

float DrawContext::PixelScale(const Object* o) const { return std::fabs(o->lossyScale().y) * pixelsPerUnit(); }

Color DrawContext::Apply(Color c) const {
  return {c.r * tint_.r, c.g * tint_.g, c.b * tint_.b, c.a * tint_.a * alpha_};
}

std::optional<DrawClip> DrawContext::ClipRect() const {
  if (!clip_) return std::nullopt;
  // The clip is held as centre and size, but commands want its edges.
  return DrawClip{clip_->x - clip_->w / 2, clip_->y - clip_->h / 2, clip_->x + clip_->w / 2, clip_->y + clip_->h / 2};
}

DrawSprite* DrawContext::AddSprite(const FrameBox& box, const std::string& sprite, Color color,
                                   const std::string& label, int fillMethod, float fillAmount) const {
  DrawSprite d;
  d.sprite = sprite;
  d.x = box.x;
  d.y = box.y;
  d.w = box.w;
  d.h = box.h;
  d.rotationDeg = box.rotationDeg;
  d.flipX = box.flipX;
  d.tint = Apply(color);
  d.label = label;
  d.fillMethod = fillMethod;
  d.fillAmount = fillAmount;
  d.clip = ClipRect();
  // Tested after the tint is applied, so a sprite faded out by a group is dropped too; callers
  // must expect null.
  if (d.tint.a <= 0 || Clipped(box)) return nullptr;
  list_->Add(std::move(d));
  // This points at the command inside the list, so the caller can still adjust what will be drawn.
  return &std::get<DrawSprite>(list_->commands.back());
}

DrawRect* DrawContext::AddRect(const FrameBox& box, Color color, bool filled, float cornerRadius,
                               float lineWidth) const {
  DrawRect r;
  r.x = box.x;
  r.y = box.y;
  r.w = box.w;
  r.h = box.h;
  r.color = Apply(color);
  r.filled = filled;
  r.cornerRadius = cornerRadius;
  r.lineWidth = lineWidth;
  r.clip = ClipRect();
  if (r.color.a <= 0 || Clipped(box)) return nullptr;
  list_->Add(r);
  return &std::get<DrawRect>(list_->commands.back());
}

DrawText* DrawContext::AddText(const FrameBox& box, const std::string& text, float sizePx, Color color, int align,
                               float sizeScale) const {
  DrawText t;
  t.text = text;
  t.x = box.x;
  t.y = box.y;
  t.w = box.w;
  t.h = box.h;
  t.size = sizePx;
  t.color = Apply(color);
  t.align = align;
  t.sizeScale = sizeScale;
  t.clip = ClipRect();
  // Text smaller than one pixel is dropped as well.
  if (text.empty() || t.color.a <= 0 || sizePx < 1 || Clipped(box)) return nullptr;
  list_->Add(std::move(t));
  return &std::get<DrawText>(list_->commands.back());
}

// Keeps frameCenter fixed while everything else moves towards or away from it. From scale 1 and
// offset 0, scaling by 0.92 about 100 gives offset 8: 100 stays at 100 and 200 moves to 192.
void DrawContext::ScaleAbout(Vec2 frameCenter, float scale) {
  // On top of the mapping so far, f' = f * scale_ + offset_.
  offset_ = (offset_ - frameCenter) * scale + frameCenter;
  scale_ *= scale;
}

void DrawContext::ClipTo(const FrameBox& box) {
  if (!clip_) {
    clip_ = box;
    return;
  }
  // Clips only ever shrink: 0..100 met by 60..160 leaves 60..100, centre 80 and width 40. The
  // boxes are taken as upright.
  const float x0 = std::max(clip_->x - clip_->w / 2, box.x - box.w / 2);
  const float x1 = std::min(clip_->x + clip_->w / 2, box.x + box.w / 2);
  const float y0 = std::max(clip_->y - clip_->h / 2, box.y - box.h / 2);
  const float y1 = std::min(clip_->y + clip_->h / 2, box.y + box.h / 2);
  // Boxes that do not meet would give a negative size; zero keeps an empty clip instead.
  clip_ = FrameBox{(x0 + x1) / 2, (y0 + y1) / 2, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

namespace {
struct LayerState {
  std::vector<std::string> names = {"Background", "Default", "Foreground", "Effects", "UI"};
  std::set<std::string> warned;
};
LayerState& Layers() {
  static LayerState s;
  return s;
}
std::map<std::string, std::optional<Vec2>>& SpriteSizes() {
  static std::map<std::string, std::optional<Vec2>> m;
  return m;
}
}  // namespace

void SortingLayers::Set(std::vector<std::string> backToFront) { Layers().names = std::move(backToFront); }

const std::vector<std::string>& SortingLayers::names() { return Layers().names; }

int SortingLayers::Rank(const std::string& name) {
  LayerState& s = Layers();
  for (size_t i = 0; i < s.names.size(); ++i)
    if (s.names[i] == name) return static_cast<int>(i);
  // The insert succeeds only the first time, so an unknown name is warned about once and not on
  // every frame.
  if (name != "Default" && s.warned.insert(name).second)
    Log::Warning("Unknown sorting layer \"" + name + "\": drawn with \"Default\"");
  // The position of "Default" is searched for because Set may have moved it; if it is absent, the
  // rank is 0, the backmost.
  for (size_t i = 0; i < s.names.size(); ++i)
    if (s.names[i] == "Default") return static_cast<int>(i);
  return 0;
}

// Assigning a new state restores the built-in names and forgets the warnings.
void SortingLayers::Reset() { Layers() = LayerState{}; }

std::optional<Vec2> SpritePixelSize(const std::string& name) {
  auto& cache = SpriteSizes();
  auto it = cache.find(name);
  // A stored empty result counts as a hit, so a missing file is not opened again until
  // ClearSpriteSizes.
  if (it != cache.end()) return it->second;
  // Runtime sprites come before files, so one of them wins over a PNG of the same name.
  std::optional<Vec2> size = RuntimeSpriteSize(name);
  if (size) return cache[name] = size;
  std::ifstream in(Assets::Root() / "Sprites" / (name + ".png"), std::ios::binary);
  unsigned char head[24] = {};
  if (in.read(reinterpret_cast<char*>(head), sizeof head) && head[1] == 'P' && head[2] == 'N' && head[3] == 'G') {
    // A PNG's header holds width at byte 16 and height at byte 20, highest byte first: 0, 0, 1, 0
    // reads as 256. Those 24 bytes suffice, so the picture is never decoded.
    auto be = [&](int at) { return (head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) | head[at + 3]; };
    size = Vec2(static_cast<float>(be(16)), static_cast<float>(be(20)));
  }
  cache[name] = size;
  return size;
}

void ClearSpriteSizes() { SpriteSizes().clear(); }

}  // namespace engine
