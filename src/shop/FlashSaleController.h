// The flash sale offer. Not built yet: it never finds the moment to open.
#pragma once
#include "engine/Behaviour.h"
#include "engine/Object.h"

class FlashSaleController : public engine::Behaviour {
 public:
  TV_BEHAVIOUR(FlashSaleController, engine::Behaviour)

  static bool CanShowFlashSale();
};
