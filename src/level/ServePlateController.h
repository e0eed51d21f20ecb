// A serving plate between the stations and the customers. It holds at most
// one food, takes taps only while it does, merges toppings onto it, and on a
// tap lets the food decide: served, thrown away or bounced. While the
// auto-serve booster is armed it serves by itself as soon as a customer
// wants its food.
#pragma once
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/input/Collider2D.h"
#include "engine/input/Selectable.h"
#include "engine/view/SpriteRenderer.h"
#include "level/Food.h"

class ServePlateController : public engine::Selectable {
 public:
  static constexpr int kAutoServe = 130000;
  static constexpr float kEffectSeconds = 2;

  int id = 100;
  engine::Ref<Food> activeFood;
  engine::Ref<engine::SpriteRenderer> dish;
  std::vector<std::string> dishSprites;
  std::string addIngredientSfx;
  std::string foodServeSfx;
  engine::Ref<engine::Object> autoServeEffect;
  engine::Ref<engine::BoxCollider2D> boxCollider2D;
  engine::Vec3 originPosition;
  TV_BEHAVIOUR(ServePlateController, engine::Selectable, id, activeFood, dish, dishSprites, addIngredientSfx,
               foodServeSfx, autoServeEffect, boxCollider2D, originPosition)

  void Start() override;
  void OnSelect(const engine::Finger& finger) override;

  // The auto-serve step.
  void Update() override;
  // A new food of id on an empty plate. Refused on a full plate, and for an
  // id that has no food (the plate then stays empty and takes no taps).
  virtual bool StoreCookedFood(int id);
  // A tap for callers other than the player.
  virtual void ServeFood();
  // Draws the eye to the plate.
  virtual void Pulse();
  // Merges ingredient id onto the food; false on an empty plate or when the
  // combination is no dish.
  bool AddIngredient(int id);

 private:
  void SetTappable(bool on);
  // The food's own tap rules; the plate empties when it leaves.
  void TapFood();
  void Emptied();
};
