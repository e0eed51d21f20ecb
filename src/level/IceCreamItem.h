// The in-level button of the ice-cream booster: a customer whose patience
// first drops below half asks it, and when the player owns one it flies to
// the customer and refills the patience.
#pragma once
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/ui/Graphic.h"

class CustomerController;

class IceCreamItem : public engine::Behaviour {
 public:
  // The button of a tutorial level, which never spends the item.
  bool isTut = false;
  engine::Ref<engine::Object> iceCreamProp;
  engine::Ref<engine::Text> countLabel;
  TV_BEHAVIOUR(IceCreamItem, engine::Behaviour, isTut, iceCreamProp, countLabel)

  static constexpr int kIceCream = 102000;

  // True when an ice cream was spent on the customer.
  bool CanUseIceCreamToCustomer(CustomerController* customer);
};
