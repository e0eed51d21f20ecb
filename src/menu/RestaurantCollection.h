// One zone's restaurant buttons on the globe, with the key banner that sits on
// the next restaurant to unlock. The buttons' colouring is not built yet.
#pragma once
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/ui/Graphic.h"

class RestaurantCollection : public engine::Behaviour {
 public:
  // Parallel lists: a button and the restaurant number it opens.
  std::vector<engine::Ref<engine::Object>> restaurantBtns;
  std::vector<int> restaurantIds;
  engine::Ref<engine::Object> keyBanner;  // its parent is what moves and shows
  engine::Ref<engine::Text> keyText;
  TV_BEHAVIOUR(RestaurantCollection, engine::Behaviour, restaurantBtns, restaurantIds, keyBanner, keyText)

  // The button of restaurant `id`, or null.
  engine::Object* GetRestaurantById(int id) const;
  // The number of the last button; 0 without buttons.
  int LastId() const { return restaurantIds.empty() ? 0 : restaurantIds.back(); }
  void InitiateResBtns();
};
