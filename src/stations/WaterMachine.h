// A drink station that needs no plates: it makes one drink by itself, holds
// it without limit until a customer who ordered it is served through its
// group, and starts the next at once. With auto-serve armed it serves as
// soon as such a customer waits. It has no tap area of its own.
#pragma once
#include <string>

#include "engine/Routine.h"
#include "stations/StationFrame.h"

class WaterMachine : public StationFrame {
 public:
  engine::Ref<engine::Object> coffeeSpawnPos;
  std::string foodServeSfx;
  TV_BEHAVIOUR(WaterMachine, Machine, clockPos, instantCookEffect, autoServeEffect, clockTemplate, activeClock,
               coffeeSpawnPos, isEvent, foodServeSfx)

  void Start() override;
  void Update() override;

  bool FillIngredent() override;
  // Serves the finished drink to a waiting customer who ordered it; false
  // when none does (no tap time is kept).
  bool ServeFood() override;
  // A drink never burns: nothing to throw away or rescue.
  void TossFood() override {}
  void BackToWorkingStatus() override {}

 private:
  engine::Routine FirstDrink();
};
