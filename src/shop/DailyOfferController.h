// The daily offer and its menu button. Not built yet: never shown.
#pragma once
#include "engine/Behaviour.h"
#include "engine/Object.h"

class DailyOfferController : public engine::Behaviour {
 public:
  TV_BEHAVIOUR(DailyOfferController, engine::Behaviour)

  static bool CanDisplayDailyOffer();
  void OnClickShowPanel();
};
