// The in-level button of the ice-cream booster: a customer whose patience
// first drops below half asks it, and when the player owns one it flies to
// the customer and refills the patience. The button shows only while the
// booster is unlocked; its count sits on a badge (the label's parent).
#pragma once
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/ui/Graphic.h"

class CustomerController;

class IceCreamItem : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> itemQuantity;
  engine::Ref<engine::Object> iceCreamProp;
  // The button of a tutorial level, which never spends the item.
  bool isTut = false;
  TV_BEHAVIOUR(IceCreamItem, engine::Behaviour, itemQuantity, iceCreamProp, isTut)

  static constexpr int kIceCream = 102000;
  // Real time from the spend to the customer's refill.
  static constexpr float kRefillDelay = 0.25f;

  void Start() override;
  // True when an ice cream was spent on the customer.
  bool CanUseIceCreamToCustomer(CustomerController* customer);
  void DoIceCreamEffect(CustomerController* customer);

 private:
  void ShowCount(bool shown);
};
