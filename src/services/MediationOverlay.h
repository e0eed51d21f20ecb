// What stands for an advertisement in the window: while the mediation shows
// one, a full-screen overlay with a countdown and, once it has run out, a
// close button that ends the advertisement. Headless runs and tests never
// show it: their advertisements end by script.
#pragma once
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/ui/Graphic.h"

class MediationOverlay : public engine::Behaviour {
 public:
  engine::Ref<engine::Object> overlayTemplate;
  TV_BEHAVIOUR(MediationOverlay, engine::Behaviour, overlayTemplate)

  void Update() override;
  // The close button: ends the advertisement on screen.
  static void OnClickClose();

 private:
  engine::Ref<engine::Object> overlay_;
};
