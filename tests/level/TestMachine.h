// A plain station for the kitchen tests: it takes an ingredient in Standby,
// works for workDuration, holds its food for holdTime and then burns. It
// delivers to the first plate in play that takes the food, and a quick second
// tap on burned food tosses it. The station families bring their own rules;
// this one only keeps the base's contract.
#pragma once
#include <vector>

#include "engine/Ref.h"
#include "level/Machine.h"
#include "level/MachineClockController.h"
#include "level/ServePlateController.h"

class TestMachine : public Machine {
 public:
  engine::Ref<engine::Object> clockPos;
  engine::Ref<MachineClockController> clockTemplate;
  engine::Ref<MachineClockController> activeClock;
  std::vector<engine::Ref<ServePlateController>> plates;
  float holdTime = 8;
  engine::Vec3 originScale;
  TV_BEHAVIOUR(TestMachine, Machine, clockPos, clockTemplate, activeClock, plates, holdTime, originScale)

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnSelect();

  bool FillIngredent() override;
  bool ServeFood() override;
  void TossFood() override;
  void BackToWorkingStatus() override;

 private:
  void Play(const char* anim);
  void HideClock();
  // Burned food: the violation in a no-burn level, the burn message elsewhere.
  void ReportBurn();
};
