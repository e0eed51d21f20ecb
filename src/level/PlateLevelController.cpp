#include "level/PlateLevelController.h"

#include "engine/Object.h"
#include "level/LevelQueries.h"

TV_REGISTER_BEHAVIOUR(PlateLevelController);

void PlateLevelController::Start() {
  if (plates.empty() || !plates.front()) return;
  const bool unlocked = levelquery::IsMachineUnlocked(isEvent, machineId);
  // The count is the first plate's station kind's, the unlock the group's.
  const int count = levelquery::GetMachineCount(isEvent, plates.front()->id);
  for (size_t i = 0; i < plates.size(); ++i)
    if (plates[i]) plates[i]->gameObject()->SetActive(unlocked && static_cast<int>(i) < count);
}
