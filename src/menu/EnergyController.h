// The energy counter of the menus, as far as the shared popups reach it: the
// unlimited-energy effect after a grant. The counter's own clock is the
// menu's to fill in.
#pragma once
#include "engine/Behaviour.h"
#include "engine/Object.h"

class EnergyController : public engine::Behaviour {
 public:
  TV_BEHAVIOUR(EnergyController, engine::Behaviour)

  // With no parent, the widget's own canvas.
  void PlayUnlimitedEnergyEffect(engine::Object* parent);
  // The buy-energy popup. Not built yet: the call is noted.
  static void OpenBuyEnergyPanel();
};
