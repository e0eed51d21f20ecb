#include "level/CustomerFactory.h"

#include <algorithm>

#include "engine/Object.h"
#include "level/Food.h"
#include "level/SceneSingleton.h"

TV_REGISTER_BEHAVIOUR(CustomerFactory);

CustomerFactory* CustomerFactory::instance = nullptr;

void CustomerFactory::Awake() { ClaimSceneInstance(instance, this); }

CustomerFactory::~CustomerFactory() { ReleaseSceneInstance(instance, this); }

void CustomerFactory::OnDestroy() { ReleaseSceneInstance(instance, this); }

bool CustomerFactory::CheckFood(int foodId) const {
  return std::find(waitingOrders.begin(), waitingOrders.end(), foodId) != waitingOrders.end();
}

void CustomerFactory::ServeFood(Food* food) {
  if (!food) return;
  auto it = std::find(waitingOrders.begin(), waitingOrders.end(), food->FoodId());
  if (it == waitingOrders.end()) return;
  waitingOrders.erase(it);
  servedFoods.push_back(food->FoodId());
}
