// The shop of the main menu. Not built yet: an opening is noted with its tab.
#pragma once
#include <functional>

#include "engine/Behaviour.h"
#include "engine/Object.h"

class ShopController : public engine::Behaviour {
 public:
  TV_BEHAVIOUR(ShopController, engine::Behaviour)

  // Run once when the shop closes; set by a booster's buy flow.
  std::function<void()> onShopClose;

  static void OpenShopPanel(int tab);
};
