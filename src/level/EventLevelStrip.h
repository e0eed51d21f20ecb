// The strip of the five levels of the stage on the event end panels: each
// level's number, a tick on the won ones, the next one to play enlarged with
// its frame, the rest locked.
#pragma once
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/ui/Graphic.h"

namespace eventstrip {

struct Strip {
  const std::vector<engine::Ref<engine::Text>>& levelsText;
  const std::vector<engine::Ref<engine::Image>>& levelsIcon;
  const std::vector<engine::Ref<engine::Image>>& ticks;
  const std::vector<engine::Ref<engine::Image>>& focusFrames;
  const std::vector<std::string>& levelIconSprites;  // 0 won, 1 next, 2 locked
};

// Fills the strip for the stage of level `levelId` of event restaurant `chapter`.
void Fill(const Strip& strip, int chapter, int levelId);

}  // namespace eventstrip
