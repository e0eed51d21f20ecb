// One wave's orders: the pool of dishes drawn from the wave string and the
// food percentages, so that each dish takes its share among the unlocked
// dishes of its type, and one list of dish ids per customer.
#pragma once
#include <functional>
#include <string>
#include <vector>

class OrderFactory {
 public:
  // The unlocked dish ids of a type (number of ingredients), in template order.
  using DishesOfType = std::function<std::vector<int>(int type)>;

  std::vector<int> dishs;
  std::vector<bool> dishsState;
  std::vector<std::vector<int>> orders;

  // With the current level and the scene's ProductFactory.
  OrderFactory(const std::string& wave, const std::string& spawnPercent, bool isTut);
  // chapter and levelId pick the tutorial reduction.
  OrderFactory(const std::string& wave, const std::string& spawnPercent, bool isTut, int chapter, int levelId,
               const DishesOfType& dishesOfType);

  // Customers never order more dishes than a board has slots for: the
  // dishes past these are left out of the order.
  static constexpr size_t kMaxDishes = 3;

 private:
  int DrawDish(const std::vector<int>& candidates);
};
