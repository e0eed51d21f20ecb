// An order icon on a customer's board: the dish it stands for, pooled by
// ProductFactory.
#pragma once
#include <string>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "level/Food.h"

class Product : public engine::Behaviour {
 public:
  FoodBaseAsset foodBase;
  engine::Vec3 originScale{1, 1, 1};
  TV_BEHAVIOUR(Product, engine::Behaviour, foodBase, originScale)

  int FoodId() const { return foodBase.foodId; }
  int Type() const { return static_cast<int>(foodBase.ingredientIds.size()); }

  // Every ingredient of the dish is unlocked at the current level.
  bool IsProductUnlock(bool isEvent) const;
  // A new copy of this template at a world position under parent, unrotated.
  Product* Spawn(engine::Vec3 initPos, engine::SceneNode parent);
  // Sets up a pooled icon again.
  void Init(engine::Vec3 initPos, engine::SceneNode parent);
  // Back to the factory's pool, hidden and detached.
  void Dispose();
  // Re-parents and glides to the new parent at 5 units a second.
  void SetParent(engine::SceneNode parent);
  void PlayAppear();
};
