// Shows as many plates of a group as the station kind's unlock and count
// give, once when the level starts.
#pragma once
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "level/ServePlateController.h"

class PlateLevelController : public engine::Behaviour {
 public:
  int machineId = 200;
  std::vector<engine::Ref<ServePlateController>> plates;
  bool isEvent = false;
  TV_BEHAVIOUR(PlateLevelController, engine::Behaviour, machineId, plates, isEvent)

  void Start() override;
};
