/*
 * Readies one crab slot: the shared station start runs first, then the slot reads its unlock flag,
 * hands over its tap area and enters Standby, the state IsMachineStandby tests.
 */
#include "stations/CrabMachine.h"

#include "engine/Object.h"
#include "level/LevelQueries.h"

TV_REGISTER_BEHAVIOUR(CrabMachineLevelController);
TV_REGISTER_BEHAVIOUR(CrabMachineLevel);
TV_REGISTER_BEHAVIOUR(IngredientKingCrabController);
TV_REGISTER_METHOD(CrabMachineLevelController, OnSelect);
TV_REGISTER_METHOD(CrabMachineLevelController, OnSelectUp);
TV_REGISTER_METHOD(IngredientKingCrabController, AddIngredient);
TV_REGISTER_METHOD(IngredientKingCrabController, OnSelect);
TV_REGISTER_METHOD(IngredientKingCrabController, OnSelectUp);

engine::Collider2D* CrabMachineLevelController::OwnTapArea() {
  // The lookup runs only while the reference is empty and keeps what it finds.
  if (!collider2D) collider2D = gameObject()->GetComponent<engine::Collider2D>();
  return collider2D.get();
}

void CrabMachineLevelController::Start() {
  HoldBurnMachine::Start();
  isMachineUnlock = levelquery::IsMachineUnlocked(false, id);
  UseTapArea(OwnTapArea());
  state = MachineStates::Standby;
}
