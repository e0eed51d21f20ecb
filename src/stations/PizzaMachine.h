// The pizza station of an event restaurant: a holder starts it on one of the
// pizza kinds it can cook (the kind also picks its skin), it bakes on the
// event restaurant's unscaled work time, holds the pizza for the tier's time
// and serves it straight to a waiting customer, without a plate. It keeps its
// scene kind from one pizza to the next.
#pragma once
#include <vector>

#include "stations/HoldBurnMachine.h"

class PizzaMachine : public HoldBurnMachine {
 public:
  engine::Ref<engine::Object> foodPos;
  std::vector<int> cookableFoodIds;
  int activeFoodId = 0;
  TV_BEHAVIOUR(PizzaMachine, Machine, clockPos, foodPos, clockTemplate, instantCookEffect, antiOverCookEffect,
               autoServeEffect, activeClock, cookableFoodIds, activeFoodId, originScale)
  TV_STATION_TRAITS(t.reads = Reads::Event; t.area = TapArea::None; t.skin = Skin::StationLevel)

  // Starts only on a kind of its list; its last place there picks the skin.
  bool FillIngredent() override;

 protected:
  // To the waiting customer who ordered it, when there is one.
  bool Deliver() override;
  // Auto-serve is tried once, as the pizza is done.
  void OnCompleted() override;
  int TossedFoodId() const override { return activeFoodId; }
};
