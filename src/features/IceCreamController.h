// The ice-cream truck of the main menu. Its timer and panel are not built yet:
// the menu's calls are noted.
#pragma once
#include "engine/Behaviour.h"
#include "engine/Object.h"

class IceCreamController : public engine::Behaviour {
 public:
  TV_BEHAVIOUR(IceCreamController, engine::Behaviour)

  void InitIceCreamTruck();
  void ActiveIceCream();
  void OnBtnIceCreamCarClick();
};
