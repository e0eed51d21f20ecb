// The king crab: a row of slots of one station kind, fed by the crab tray.
// The row decides once, before any slot starts, which slots can be used (the
// first count, while the kind is unlocked); the tray starts the first usable
// slot that is free. A slot cooks, holds the crab 15 s whatever the player's
// tier, and a tap (no pulse) moves it to the first plate that takes it;
// burned, two quick taps throw it away. Its tap area is on only while there
// is a crab to take or toss.
#pragma once
#include <vector>

#include "stations/HoldBurnMachine.h"
#include "stations/StationLayouts.h"
#include "stations/StationTray.h"

class CrabMachineLevelController : public HoldBurnMachine {
 public:
  engine::Ref<engine::SpriteRenderer> locked;
  bool isMachineUnlock = false;
  engine::Ref<Food> activeFood;
  bool isUnlock = false;
  engine::Ref<engine::Collider2D> collider2D;
  TV_BEHAVIOUR(CrabMachineLevelController, Machine, clockPos, clockTemplate, activeClock, instantCookEffect,
               antiOverCookEffect, locked, plates, isMachineUnlock, activeFood, isUnlock, collider2D, originScale)
  TV_STATION_TRAITS(t.area = TapArea::None; t.holdTimes = {15, 15, 15}; t.effectOffset = {0, 0, -1};
                    t.tap = Tap::ServeOnly; t.violationAtStation = true; t.pausesWhenStopped = false)

  void Start() override;
  bool IsMachineStandby() const { return state == MachineStates::Standby; }
  // The scene's tap area, else the collider on the slot.
  engine::Collider2D* OwnTapArea();
};

class CrabMachineLevel : public StationRowLayout<CrabMachineLevelController> {
 public:
  TV_BEHAVIOUR(CrabMachineLevel, engine::Behaviour, machines, machineId, machineLevel, isEvent)
};

class IngredientKingCrabController : public StationTray<CrabMachineLevelController> {
 public:
  int index = 0;
  TV_BEHAVIOUR(IngredientKingCrabController, engine::Behaviour, id, sprites, machines, clickAudio, isEvent, index,
               originScale, isIngredientUnlocked, spriteRenderer)

 protected:
  bool Offer(CrabMachineLevelController& slot) override { return slot.FillIngredent(); }
};
