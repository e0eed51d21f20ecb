// The shop of the main menu. Not built yet: an opening is noted with its tab,
// so that the callers' flows (short of rubies, a booster with no stock) can be
// followed in a run and in tests.
#pragma once
#include <functional>

#include "engine/Behaviour.h"
#include "engine/Object.h"

class ShopController : public engine::Behaviour {
 public:
  int tempPanelIndex = 0;  // the tab of the last opening
  TV_BEHAVIOUR(ShopController, engine::Behaviour)

  // Run once when the shop closes; set by a booster's buy flow.
  std::function<void()> onShopClose;

  void OpenShopPanel(int panelIndex);

  // The shop of the scene in play, if it has one (a caller with none logs).
  static ShopController* InScene();
  // Opens the scene's shop on a tab; logs when the scene has no shop.
  static void OpenInScene(int panelIndex);
};
