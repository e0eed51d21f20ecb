// Places the plates of a station kind by its upgrade level: one plate at
// level 1, two at level 2; at higher levels they stay where the scene has them.
#pragma once
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "level/ServePlateController.h"

class AlignPlatePosition : public engine::Behaviour {
 public:
  int id = 0;
  std::vector<engine::Vec3> positionList;
  std::vector<engine::Ref<ServePlateController>> servePlates;
  TV_BEHAVIOUR(AlignPlatePosition, engine::Behaviour, id, positionList, servePlates)

  void Start() override;

 private:
  void Place(size_t plate, size_t position);
};
