// What stands for the store's own dialogue in the window: while an ask waits
// for the player, an overlay names the product and offers Buy and Cancel.
// Headless runs and tests never show it: their asks are answered by script.
#pragma once
#include "engine/Behaviour.h"
#include "engine/Object.h"

class StoreOverlay : public engine::Behaviour {
 public:
  engine::Ref<engine::Object> overlayTemplate;
  TV_BEHAVIOUR(StoreOverlay, engine::Behaviour, overlayTemplate)

  void Update() override;
  static void OnClickBuy();
  static void OnClickCancel();
  // The overlay's Cancel while it is shown, else null.
  engine::Object* CancelButton() const;

 private:
  engine::Ref<engine::Object> overlay_;
};
