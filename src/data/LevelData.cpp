#include "data/LevelData.h"

#include "data/DataController.h"
#include "engine/Log.h"

int LevelData::State() const {
  if (DataController* hub = DataController::Instance()) return hub->GetLevelState(chapter, id);
  engine::Log::Error("LevelData: no data hub, level " + std::to_string(chapter) + "-" + std::to_string(id) +
                     " read at state 0");
  return 0;
}

bool LevelData::IsKeyGranted() const { return State() >= key; }

bool LevelData::IsJustGrantKey() const { return State() == key; }
