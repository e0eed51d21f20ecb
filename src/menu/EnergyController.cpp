/*
 * Both calls only leave a trace: the effect a debug log line, the buy popup a recorded note.
 */
#include "menu/EnergyController.h"

#include "engine/Log.h"
#include "menu/CallRecord.h"

TV_REGISTER_BEHAVIOUR(EnergyController);

void EnergyController::PlayUnlimitedEnergyEffect(engine::Object* /*parent*/) {
  engine::Log::Debug("EnergyController: unlimited energy effect");
}

void EnergyController::OpenBuyEnergyPanel() { callrecord::Note("EnergyController.OpenBuyEnergyPanel"); }
