// A raw-food tray that feeds a row of stations of one kind, skipping the
// ones its row marked unusable. It sets itself up like any ingredient tray
// (picture by ingredient level; locked, its first child hidden and every tap
// ignored), pulses and sounds on a tap, and offers the food to its stations
// in order until one takes it.
#pragma once
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/view/SpriteRenderer.h"
#include "level/IngredientHolder.h"
#include "level/TapPulse.h"

template <class Station>
class StationTray : public engine::Behaviour {
 public:
  int id = 0;
  std::vector<std::string> sprites;
  std::vector<engine::Ref<Station>> machines;
  std::string clickAudio;
  bool isEvent = false;
  engine::Vec3 originScale;
  bool isIngredientUnlocked = false;
  engine::Ref<engine::SpriteRenderer> spriteRenderer;

  void Start() override {
    engine::Vec3 restPosition;
    isIngredientUnlocked =
        IngredientHolder::SetUpTray(gameObject(), id, false, sprites, originScale, restPosition, spriteRenderer);
  }

  // The tap; the tutorials call it too.
  void AddIngredient() {
    if (!isIngredientUnlocked) return;
    levelfx::TapPulse(gameObject(), originScale, levelfx::TweenKey("Holder", 100, true));
    levelfx::PlaySfx(clickAudio);
    for (const auto& station : machines)
      if (station && station->isUnlock && Offer(*station)) return;
  }
  void OnSelect() { AddIngredient(); }
  void OnSelectUp() {}

 protected:
  // True when the station took the food.
  virtual bool Offer(Station& station) = 0;
};
