/*
 * Moves a station's plates to preset positions once at start, by the upgrade level of the station
 * with this id. Levels other than 1 and 2 move nothing.
 */
#include "level/AlignPlatePosition.h"

#include <string>

#include "engine/Log.h"
#include "engine/Object.h"
#include "level/LevelQueries.h"

TV_REGISTER_BEHAVIOUR(AlignPlatePosition);

void AlignPlatePosition::Start() {
  const int level = levelquery::GetMachineLevel(false, id);
  if (level == 1) {
    Place(0, 0);
  } else if (level == 2) {
    // Position 0 belongs to the single-plate layout, so two plates use 1 and 2 and the list needs
    // three entries.
    Place(0, 1);
    Place(1, 2);
  }
}

void AlignPlatePosition::Place(size_t plate, size_t position) {
  // A bad index or an empty reference skips only this plate; the other one is still placed.
  if (plate >= servePlates.size() || !servePlates[plate] || position >= positionList.size()) {
    engine::Log::Warning("AlignPlatePosition " + gameObject()->Path() + ": no plate " + std::to_string(plate) +
                         " or position " + std::to_string(position));
    return;
  }
  servePlates[plate]->gameObject()->SetPosition(positionList[position]);
}
