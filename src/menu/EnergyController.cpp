#include "menu/EnergyController.h"

#include "engine/Log.h"

TV_REGISTER_BEHAVIOUR(EnergyController);

void EnergyController::PlayUnlimitedEnergyEffect(engine::Object* /*parent*/) {
  engine::Log::Debug("EnergyController: unlimited energy effect");
}
