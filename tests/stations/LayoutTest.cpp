// The layout objects of a restaurant scene: made in the test kitchen with
// their lists filled before they wake, as a scene file would fill them.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "StationsFixture.h"
#include "data/EventDataController.h"
#include "engine/Scene.h"
#include "stations/StationLayouts.h"

namespace stationtest {
namespace {

using kitchentest::kCoffeeStation;
using kitchentest::kPlates;
using kitchentest::kToaster;

// Checks which listed objects a layout component leaves active once it has woken. Make adds the
// layout to an inactive object, fills its lists and then activates it, so the result can be read
// as soon as Make returns. Shown turns a list into active flags in list order, and Node lets it
// take both plain objects and components. Open has to come before the plates or stations are
// fetched, since they belong to the scene it builds.
class LayoutTest : public StationsTest {
 protected:
  // A layout on an object that wakes when `fill` has set its lists.
  template <class T, class Fill>
  T* Make(Fill fill) {
    engine::Object* o = engine::Object::Create("Layout");
    // Switched off before the component is added: on an active object the layout could wake with
    // its lists still empty.
    o->SetActive(false);
    T* layout = o->AddComponent<T>();
    fill(*layout);
    o->SetActive(true);
    return layout;
  }
  // Plate1, Plate2 and a third copy of the plate template.
  std::vector<engine::Ref<ServePlateController>> ThreePlates() {
    // A spare beyond the count of two, so that showing two plates differs from showing the whole
    // list.
    engine::Object* third = engine::Object::Instantiate(engine::Templates::Get("TestKitchenPlate"), nullptr);
    return {Plate(1), Plate(2), third->GetComponent<ServePlateController>()};
  }
  std::vector<engine::Ref<engine::Object>> Signs(int n) {
    std::vector<engine::Ref<engine::Object>> signs;
    for (int i = 0; i < n; ++i) signs.emplace_back(engine::Object::Create("Sign" + std::to_string(i)));
    return signs;
  }
  template <class List>
  static std::vector<bool> Shown(const List& list) {
    std::vector<bool> shown;
    for (const auto& e : list) shown.push_back(Node(e)->activeSelf());
    return shown;
  }
  // For a list of objects this non-template overload wins over the template below, which goes
  // through a component's gameObject().
  static engine::Object* Node(const engine::Ref<engine::Object>& o) { return o.get(); }
  template <class T>
  static engine::Object* Node(const engine::Ref<T>& b) {
    return b->gameObject();
  }
};

TEST_F(LayoutTest, PlateLayoutsShowTheFirstCountPlatesOfAnUnlockedKind) {
  struct Case {
    int levelId;
    int unlockKind;
    std::vector<bool> shown;
  };
  // The plates' kind at upgrade level 2 counts two; coffee opens at level 5.
  for (const Case& c : {Case{5, kPlates, {true, true, false}}, Case{2, kCoffeeStation, {false, false, false}},
                        Case{5, kCoffeeStation, {true, true, false}}}) {
    SCOPED_TRACE(testing::Message() << "level " << c.levelId << ", unlock of " << c.unlockKind);
    Open(KitchenSetup().AtLevel(c.levelId));
    auto plates = ThreePlates();
    Make<CheesePlateController>([&](auto& l) { l.machineId = c.unlockKind, l.servePlates = plates; });
    EXPECT_EQ(Shown(plates), c.shown);
    // Brings back what the first layout hid; otherwise the second could do nothing and still match
    // the expected flags.
    for (auto& p : plates) p->gameObject()->SetActive(true);
    Make<PizzaCocktailController>([&](auto& l) { l.machineId = c.unlockKind, l.plates = plates; });
    EXPECT_EQ(Shown(plates), c.shown);
  }
}

TEST_F(LayoutTest, EventPlateLayoutReadsTheEventRestaurant) {
  engine::Object::Create("EventStore")->AddComponent<EventDataController>();
  Open();
  EventDataController::Instance()->currentChapter = 51;
  constexpr int kEventStation = 5130;  // unknown to restaurant 1
  auto plates = ThreePlates();
  // The other two plates keep their ids and end up hidden, being beyond the event station's count
  // of one.
  plates[0]->id = kEventStation;
  Make<CheesePlateController>([&](auto& l) { l.machineId = kEventStation, l.servePlates = plates, l.isEvent = true; });
  EXPECT_EQ(Shown(plates), (std::vector<bool>{true, false, false}));
}

TEST_F(LayoutTest, SodePlateLevelCountsItsOwnKindFromTheDataHubEvenInAnEventScene) {
  Open(KitchenSetup().Machine(kToaster, 3));
  auto plates = ThreePlates();
  // Three shown plates point to the toaster's level 3, since the plates' own kind counts two.
  Make<SodePlateLevel>([&](auto& l) { l.machineId = kToaster, l.plates = plates, l.isEvent = true; });
  EXPECT_EQ(Shown(plates), (std::vector<bool>{true, true, true}));
}

TEST_F(LayoutTest, StationLayoutsShowStationsInPlayAndLockSignsOnTheOthers) {
  Open(KitchenSetup().Machine(kToaster, 2).AtLevel(2));
  std::vector<engine::Ref<Machine>> toasters{Station("Toaster1"), Station("Toaster2")};
  std::vector<engine::Ref<Machine>> coffees{Station("CoffeeGroup/Coffee1"), Station("CoffeeGroup/Coffee2"),
                                            Station("CoffeeGroup/Coffee3")};

  auto locks = Signs(3);
  // Level 2 is below coffee's opening level 5, so the count is zero: each station is hidden and
  // each sign is shown.
  Make<CroissantMachineSpriteController>([&](auto& l) { l.croissantMachines = coffees, l.crepeLockSprites = locks; });
  EXPECT_EQ(Shown(coffees), (std::vector<bool>{false, false, false})) << "a locked kind shows none";
  EXPECT_EQ(Shown(locks), (std::vector<bool>{true, true, true}));

  auto backdrops = Signs(3);
  std::vector<engine::Ref<engine::SpriteRenderer>> sprites;
  for (auto& b : backdrops) sprites.emplace_back(b->AddComponent<engine::SpriteRenderer>());
  toasters.push_back(coffees[0]);
  // The croissant layout hid this station, so it must be active again for the false at index 2 to
  // prove anything.
  coffees[0]->gameObject()->SetActive(true);
  // With the toaster at level 2, the stations at index 0 and 1 stay, and the backdrop shown is the
  // one at index 2 - 1 = 1.
  Make<CrepeMachineSpriteController>([&](auto& l) { l.crepeMachines = toasters, l.crepeSprites = sprites; });
  EXPECT_EQ(Shown(toasters), (std::vector<bool>{true, true, false}));
  EXPECT_EQ(Shown(backdrops), (std::vector<bool>{false, true, false})) << "only the backdrop made for two";

  auto sausageLocks = Signs(3), steakLocks = Signs(3);
  // The crepe layout hid the third station; with the three active again, any hiding done by the
  // grill would show.
  for (auto& t : toasters) t->gameObject()->SetActive(true);
  // The sausage signs follow the count of two: index 0 and 1 lose theirs, index 2 keeps it.
  Make<GrillMachineController>(
      [&](auto& l) { l.sausageMachines = toasters, l.sausageLocks = sausageLocks, l.steakLocks = steakLocks; });
  EXPECT_EQ(Shown(toasters), (std::vector<bool>{true, true, true})) << "the grill leaves its stations alone";
  EXPECT_EQ(Shown(sausageLocks), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(Shown(steakLocks), (std::vector<bool>{true, true, true})) << "no steak stations: their signs untouched";
}

}  // namespace
}  // namespace stationtest
