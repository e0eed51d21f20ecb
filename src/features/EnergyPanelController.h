// The buy-energy panel, as far as the level reaches it: a copy opens over the
// scene when a replay finds no energy left. Buying energy is the energy
// feature's own; the panel here only opens and closes.
#pragma once
#include <functional>

#include "engine/Object.h"
#include "ui/UIView.h"

class EnergyPanelController : public UIView {
 public:
  float hideDelay = 0.2f;
  TV_BEHAVIOUR(EnergyPanelController, UIView, hideDelay)

  // Run after a purchase; may be empty.
  std::function<void()> onBuyCallback;

  // A copy of this template under parent, on the back-key stack.
  EnergyPanelController* Spawn(engine::SceneNode parent, std::function<void()> onBuy);
  void OnHide() override;
};
