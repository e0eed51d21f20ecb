// Components whose time runs in the engine's frame (animators, skeletons,
// particles, videos, sounds). They are ticked once per frame after the late
// updates and before drawing, in the order they were made, so a state played
// during this frame's updates has already run for this frame when drawn.
#pragma once

namespace engine {

class Ticking {
 public:
  Ticking();
  virtual ~Ticking();
  Ticking(const Ticking&) = delete;
  Ticking& operator=(const Ticking&) = delete;

  // Game time (scaled; 0 while frozen) and real time of this frame.
  virtual void Tick(double scaledDelta, double unscaledDelta) = 0;

  static void TickAll(double scaledDelta, double unscaledDelta);
};

}  // namespace engine
