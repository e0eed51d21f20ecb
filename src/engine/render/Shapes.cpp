#include "engine/render/Shapes.h"

#include <algorithm>
#include <cmath>

#include "engine/render/DrawList.h"

namespace engine::shapes {

namespace {

constexpr float kPi = 3.14159265358979f;

// The half plane a*x + b*y + c >= 0.
struct HalfPlane {
  float a = 0, b = 0, c = 0;
  float Side(Point p) const { return a * p.x + b * p.y + c; }
};

Polygon Clip(const Polygon& polygon, HalfPlane plane) {
  Polygon out;
  if (polygon.empty()) return out;
  out.reserve(polygon.size() + 1);
  for (size_t i = 0; i < polygon.size(); ++i) {
    Point p = polygon[i];
    Point q = polygon[(i + 1) % polygon.size()];
    float sp = plane.Side(p), sq = plane.Side(q);
    if (sp >= 0) out.push_back(p);
    if ((sp >= 0) != (sq >= 0)) {
      float t = sp / (sp - sq);
      out.push_back({p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t});
    }
  }
  if (out.size() < 3) out.clear();
  return out;
}

// Direction of a clock hand at angle (radians clockwise from twelve), in the
// unit square about its centre.
Point Hand(float angle) { return {std::sin(angle), -std::cos(angle)}; }

// Points clockwise after hand d (cross(d, p) >= 0) about the centre.
HalfPlane After(Point d) { return {-d.y, d.x, -(-d.y * 0.5f + d.x * 0.5f)}; }
// Points clockwise before hand d.
HalfPlane Before(Point d) { return {d.y, -d.x, -(d.y * 0.5f - d.x * 0.5f)}; }

}  // namespace

Polygon RoundedBox(Box box, float rx, float ry, int segments) {
  if (segments <= 0) {
    return {{box.x0, box.y0}, {box.x1, box.y0}, {box.x1, box.y1}, {box.x0, box.y1}};
  }
  rx = std::max(rx, 0.0f);
  ry = std::max(ry, 0.0f);
  struct Corner {
    float cx, cy, start;
  };
  const Corner corners[4] = {
      {box.x1 - rx, box.y0 + ry, -kPi / 2},  // top right
      {box.x1 - rx, box.y1 - ry, 0},         // bottom right
      {box.x0 + rx, box.y1 - ry, kPi / 2},   // bottom left
      {box.x0 + rx, box.y0 + ry, kPi},       // top left
  };
  Polygon out;
  out.reserve(4 * (segments + 1));
  for (const Corner& c : corners) {
    for (int i = 0; i <= segments; ++i) {
      float a = c.start + (kPi / 2) * static_cast<float>(i) / static_cast<float>(segments);
      out.push_back({c.cx + rx * std::cos(a), c.cy + ry * std::sin(a)});
    }
  }
  return out;
}

std::vector<Polygon> ClipToFill(const Polygon& polygon, int fillMethod, float amount) {
  if (fillMethod == DrawSprite::FillNone || amount >= 1) return {polygon};
  if (amount <= 0) return {};
  std::vector<Polygon> parts;
  auto keep = [&](Polygon p) {
    if (!p.empty()) parts.push_back(std::move(p));
  };
  switch (fillMethod) {
    case DrawSprite::FillHorizontal:
      keep(Clip(polygon, {-1, 0, amount}));  // x <= amount
      break;
    case DrawSprite::FillVertical:
      keep(Clip(polygon, {0, 1, amount - 1}));  // y >= 1 - amount
      break;
    case DrawSprite::FillRadial360: {
      // A sweep past half a turn is not convex, so it is cut in quarter-turn
      // wedges, each the meeting of two half planes through the centre.
      float end = amount * 2 * kPi;
      for (float from = 0; from < end; from += kPi / 2) {
        float to = std::min(from + kPi / 2, end);
        keep(Clip(Clip(polygon, After(Hand(from))), Before(Hand(to))));
      }
      break;
    }
    default:
      return {polygon};
  }
  return parts;
}

}  // namespace engine::shapes
