// One frame's drawing as plain commands, in screen pixels after the camera
// (origin top-left, y down). Every box is given by its centre and size. The
// renderer draws the commands in the order they were added; sorting is the
// caller's job.
#pragma once
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/Color.h"

namespace engine {

struct DrawSprite {
  // fillMethod values.
  static constexpr int FillNone = 0;
  static constexpr int FillHorizontal = 1;  // keeps the left part
  static constexpr int FillVertical = 2;    // keeps the bottom part
  static constexpr int FillRadial360 = 3;   // clockwise from twelve o'clock

  // "<assets>/Sprites/<sprite>.png"; a missing file draws a placeholder and
  // an empty name a plain rectangle in the tint.
  std::string sprite;
  float x = 0, y = 0, w = 0, h = 0;
  float rotationDeg = 0;  // clockwise on screen, about the centre
  Color tint;
  float fillAmount = 1;  // 0..1, used when fillMethod is not FillNone
  int fillMethod = FillNone;
  bool flipX = false;
  std::string label;  // drawn over the sprite when not empty
};

struct DrawRect {
  float x = 0, y = 0, w = 0, h = 0;
  Color color;
  bool filled = true;
  float cornerRadius = 0;
  float lineWidth = 1;  // outline thickness when not filled
};

struct DrawText {
  // align values.
  static constexpr int AlignLeft = 0;
  static constexpr int AlignCentre = 1;
  static constexpr int AlignRight = 2;

  // Rich text (see RichText.h); wraps at w when w > 0, centred vertically.
  std::string text;
  float x = 0, y = 0, w = 0, h = 0;
  float size = 16;  // font size in pixels
  Color color;
  int align = AlignLeft;
  // Pixels per unit of the <size=N> tags, for canvases scaled to the screen.
  float sizeScale = 1;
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
