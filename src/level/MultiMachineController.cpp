/*
 * Sizes a group of stations from saved progress and shares one tap among them. Setup reads unlock,
 * level and count for the first station's id, and applies them to the whole group. OnSelect later
 * relies on the machineLevel stored there.
 */
#include "level/MultiMachineController.h"

#include <algorithm>
#include <string>

#include "engine/Event.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "level/LevelQueries.h"

TV_REGISTER_BEHAVIOUR(MultiMachineController);
TV_REGISTER_METHOD(MultiMachineController, OnSelect);

void MultiMachineController::Setup() {
  if (machines.empty() || !machines.front()) {
    engine::Log::Warning("MultiMachineController " + gameObject()->Path() + ": no first station to read the kind from");
    return;
  }
  const int kind = machines.front()->id;
  isMachineUnlock = levelquery::IsMachineUnlocked(isEvent, kind);
  machineLevel = levelquery::GetMachineLevel(isEvent, kind);
  machineCount = levelquery::GetMachineCount(isEvent, kind);

  // A count of 2 with three stations shows indices 0 and 1; a locked kind shows none, whatever its
  // count.
  for (size_t i = 0; i < machines.size(); ++i)
    if (machines[i]) machines[i]->gameObject()->SetActive(isMachineUnlock && static_cast<int>(i) < machineCount);

  if (machineColliders.empty()) return;
  // The other tap areas stay as the scene has them.
  if (machineLevel < 1 || machineLevel > static_cast<int>(machineColliders.size())) {
    engine::Log::Warning("MultiMachineController " + gameObject()->Path() + ": no tap area for station level " +
                         std::to_string(machineLevel));
    return;
  }
  // Levels count from 1, so level 1 turns on the area at index 0.
  if (engine::Object* area = machineColliders[static_cast<size_t>(machineLevel - 1)].get()) area->SetActive(true);
}

void MultiMachineController::OnSelect() {
  // A negative level is raised to 0 before the cast, which would otherwise turn it into a huge
  // size_t. Level 2 with three stations asks the first two, in list order.
  const size_t bound = std::min(static_cast<size_t>(std::max(machineLevel, 0)), machines.size());
  for (size_t i = 0; i < bound; ++i)
    if (machines[i] && machines[i]->ServeFood()) return;
}
