// The pizzeria's play scene (restaurant 3) and the pizza festival's (event
// restaurant 51), held on their first frame as the test kitchen is: the
// dough holder, three pizza plates, three oven slots, the topping trays;
// and the festival's three pizza stations, one per pizza kind, each started
// by its own holder.
#pragma once
#include <cmath>
#include <string>

#include "FamiliesFixture.h"
#include "data/EventDataController.h"
#include "stations/PizzaMachine.h"
#include "stations/PizzaStations.h"

namespace stationtest {

constexpr int kOven = 1700, kPizzaPlates = 1710;
constexpr int kBase = 17000, kCheese = 44, kPepperoni = 45, kMushroom = 46;
constexpr int kCheesePizza = 17044, kPepperoniPizza = 17089, kMushroomPizza = 17090, kFullPizza = 17135;
constexpr int kMargherita = 51100, kEventPepperoni = 51200, kVeggie = 51300;

class PizzaTest : public FamiliesTest {
 protected:
  PizzaTest() { engine::Object::Create("EventStore")->AddComponent<EventDataController>(); }

  // The scene held on its first frame, without the goal board that would
  // cover the counter for the level's first seconds.
  void Open(const KitchenSetup& setup) {
    FamiliesTest::Open(setup);
    if (engine::Object* board = Find("Canvas/GoalBoard")) board->SetActive(false);
  }

  // A level of the pizzeria with every topping open and the oven and plates
  // at the given upgrade levels (one slot or plate per level).
  static KitchenSetup Pizzeria(int slots = 3, int plates = 3, int level = 12) {
    KitchenSetup setup;
    setup.In("Restaurant17", 3).AtLevel(level);
    setup.machineLevels = {{kOven, slots}, {kPizzaPlates, plates}};
    return setup;
  }
  // A level of the festival (every pizza kind open from its level 8).
  static KitchenSetup Festival(int level = 8) {
    KitchenSetup setup;
    setup.In("Restaurant51", 51).AtLevel(level);
    setup.machineLevels.clear();
    setup.player = [level](DataController&) {
      EventDataController::Instance()->currentChapter = 51;
      LevelDataController& levels = *LevelDataController::Instance();
      const std::vector<int> condition = levels.currentLevel->conditionType;  // as the case set it
      levels.currentLevel = levels.GetEventLevelData(51, level);
      if (!condition.empty()) levels.currentLevel->conditionType = condition;
    };
    return setup;
  }

  PizzaPlateController* Plate(int n) const {
    return Get<PizzaPlateController>("Kitchen/PizzaPlates/PizzaPlate" + std::to_string(n));
  }
  PizzaMachineController* Slot(int n) const { return Get<PizzaMachineController>(SlotPath(n)); }
  static std::string SlotPath(int n) { return "Kitchen/Oven/Slot" + std::to_string(n); }
  PizzaMachine* Oven(const std::string& kind) const { return Get<PizzaMachine>("Kitchen/Ovens/" + kind + "Oven"); }

  bool TapPlate(int n) { return Tap("Kitchen/PizzaPlates/PizzaPlate" + std::to_string(n)); }
  bool TapSlot(int n) { return Tap(SlotPath(n)); }
  bool TapTopping(int id) {
    switch (id) {
      case kCheese:
        return Tap("Kitchen/CheeseTray");
      case kPepperoni:
        return Tap("Kitchen/PepperoniTray");
      case kMushroom:
        return Tap("Kitchen/MushroomTray");
    }
    return false;
  }
  // The pizza on a slot, 0 when none.
  int Baking(int slot) const {
    PizzaMachineController* s = Slot(slot);
    return s && s->activeFood ? s->activeFood->FoodId() : 0;
  }
  // The toppings of the pizza in a slot, in child order.
  std::vector<IngredientSpritePizzaController*> Toppings(int slot) const {
    std::vector<IngredientSpritePizzaController*> out;
    if (Slot(slot)->activeFood)
      for (const auto& child : Slot(slot)->activeFood->gameObject()->children())
        if (auto* t = child->GetComponent<IngredientSpritePizzaController>()) out.push_back(t);
    return out;
  }
  // A pizza with these toppings assembled on plate 1 and moved into the oven.
  void Bake(const std::vector<int>& toppings) {
    for (int frame = 0; frame < 120 && !Plate(1)->activeFood; ++frame) h.Step();
    ASSERT_TRUE(Plate(1)->activeFood);
    for (int id : toppings) ASSERT_TRUE(TapTopping(id));
    ASSERT_TRUE(TapPlate(1));
  }
  // The difficulty tier, keeping the pizzeria's restaurant current.
  void Tier(int tier) {
    SetTier(tier);
    DataController::Instance()->currentChapter = 3;
  }
  // Effect copies standing where a station is.
  int SparklesAt(const Machine* m) const {
    const engine::Vec3 at = m->gameObject()->position();
    int n = 0;
    engine::World::VisitAll(false, [&](engine::Object* o) {
      n += o->name() == "Sparkle" && std::abs(o->position().x - at.x) < 0.01f &&
           std::abs(o->position().y - at.y) < 0.01f;
    });
    return n;
  }
  std::string Anim(const Machine* m) const { return m->animationController->currentAnim; }
  std::string Skin(const Machine* m) const { return m->animationController->skeletonAnimation->skeleton().skinName(); }
  bool ClockShows(const StationFrame* m) const { return m->activeClock && m->activeClock->currentActiveClock >= 0; }
};

}  // namespace stationtest
