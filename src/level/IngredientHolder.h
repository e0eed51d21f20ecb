// A raw-ingredient tray: a tap starts the first of its stations that is in
// play and accepts. A tray whose ingredient is locked at this level hides its
// picture and ignores taps for the whole level.
#pragma once
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/view/SpriteRenderer.h"
#include "level/Machine.h"

class IngredientHolder : public engine::Behaviour {
 public:
  int id = 0;
  std::vector<std::string> sprites;
  std::vector<engine::Ref<Machine>> machines;
  std::string clickAudio;
  bool isEvent = false;  // an event restaurant's tray: unlock and level come from the event store
  engine::Vec3 originScale;
  bool isIngredientUnlocked = false;
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  engine::Vec3 originPosition;
  TV_BEHAVIOUR(IngredientHolder, engine::Behaviour, id, sprites, machines, clickAudio, isEvent, originScale,
               isIngredientUnlocked, spriteRenderer, originPosition)

  void Start() override;
  // The tap.
  void AddIngredient();
  // The hint pulse that toppings use to point at the base food's tray.
  virtual void Pulse();

  // The first frame that holders and toppings share: rest scale and
  // position, the unlock, the picture by ingredient level (a locked tray
  // hides its first child instead). Returns the unlock.
  static bool SetUpTray(engine::Object* tray, int ingredientId, bool isEvent, const std::vector<std::string>& sprites,
                        engine::Vec3& originScale, engine::Vec3& originPosition,
                        engine::Ref<engine::SpriteRenderer>& spriteRenderer);
};
