// Achievement progress as the player record carries it. The achievements
// feature owns the meaning of the entries; the record only keeps them.
#pragma once
#include <string>
#include <vector>

#include "engine/Fields.h"

struct AchivementData {
  std::string id;
  int CurrentValue = 0;
  int idDone = 0;
  TV_FIELDS(AchivementData, id, CurrentValue, idDone)
};

struct AchivementDatas {
  std::vector<AchivementData> ListAchivementData;
  TV_FIELDS(AchivementDatas, ListAchivementData)
};
