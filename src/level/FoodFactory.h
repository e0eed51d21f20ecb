// The level's pool of food objects by food id, and the rule by which
// ingredients merge into dishes. One per level scene: a later copy removes
// its own object.
#pragma once
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "level/Food.h"

class FoodFactory : public engine::Behaviour {
 public:
  static FoodFactory* instance;
  static FoodFactory* Instance() { return instance; }

  std::vector<int> foodIds;
  std::vector<engine::Ref<Food>> foodTemplates;
  std::vector<engine::Ref<Food>> foodsPool;
  TV_BEHAVIOUR(FoodFactory, engine::Behaviour, foodIds, foodTemplates, foodsPool)

  // Claimed when the factory is created, so that stations and plates find it
  // whatever order the scene's first frame runs in.
  void Awake() override;
  void OnDestroy() override;
  ~FoodFactory() override;

  // A pooled food of that id, else a copy of its first template, under parent
  // at its origin with unit scale and no previous tap; null with no template.
  Food* SpawnFoodById(int id, engine::SceneNode parent);
  // Takes a food that its caller has hidden.
  void DisposeFood(Food* food);
  // The dish that these ingredients make, or -1: only the first template of
  // their sum counts, and it must list each of them.
  int GetMergeFoodId(const std::vector<int>& ids) const;
};
