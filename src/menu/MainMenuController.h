// The main menu scene's controller, as far as the shared popups reach it: the
// menu's current tab and the counters' fly-ins. The fly-ins only note the
// amount for now; the menu itself fills them in.
#pragma once
#include "engine/Behaviour.h"
#include "engine/Math.h"

class MainMenuController : public engine::Behaviour {
 public:
  TV_BEHAVIOUR(MainMenuController, engine::Behaviour)

  // 5: a popup covers the menu.
  int indexTab = 0;

  void setIndexTab(int index) { indexTab = index; }
  // Animate the gold and ruby counters from a point; the record is not changed.
  void IncreaseCoin(engine::Vec3 spawnPos, int totalGold);
  void IncreaseGem(engine::Vec3 spawnPos, int totalGem);
};
