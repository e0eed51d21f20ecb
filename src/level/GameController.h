// The level controller as the kitchen sees it: whether the level plays, and
// the scoreboard of thrown and burned food. The level loop comes with the
// level's own set-up; until then a level plays from its first frame.
#pragma once
#include <vector>

#include "engine/Behaviour.h"

class GameController : public engine::Behaviour {
 public:
  TV_BEHAVIOUR(GameController, engine::Behaviour)

  bool isPlaying = false;
  std::vector<int> throwFoods;
  std::vector<int> burnedFoods;

  void Start() override { isPlaying = true; }

  void OnPlayerThrowFood(int foodId) { throwFoods.push_back(foodId); }
  void OnFoodBurned(int foodId) { burnedFoods.push_back(foodId); }
};
