// The test kitchen's plates: what they take, their pictures by level, the
// plate group, and serving by themselves under the auto-serve booster.
#include <iterator>

#include <gtest/gtest.h>

#include "KitchenFixture.h"
#include "engine/Log.h"
#include "level/AlignPlatePosition.h"
#include "level/IngredientSpriteController.h"
#include "level/PlateLevelController.h"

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
  Want({kCoffee});
  h.Step();
  EXPECT_EQ(FoodOn(1), kBread);

  Want({kBread});
  h.Step();
  EXPECT_EQ(FoodOn(1), 0);
  EXPECT_EQ(FoodOn(2), kJamToast);  // nobody wants it
  EXPECT_EQ(ServedFoods(), std::vector<int>{kBread});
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

namespace kitchentest {
namespace {

// Layout helpers added to the kitchen take effect at their first frame.
TEST_F(KitchenTest, PlatesMoveToTheirPlacesByStationLevel) {
  const engine::Vec3 places[] = {{-2, 2, 0}, {-1, 2, 0}, {1, 2, 0}};
  struct Case {
    int level;
    engine::Vec3 plate1, plate2;  // where they end; the scene has them at (-1, 0.5) and (1, 0.5)
  };
  const Case cases[] = {
      {1, places[0], {1, 0.5f, 0}},
      {2, places[1], places[2]},
      {3, {-1, 0.5f, 0}, {1, 0.5f, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    Open(KitchenSetup().Machine(kToaster, c.level));
    auto* align = engine::Object::Create("Align")->AddComponent<AlignPlatePosition>();
    align->id = kToaster;
    align->positionList.assign(std::begin(places), std::end(places));
    align->servePlates = {Plate(1), Plate(2)};
    h.Step();
    EXPECT_EQ(Plate(1)->gameObject()->position(), c.plate1);
    EXPECT_EQ(Plate(2)->gameObject()->position(), c.plate2);
  }
}

TEST_F(KitchenTest, PlateGroupOfALockedKindHidesEveryPlate) {
  Open(KitchenSetup().AtLevel(2));
  auto* group = engine::Object::Create("CoffeePlates")->AddComponent<PlateLevelController>();
  group->machineId = kCoffeeStation;
  group->plates = {Plate(1), Plate(2)};
  h.Step();
  EXPECT_FALSE(Plate(1)->gameObject()->activeSelf());
  EXPECT_FALSE(Plate(2)->gameObject()->activeSelf());
}

TEST_F(KitchenTest, LevelPictureFollowsTheIngredientElseTheStationEachTimeItShows) {
  Open(KitchenSetup().Machine(kToaster, 3).Ingredient(kJam, 2));
  engine::Object* o = engine::Object::Create("Picture");
  auto* sprite = o->AddComponent<engine::SpriteRenderer>();
  o->SetActive(false);
  auto* picture = o->AddComponent<IngredientSpriteController>();
  picture->sprites = {"Lv1", "Lv2", "Lv3"};
  struct Case {
    int ingredientId, machineId;
    const char* shown;
  };
  const Case cases[] = {
      {kJam, kToaster, "Lv2"},
      {IngredientSpriteController::kNotSet, kToaster, "Lv3"},
      {IngredientSpriteController::kNotSet, IngredientSpriteController::kNotSet, "Lv3"},  // keeps its level
  };
  for (const Case& c : cases) {
    picture->ingredientId = c.ingredientId;
    picture->MachineId = c.machineId;
    o->SetActive(true);
    EXPECT_EQ(sprite->sprite, c.shown);
    o->SetActive(false);
  }
}

}  // namespace
}  // namespace kitchentest
