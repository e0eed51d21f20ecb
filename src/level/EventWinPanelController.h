// The win panel of an event level: it marks the level won in the event
// record at once and shows the five levels of its stage. An event win pays no
// gold and no experience; continuing goes back to the menu, where the
// event restaurant's map opens again on the level just won.
#pragma once
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Graphic.h"
#include "level/WinPanelController.h"

class EventWinPanelController : public WinPanelController {
 public:
  engine::Ref<engine::Text> countDownText;
  std::vector<engine::Ref<engine::Text>> levelsText;  // 5
  std::vector<engine::Ref<engine::Image>> levelsIcon;
  std::vector<engine::Ref<engine::Image>> ticks;
  std::vector<engine::Ref<engine::Image>> focusFrames;
  std::vector<std::string> levelIconSprites;  // 0 won, 1 next, 2 locked
  TV_BEHAVIOUR(EventWinPanelController, WinPanelController, countDownText, levelsText, levelsIcon, ticks, focusFrames,
               levelIconSprites)

  // Continue shows once the panel has opened, as on the base panel.
  static constexpr float ContinueDelay = 0.65f;

  // The arguments (the level's gold and experience) are not paid.
  void Init(int goldCollected, int xpReward) override;

 private:
  engine::Routine ShowContinue();
};
