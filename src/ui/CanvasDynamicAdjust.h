// Fits a canvas to the screen's shape: its scaler matches the width on a 4:3
// screen, the height on a 19:9 one, and in between in proportion.
#pragma once
#include "engine/Behaviour.h"

class CanvasDynamicAdjust : public engine::Behaviour {
 public:
  TV_BEHAVIOUR(CanvasDynamicAdjust, engine::Behaviour)

  void Start() override;
  // 0 at 4:3, 1 at 19:9.
  static float MatchFor(float width, float height);
};
