// The level's customer router: which dishes waiting customers want, and
// where a served dish goes. Until the customers themselves are built it keeps
// the waiting orders as a plain list of food ids. One per level scene: a
// later copy removes its own object.
#pragma once
#include <vector>

#include "engine/Behaviour.h"

class Food;

class CustomerFactory : public engine::Behaviour {
 public:
  TV_BEHAVIOUR(CustomerFactory, engine::Behaviour)

  static CustomerFactory* instance;
  static CustomerFactory* Instance() { return instance; }

  // Food ids of the dishes waiting customers still want, one entry a dish.
  std::vector<int> waitingOrders;
  // Food ids of the dishes served, in order.
  std::vector<int> servedFoods;

  void Awake() override;
  void OnDestroy() override;
  ~CustomerFactory() override;

  // True when a waiting customer wants that dish.
  bool CheckFood(int foodId) const;
  // Routes a served dish; the caller disposes of the food itself.
  void ServeFood(Food* food);
};
