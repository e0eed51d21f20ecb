// A food on a plate or a station: its id is the sum of its ingredient ids,
// and an ingredient added to it makes the food of the new sum. ComonFood is
// the ordinary food with the tap rules (serve, bounce, toss on a quick second
// tap); Coffee takes no ingredient and leaves its plate on any tap.
#pragma once
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"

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

  // A tap time so far back that the next tap can never count as a second one.
  static constexpr float kNoTap = -1000;
  // Taps closer than this throw an unwanted food away.
  static constexpr float kDoubleTapSeconds = 0.5f;

  int FoodId() const { return foodBase.foodId; }
  const std::vector<int>& IngredientIds() const { return foodBase.ingredientIds; }

  // A new copy of this template under parent, at its origin with unit scale.
  Food* Spawn(engine::SceneNode parent);
  // Hides the food and gives it back to the factory's pool.
  void DisposeFood();
  int GetFoodValue(bool isEvent) const;

  // The food that ingredient id makes of this one (which it replaces), or
  // null when the combination is no dish (this food is then unchanged).
  virtual Food* MergeFood(int id) = 0;
  // The plate holding it was tapped. True: the food has left the plate.
  virtual bool OnClick() = 0;
};

class ComonFood : public Food {
 public:
  bool isToss = false;      // never thrown away by taps
  bool isApplePie = false;  // thrown into the apple-pie bin
  TV_BEHAVIOUR(ComonFood, Food, isToss, isApplePie)

  Food* MergeFood(int id) override;
  bool OnClick() override;

 private:
  void Bounce();
};

class Coffee : public Food {
 public:
  TV_BEHAVIOUR(Coffee, Food)

  Food* MergeFood(int) override { return nullptr; }
  // Leaves the plate on any tap. It goes back to the pool, since the plate
  // forgets it and nothing else would.
  bool OnClick() override;
};
