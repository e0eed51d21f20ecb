// The group of a restaurant's water stations: it owns the one tap area,
// shows as many stations as the kind's count allows and the body and tap
// area of its upgrade level, and on a tap serves from the first stations up
// to that level.
#pragma once
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "level/Machine.h"

class MultiWaterMachine : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Object>> machineBodies;
  std::vector<engine::Ref<Machine>> machines;
  std::vector<engine::Ref<engine::Object>> machineColliders;
  bool isEvent = false;
  int machineLevel = 0;
  engine::Vec3 originScale{1, 1, 1};
  TV_BEHAVIOUR(MultiWaterMachine, engine::Behaviour, machineBodies, machines, machineColliders, isEvent, machineLevel,
               originScale)

  void Start() override;
  // The first of the stations up to the upgrade level that serves.
  void ServeFood();
  void OnSelect();
};
