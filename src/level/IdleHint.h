// What the level's idle hint hand points at: the next useful tap for a player
// who has stopped, in order of usefulness: serve a dish a customer waits for,
// take finished food off a station, finish an ordered dish with a topping,
// then start (or clear the burned) base of an ordered dish. The level
// controller keeps the lists and calls the search; the lists are filled once,
// a moment after the level starts.
#pragma once
#include <vector>

#include "engine/Object.h"

class IngredientHolder;
class InstructionController;
class Machine;
class ServePlateController;
class ToppingIngredient;

struct HintTarget {
  engine::Object* object = nullptr;  // null: nothing worth pointing at
  const char* animation = "click";
};

class IdleHint {
 public:
  using Plates = std::vector<engine::Ref<ServePlateController>>;
  using Toppings = std::vector<engine::Ref<ToppingIngredient>>;
  using Machines = std::vector<engine::Ref<Machine>>;
  using Holders = std::vector<engine::Ref<IngredientHolder>>;

  // Seconds without a touch before the hand shows.
  static constexpr double IdleSeconds = 8;
  // The target by the order above; none before level 1-2 has been won.
  static HintTarget Find(const Plates& plates, const Toppings& toppings, const Machines& machines,
                         const Holders& holders);
  // Finds a target and shows the hand on it; false when there is none.
  static bool CanEnableInstructionHand(InstructionController* hand, const Plates& plates, const Toppings& toppings,
                                       const Machines& machines, const Holders& holders);
  // The per-frame rule: in chapters 1 to 4 and outside tutorials, after
  // IdleSeconds of game time without a touch the hand looks for a target
  // (every frame until it finds one); a touch restarts the count and hides it.
  static void ShowHand(InstructionController* hand, float& instructionTime, bool isTut, const Plates& plates,
                       const Toppings& toppings, const Machines& machines, const Holders& holders);
};
