// The drink plates of the test kitchen ("DrinkPlates"): their dish and tap
// area at the start, a food stored, served by a tap and by auto-serve, and
// that topping trays and plate searches never reach them.
#include <string>

#include <gtest/gtest.h>

#include "FamiliesFixture.h"
#include "data/ItemType.h"
#include "stations/DispenserPlate.h"

namespace stationtest {
namespace {

using kitchentest::kBread;
using kitchentest::kCoffeeStation;
using kitchentest::kJamToast;

class DrinkPlateTest : public FamiliesTest {
 protected:
  // The upgrade is part of the setup because the plates take their level from the recorded coffee
  // station when they are shown; the parent object brings up all drink plates together.
  void OpenPlates(int upgrade) {
    Open(KitchenSetup().Machine(kCoffeeStation, upgrade));
    Show("DrinkPlates");
  }
  DispenserPlate* Drink(const std::string& name) { return Get<DispenserPlate>("DrinkPlates/" + name); }
  engine::BoxCollider2D* Area(const std::string& name) { return Get<engine::BoxCollider2D>("DrinkPlates/" + name); }
  // Returns 0 for an empty plate, so tests can compare it with a food id without checking for null
  // first.
  int FoodOnDrink(const std::string& name) {
    DispenserPlate* p = Drink(name);
    return p->activeFood ? p->activeFood->FoodId() : 0;
  }
};

// The soda plate's tap area follows its food: off at the start, on once bread is stored, still on
// after an unwanted tap, and off again when the bread is served. The cocktail plate's area starts
// on.
TEST_F(DrinkPlateTest, DishByTheRecordedStationLevelAndTapAreasByMember) {
  OpenPlates(2);
  EXPECT_EQ(Get<CocktailPlateController>("DrinkPlates/Cocktail")->plateLevel, 2);
  EXPECT_EQ(Get<engine::SpriteRenderer>("DrinkPlates/Cocktail")->sprite, "GlassLv2");
  EXPECT_TRUE(Area("Cocktail")->enabled()) << "the cocktail plate leaves its tap area alone";
  EXPECT_FALSE(Area("Soda")->enabled());
  EXPECT_FALSE(Get<engine::SpriteRenderer>("DrinkPlates/Soda")->enabled()) << "a soda plate shows no dish";

  ASSERT_TRUE(Drink("Soda")->StoreCookedFood(kBread));
  EXPECT_FALSE(Drink("Soda")->StoreCookedFood(kBread));
  EXPECT_TRUE(Area("Soda")->enabled());
  Want({kJamToast});
  ASSERT_TRUE(Tap("DrinkPlates/Soda"));
  EXPECT_EQ(FoodOnDrink("Soda"), kBread) << "unwanted: it bounces and stays";
  Want({kBread});
  ASSERT_TRUE(Tap("DrinkPlates/Soda"));
  EXPECT_EQ(FoodOnDrink("Soda"), 0);
  EXPECT_FALSE(Area("Soda")->enabled());
  EXPECT_EQ(Sounds("food_serve"), 1);

  Open();
  // The id is replaced before the plates are shown, since the level is looked up then. Without a
  // recorded entry the plate falls back to the level 1 glass.
  Get<CocktailPlateController>("DrinkPlates/Cocktail")->id = 999;  // a kind the record has no entry for
  Show("DrinkPlates");
  EXPECT_EQ(Get<engine::SpriteRenderer>("DrinkPlates/Cocktail")->sprite, "GlassLv1");
}

TEST_F(DrinkPlateTest, AutoServeEmptiesAWantedDrinkInTheSameFrameEvenAfterTheLevelsEnd) {
  OpenPlates(1);
  ASSERT_TRUE(Drink("Cocktail")->StoreCookedFood(kBread));
  EndLevel();
  Want({kBread});
  // Marked after the level's end and before the booster is armed, so the single food_serve counted
  // below belongs to the auto-serve.
  MarkSounds();
  Arm(ItemType::AutoServe);
  h.Step();
  EXPECT_EQ(FoodOnDrink("Cocktail"), 0);
  EXPECT_EQ(Sparkles(), 1);
  EXPECT_EQ(Sounds("food_serve"), 1);
  h.Advance(2.1);
  EXPECT_EQ(Sparkles(), 0);
}

TEST_F(DrinkPlateTest, ToppingTraysAndPlateSearchesNeverReachADrinkPlate) {
  OpenPlates(1);
  ASSERT_TRUE(Drink("Cocktail")->StoreCookedFood(kBread));
  // The tap lands on the tray, but the bread must stay plain. The direct AddIngredient call that
  // follows turns the same bread into jam toast, which proves that the two would have merged had
  // the tray reached the plate.
  ASSERT_TRUE(Tap("JamTray"));
  EXPECT_EQ(FoodOnDrink("Cocktail"), kBread);
  ASSERT_TRUE(Drink("Cocktail")->AddIngredient(kitchentest::kJam)) << "it merges when asked directly";
  EXPECT_EQ(FoodOnDrink("Cocktail"), kJamToast);
  // Plate searches look for ServePlateController, so a drink plate stays out of them as long as no
  // object found this way also carries a DispenserPlate.
  for (ServePlateController* plate : engine::Object::FindObjectsOfType<ServePlateController>())
    EXPECT_EQ(plate->gameObject()->GetComponent<DispenserPlate>(), nullptr) << plate->gameObject()->Path();
}

TEST_F(DrinkPlateTest, OrangePlateStartsWithItsTapAreaOffAndTheScenesDish) {
  Open();
  engine::Object* o = engine::Object::Create("Orange");
  // Inactive while it is put together, so the plate starts with its dish and sprites already
  // assigned. The level sprites are supplied on purpose: the dish must still show OrangeDish after
  // the start.
  o->SetActive(false);
  auto* area = o->AddComponent<engine::BoxCollider2D>();
  auto* dish = o->AddComponent<engine::SpriteRenderer>();
  dish->sprite = "OrangeDish";
  auto* plate = o->AddComponent<OrangePlate>();
  plate->dish = dish;
  plate->dishSprites = {"PlateLv1", "PlateLv2"};
  o->SetActive(true);
  h.Step();
  EXPECT_FALSE(area->enabled());
  EXPECT_EQ(dish->sprite, "OrangeDish");
}

}  // namespace
}  // namespace stationtest
