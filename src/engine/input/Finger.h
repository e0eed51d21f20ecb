// The finger of a tap as the touch-gesture handlers receive it. There is
// one pointer (multi-touch is off), so its index is always 0.
#pragma once
#include "engine/Math.h"

namespace engine {

struct Finger {
  int index = 0;
  Vec2 screenPosition;       // screen pixels, origin bottom-left
  Vec2 startScreenPosition;  // where it went down
  double age = 0;            // seconds of real time since it went down
  bool down = true;          // false in the select-up handler
};

}  // namespace engine
