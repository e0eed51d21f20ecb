// The selected level's details on a level map: its win marks (the key on the
// win that grants it), its objective with the target, its limit and its
// condition (hidden when it has none). Shared by the restaurants' map and the
// event restaurants' maps.
#pragma once
#include <string>
#include <vector>

#include "data/LevelData.h"
#include "engine/Object.h"
#include "engine/ui/Graphic.h"
#include "menu/SubLevelBtnController.h"

namespace levelmap {

struct DetailsView {
  const std::vector<engine::Ref<SubLevelBtnController>>& marks;  // mark i: win i + 1
  const engine::Ref<engine::Image>& objectiveIcon;
  const engine::Ref<engine::Text>& objectiveText;
  const engine::Ref<engine::Image>& limitIcon;
  const engine::Ref<engine::Image>& conditionIcon;
  const std::vector<std::string>& objectiveSprites;  // by kind - 1
  const std::vector<std::string>& limitSprites;
  const std::vector<std::string>& conditionSprites;
};

// Shows level `d` with `wins` wins so far.
void ShowDetails(const DetailsView& view, const LevelData& d, int wins);

}  // namespace levelmap
