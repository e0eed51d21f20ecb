// Turns the scene tree into one frame's draw list. World renderers and the
// camera and world canvases are drawn back to front by sorting layer, then
// sorting order, then z (farther first), then tree order; inside a canvas,
// tree order (later siblings on top). Overlay canvases follow, by sorting
// order. Taps look at the same order from the front.
#pragma once
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/view/Drawable.h"

namespace engine {

class DrawCollector {
 public:
  // A world renderer or a camera or world canvas, in draw order.
  struct Item {
    Drawable* drawable = nullptr;
    Canvas* canvas = nullptr;
  };
  // The canvases a tap meets, the frontmost first: the overlays from the top,
  // then the camera and world canvases from the last drawn.
  static std::vector<Canvas*> TapOrder();

  // Lays out the UI and fills the list; the clear colour is the main camera's background.
  static void Collect(DrawList& out);
  static Color ClearColor();
};

}  // namespace engine
