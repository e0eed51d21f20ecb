// Several stations of one kind behind one tap area. The group lays its
// stations out when it is created, before any station starts: it shows as
// many as the kind's unlock and count allow and turns on the tap area made
// for the kind's upgrade level (also when the kind is locked). A tap serves
// from the first stations up to the upgrade level.
#pragma once
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/input/Finger.h"
#include "level/Machine.h"

class MultiMachineController : public engine::Behaviour {
 public:
  std::vector<engine::Ref<Machine>> machines;
  std::vector<engine::Ref<engine::Object>> machineColliders;
  int machineLevel = 0;
  bool isEvent = false;
  bool isMachineUnlock = false;
  int machineCount = 0;
  TV_BEHAVIOUR(MultiMachineController, engine::Behaviour, machines, machineColliders, machineLevel, isEvent,
               isMachineUnlock, machineCount)

  void Awake() override { Setup(); }

  // The creation step. Layouts that show more than the stations run this one first.
  virtual void Setup();
  // The group's tap: the first station (up to the upgrade level) that serves.
  void OnSelect();
};
