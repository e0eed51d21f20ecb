// One frame's drawing as plain commands, in screen pixels after the camera
// (origin top-left, y down). Every box is given by its centre and size. The
// renderer draws the commands in the order they were added; sorting is the
// caller's job.
#pragma once
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/Color.h"

namespace engine {

// A screen rectangle that a command may not draw outside of (a mask's
// viewport), by its corners.
struct DrawClip {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool Contains(float x, float y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

struct DrawSprite {
  // fillMethod values.
  static constexpr int FillNone = 0;
  static constexpr int FillHorizontal = 1;  // keeps the left part
  static constexpr int FillVertical = 2;    // keeps the bottom part
  static constexpr int FillRadial360 = 3;   // clockwise from twelve o'clock

  // "<assets>/Sprites/<sprite>.png"; a missing file draws a placeholder
  // (labelled with the sprite's name unless showName is off) and an empty
  // name a plain rectangle in the tint.
  std::string sprite;
  float x = 0, y = 0, w = 0, h = 0;
  float rotationDeg = 0;  // clockwise on screen, about the centre
  Color tint;
  float fillAmount = 1;  // 0..1, used when fillMethod is not FillNone
  int fillMethod = FillNone;
  bool flipX = false;
  std::string label;     // drawn over the sprite when not empty
  bool showName = true;  // off where the widget has text of its own
  std::optional<DrawClip> clip = std::nullopt;
};

struct DrawRect {
  float x = 0, y = 0, w = 0, h = 0;
  Color color;
  bool filled = true;
  float cornerRadius = 0;
  float lineWidth = 1;  // outline thickness when not filled
  std::optional<DrawClip> clip = std::nullopt;
};

struct DrawText {
  // align values.
  static constexpr int AlignLeft = 0;
  static constexpr int AlignCentre = 1;
  static constexpr int AlignRight = 2;

  // Rich text (see RichText.h), centred vertically in its box. It wraps at w
  // when w > 0 and wrap is on; with truncate on, lines below the box's
  // bottom are left out (the first line always shows). Best fit picks the
  // largest size from maxSize down to minSize at which the text fits the box.
  std::string text;
  float x = 0, y = 0, w = 0, h = 0;
  float size = 16;  // font size in pixels
  Color color;
  int align = AlignLeft;
  // Pixels per unit of the <size=N> tags, for canvases scaled to the screen.
  float sizeScale = 1;
  bool wrap = true;
  bool truncate = false;
  bool bestFit = false;
  float minSize = 10, maxSize = 40;  // pixels
  std::optional<DrawClip> clip = std::nullopt;
};

using DrawCommand = std::variant<DrawSprite, DrawRect, DrawText>;

struct DrawList {
  std::vector<DrawCommand> commands;

  void Add(DrawCommand command) { commands.push_back(std::move(command)); }
  void Clear() { commands.clear(); }
  bool empty() const { return commands.empty(); }
  size_t size() const { return commands.size(); }
};

}  // namespace engine
