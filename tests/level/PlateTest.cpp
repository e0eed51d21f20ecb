// The test kitchen's plates: what they take, their pictures by level, the
// plate group, and serving by themselves under the auto-serve booster.
#include <gtest/gtest.h>

#include "KitchenFixture.h"
#include "engine/Log.h"

namespace kitchentest {
namespace {

TEST_F(KitchenTest, PlateTakesOneFoodAndOnlyOneThatHasATemplate) {
  Open();
  ServePlateController* plate = Plate(1);
  EXPECT_FALSE(plate->boxCollider2D->enabled());

  EXPECT_FALSE(plate->StoreCookedFood(4242));
  EXPECT_EQ(FoodOn(1), 0);
  EXPECT_FALSE(plate->boxCollider2D->enabled());
  EXPECT_TRUE(engine::Log::Contains("no food template for id 4242"));

  EXPECT_TRUE(plate->StoreCookedFood(kBread));
  EXPECT_TRUE(plate->boxCollider2D->enabled());
  EXPECT_FALSE(plate->StoreCookedFood(kCoffee));
  EXPECT_EQ(FoodOn(1), kBread);
  EXPECT_FALSE(Plate(2)->AddIngredient(kJam));  // an empty plate takes no topping
}

TEST_F(KitchenTest, TwoStationsFinishingTogetherFillTwoPlates) {
  Open();
  ASSERT_TRUE(Station("Toaster1")->FillIngredent());
  ASSERT_TRUE(Station("Toaster2")->FillIngredent());
  h.Advance(4.1);
  ASSERT_TRUE(Tap("Toaster1"));
  ASSERT_TRUE(Tap("Toaster2"));
  EXPECT_EQ(FoodOn(1), kBread);
  EXPECT_EQ(FoodOn(2), kBread);
  EXPECT_EQ(Station("Toaster2")->state, MachineStates::Standby);
}

TEST_F(KitchenTest, PlateGroupShowsAsManyPlatesAsTheCount) {
  Open(KitchenSetup().Machine(kPlates, 1));
  EXPECT_TRUE(Find("Plate1")->activeSelf());
  EXPECT_EQ(engine::Object::FindByPath("Plate2"), nullptr);
}

TEST_F(KitchenTest, PicturesByLevelStayInsideTheirLists) {
  Open(KitchenSetup().Machine(kPlates, 7).Ingredient(kBread, 2).Ingredient(kJam, 0));
  EXPECT_EQ(Plate(1)->dish->sprite, "PlateLv3");
  EXPECT_EQ(Find("BreadTray/Picture")->GetComponent<engine::SpriteRenderer>()->sprite, "BreadTrayLv2");
  EXPECT_EQ(Find("JamTray/Picture")->GetComponent<engine::SpriteRenderer>()->sprite, "JamTrayLv1");
}

TEST_F(KitchenTest, AutoServeEmptiesAPlateOnceACustomerWantsItsFood) {
  Open();
  LevelDataController::Instance()->AddItem(ServePlateController::kAutoServe);
  Put(1, kBread);
  Put(2, kJamToast);
  Customers()->waitingOrders = {kCoffee};
  h.Step();
  EXPECT_EQ(FoodOn(1), kBread);

  Customers()->waitingOrders = {kBread};
  h.Step();
  EXPECT_EQ(FoodOn(1), 0);
  EXPECT_EQ(FoodOn(2), kJamToast);  // nobody wants it
  EXPECT_EQ(Customers()->servedFoods, std::vector<int>{kBread});
  engine::Object* effect = engine::Object::FindByPath("Sparkle");
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->position(), Plate(1)->gameObject()->position());
  EXPECT_FLOAT_EQ(effect->localEulerAngles().z, 15);
  h.Advance(1.9);
  EXPECT_NE(engine::Object::FindByPath("Sparkle"), nullptr);
  h.Advance(0.2);
  EXPECT_EQ(engine::Object::FindByPath("Sparkle"), nullptr);
}

}  // namespace
}  // namespace kitchentest
