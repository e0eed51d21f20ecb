// The shop of the main menu. Not built yet: an opening is noted with its tab.
#pragma once
#include "engine/Behaviour.h"
#include "engine/Object.h"

class ShopController : public engine::Behaviour {
 public:
  TV_BEHAVIOUR(ShopController, engine::Behaviour)

  static void OpenShopPanel(int tab);
};
