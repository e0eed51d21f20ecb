#include "level/CustomerFactory.h"

#include <algorithm>

#include "engine/Object.h"
#include "level/Food.h"

TV_REGISTER_BEHAVIOUR(CustomerFactory);

CustomerFactory* CustomerFactory::instance = nullptr;

void CustomerFactory::Awake() {
  if (instance && instance != this) {
    engine::Object::Destroy(gameObject());
    return;
  }
  instance = this;
}

// A run that ends removes objects without their OnDestroy.
CustomerFactory::~CustomerFactory() {
  if (instance == this) instance = nullptr;
}

void CustomerFactory::OnDestroy() {
  if (instance == this) instance = nullptr;
}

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
