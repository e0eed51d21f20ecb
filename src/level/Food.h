// A food on a plate or a station: its id is the sum of its ingredient ids.
#pragma once
#include <vector>

#include "engine/Behaviour.h"

struct FoodBaseAsset {
  int foodId = 0;
  std::vector<int> ingredientIds;
  TV_FIELDS(FoodBaseAsset, foodId, ingredientIds)
};

class Food : public engine::Behaviour {
 public:
  TV_BEHAVIOUR(Food, engine::Behaviour, foodBase, clickTimeStamp)

  FoodBaseAsset foodBase;
  float clickTimeStamp = 0;

  int FoodId() const { return foodBase.foodId; }
  const std::vector<int>& IngredientIds() const { return foodBase.ingredientIds; }

  virtual Food* MergeFood(int id) = 0;
  virtual bool OnClick() = 0;
};
