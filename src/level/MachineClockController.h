// The timer clock above a station: a template in the scene that each station
// copies under "CanvasWorld" when it starts. Three faces: derodir (0), holding
// (1) and about to burn (2), each with its fill image; a face pops in when it
// takes over, except the about-to-burn face, which must show at once.
#pragma once
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/ui/Graphic.h"

class MachineClockController : public engine::Behaviour {
 public:
  static constexpr int kDerodirClock = 0;
  static constexpr int kHoldingClock = 1;
  static constexpr int kBurnClock = 2;

  int currentActiveClock = -1;
  std::vector<engine::Ref<engine::Object>> clocks;
  std::vector<engine::Ref<engine::Image>> clockFillLayers;
  float fillThreshold = 0.75f;
  TV_BEHAVIOUR(MachineClockController, engine::Behaviour, currentActiveClock, clocks, clockFillLayers, fillThreshold)

  // A copy of this template at spawnPos, unrotated, under "CanvasWorld".
  MachineClockController* Spawn(engine::Vec3 spawnPos);
  // The part of the current timed state that has passed (0 to 1).
  void SetFillAmount(float fillAmount, bool isDerodir);
  void HideClock();
  void Dispose();

 private:
  // Hides the face now showing and makes `index` current.
  void SwitchTo(int index, bool popIn);
  engine::Object* Face(int index) const;
};
