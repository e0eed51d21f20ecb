// Convex outlines in a box's own unit square (0..1, y down) and their cut by
// a fill amount; the renderer maps them onto the screen as triangle fans.
#pragma once
#include <vector>

namespace engine::shapes {

struct Point {
  float x = 0, y = 0;
};

// Convex, clockwise on screen.
using Polygon = std::vector<Point>;

struct Box {
  float x0 = 0, y0 = 0, x1 = 1, y1 = 1;
};

// A box with elliptic corners of radii rx, ry (in unit-square units, so that
// they are round in pixels); segments points per corner arc beyond the first,
// 0 for sharp corners. Equal segments give point-by-point matching outlines,
// which lets a ring be built from an outer and an inner one.
Polygon RoundedBox(Box box, float rx, float ry, int segments);

// The parts of a convex polygon that a fill keeps (fill methods as in
// DrawSprite); each part is convex. Nothing for amount <= 0.
std::vector<Polygon> ClipToFill(const Polygon& polygon, int fillMethod, float amount);

}  // namespace engine::shapes
