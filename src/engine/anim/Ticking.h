// Components whose time runs in the engine's frame (animators, skeletons,
// particles, videos, sounds). Each kind ticks in a phase of its own after the
// late updates and before drawing, in the scene tree's order, so a state
// played during this frame's updates has already run for this frame when
// drawn. Only components on active objects of loaded scenes tick: template
// prototypes outside every scene keep still.
#pragma once

namespace engine {

enum class TickPhase { Animators, Skeletons, Particles, Video, Audio };

class Ticking {
 public:
  Ticking();
  virtual ~Ticking();
  Ticking(const Ticking&) = delete;
  Ticking& operator=(const Ticking&) = delete;

  // Game time (scaled; 0 while frozen) and real time of this frame.
  virtual void Tick(double scaledDelta, double unscaledDelta) = 0;
  virtual TickPhase tickPhase() const = 0;

  // One phase's ticks. The tree is read once a frame, at the first of them.
  static void TickPhaseNow(TickPhase phase, double scaledDelta, double unscaledDelta);
  // Forgets this frame's reading (a new run starts its frames again at 1).
  static void Reset();

 private:
  friend struct TickingAccess;
  const void* behaviour_ = nullptr;  // this, as the component the tree holds; known from its first reading
};

}  // namespace engine
