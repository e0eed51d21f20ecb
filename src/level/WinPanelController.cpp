#include "level/WinPanelController.h"

TV_REGISTER_BEHAVIOUR(WinPanelController);

void WinPanelController::Init(int goldReward, int experienceReward) {
  gold = goldReward;
  experience = experienceReward;
  opened = true;
  OpenPanel(panel.get());
}
