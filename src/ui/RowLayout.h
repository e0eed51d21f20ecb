// Lines up its active children side by side, centred on itself, a fixed
// distance apart: the rows of reward cells, which fill at run time.
#pragma once
#include "engine/Behaviour.h"

class RowLayout : public engine::Behaviour {
 public:
  float spacing = 200;  // from one child's centre to the next, in the parent's units
  TV_BEHAVIOUR(RowLayout, engine::Behaviour, spacing)

  void LateUpdate() override { Arrange(); }
  void Arrange();
};
