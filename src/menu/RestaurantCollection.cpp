#include "menu/RestaurantCollection.h"

#include "menu/CallRecord.h"

TV_REGISTER_BEHAVIOUR(RestaurantCollection);

engine::Object* RestaurantCollection::GetRestaurantById(int id) const {
  for (size_t i = 0; i < restaurantIds.size() && i < restaurantBtns.size(); ++i)
    if (restaurantIds[i] == id) return restaurantBtns[i].get();
  return nullptr;
}

void RestaurantCollection::InitiateResBtns() { callrecord::Note("RestaurantCollection.InitiateResBtns"); }
