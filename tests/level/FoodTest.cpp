// Food on the test kitchen's plates: what toppings merge into, what a tap
// does with it (serve, bounce, toss into the right bin), and the pool.
#include <algorithm>

#include <gtest/gtest.h>

#include "KitchenFixture.h"
#include "engine/anim/Animator.h"
#include "level/Food.h"

namespace kitchentest {
namespace {

TEST_F(KitchenTest, ToppingsMergeOnlyIntoDishesTheTemplatesList) {
  Open();
  struct Case {
    int base;
    const char* topping;
    int result;  // the food on the plate afterwards
  };
  const Case cases[] = {
      {kBread, "JamTray", kJamToast},    {kJamToast, "ButterTray", kJamButterToast},
      {kBread, "ButterTray", kBread},     // 1110 is no dish of this kitchen
      {kJamToast, "JamTray", kJamToast},  // 1110 again, by another road
      {kCoffee, "JamTray", kCoffee},      // coffee takes nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.base << " + " << c.topping);
    Put(1, c.base);
    Plate(2)->gameObject()->SetActive(false);
    ASSERT_TRUE(Tap(c.topping));
    EXPECT_EQ(FoodOn(1), c.result);
    // The merged food sits on the plate; the old one went back to the pool.
    Food* food = Plate(1)->activeFood.get();
    EXPECT_EQ(food->gameObject()->parent(), Plate(1)->gameObject());
    EXPECT_TRUE(food->gameObject()->activeSelf());
    Plate(1)->activeFood->DisposeFood();
    Plate(1)->activeFood.reset();
    Plate(2)->gameObject()->SetActive(true);
  }
}

// The merge rule reads the first template of the summed id only, and tests
// each ingredient for occurrence, not for how often it occurs.
TEST(FoodMergeRule, OnlyTheFirstTemplateOfTheSumCounts) {
  engine::testing::Harness h;
  auto* factory = engine::Object::Create("FoodFactory")->AddComponent<FoodFactory>();
  auto addTemplate = [&](int id, std::vector<int> ingredients) {
    auto* food = engine::Object::Create("Food" + std::to_string(id))->AddComponent<ComonFood>();
    food->foodBase = {id, std::move(ingredients)};
    factory->foodTemplates.emplace_back(food);
  };
  addTemplate(300, {100, 150});
  addTemplate(300, {100, 200});
  addTemplate(250, {100, 150});
  struct Case {
    std::vector<int> ids;
    int merged;
  };
  const Case cases[] = {
      {{100, 200}, -1},  // the later template of 300 would fit; the first does not
      {{100, 150}, 250},
      {{100, 100, 100}, 300},  // 100 occurs in the first template of 300
      {{100, 50}, -1},         // no template of 150
  };
  for (const Case& c : cases) EXPECT_EQ(factory->GetMergeFoodId(c.ids), c.merged) << ::testing::PrintToString(c.ids);
}

TEST_F(KitchenTest, TapsServeBounceOrTossByTheTimeBetweenThem) {
  Open();
  struct Case {
    const char* name;
    bool wanted;
    float gap;  // game seconds between the two taps
    bool isToss;
    bool leaves;  // the second tap takes the food off the plate
    bool thrown;  // into a bin
  };
  const Case cases[] = {
      {"a wanted dish goes on the first tap", true, 0, false, true, false},
      {"a quick second tap tosses", false, 0.3f, false, true, true},
      {"a slow second tap bounces again", false, 0.6f, false, false, false},
      {"a food that is never tossed stays", false, 0.1f, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Level()->throwFoods.clear();
    Level()->servedFoods.clear();
    Want(c.wanted ? std::vector<int>{kBread} : std::vector<int>{});
    Put(1, kBread);
    auto* food = static_cast<ComonFood*>(Plate(1)->activeFood.get());
    food->isToss = c.isToss;
    auto* animator = food->gameObject()->GetComponent<engine::Animator>();
    animator->ClearCalls();

    ASSERT_TRUE(Tap("Plate1"));
    if (c.wanted) {
      EXPECT_EQ(FoodOn(1), 0);
      EXPECT_EQ(ServedFoods(), std::vector<int>{kBread});
      EXPECT_FALSE(Plate(1)->boxCollider2D->enabled());
      continue;
    }
    EXPECT_EQ(FoodOn(1), kBread);
    EXPECT_EQ(animator->calls(), std::vector<std::string>{"Play(FoodAppear)"});
    h.Advance(c.gap);
    ASSERT_TRUE(Tap("Plate1"));
    EXPECT_EQ(FoodOn(1) == 0, c.leaves);
    EXPECT_EQ(Level()->throwFoods, c.thrown ? std::vector<int>{kBread} : std::vector<int>{});
    if (Plate(1)->activeFood) {
      Plate(1)->activeFood->DisposeFood();
      Plate(1)->activeFood.reset();
      Plate(1)->boxCollider2D->SetEnabled(false);
    }
  }
}

TEST_F(KitchenTest, ApplePieFoodGoesIntoTheApplePieBinWhoseLidFlips) {
  Open();
  Put(1, kBread);
  static_cast<ComonFood*>(Plate(1)->activeFood.get())->isApplePie = true;
  engine::Object* open = Find("ApplePieBin")->Find("Open");
  EXPECT_FALSE(open->activeSelf());
  ASSERT_TRUE(Tap("Plate1"));
  ASSERT_TRUE(Tap("Plate1"));
  EXPECT_EQ(FoodOn(1), 0);
  EXPECT_EQ(Level()->throwFoods, std::vector<int>{kBread});
  EXPECT_TRUE(open->activeSelf());
  EXPECT_FALSE(open->parent()->Find("Close")->activeSelf());
  const auto& ordinaryBin = Get<engine::SkeletonAnimation>("TrashBin")->calls();
  EXPECT_EQ(std::count(ordinaryBin.begin(), ordinaryBin.end(), "SetAnimation(0,on,false)"), 0);
  h.Advance(0.35);
  EXPECT_FALSE(open->activeSelf());
  EXPECT_TRUE(open->parent()->Find("Close")->activeSelf());
}

TEST_F(KitchenTest, PooledFoodComesBackUnderItsNewPlateAtRestWithNoPreviousTap) {
  Open();
  Put(1, kBread);
  Food* first = Plate(1)->activeFood.get();
  first->gameObject()->SetLocalScale({2, 2, 2});
  first->gameObject()->SetLocalPosition({0.5f, 0.5f, 0});
  ASSERT_TRUE(Tap("Plate1"));
  ASSERT_TRUE(Tap("Plate1"));  // tossed: its last tap is now
  ASSERT_EQ(FoodOn(1), 0);
  EXPECT_FALSE(first->gameObject()->activeSelf());

  Put(2, kBread);
  Food* again = Plate(2)->activeFood.get();
  EXPECT_EQ(again, first);
  EXPECT_EQ(again->gameObject()->parent(), Plate(2)->gameObject());
  EXPECT_EQ(again->gameObject()->localPosition(), engine::Vec3(0, 0, 0));
  EXPECT_EQ(again->gameObject()->localScale(), engine::Vec3(1, 1, 1));
  EXPECT_TRUE(again->gameObject()->activeSelf());
  // One tap right after the reuse only bounces it.
  ASSERT_TRUE(Tap("Plate2"));
  EXPECT_EQ(FoodOn(2), kBread);
  EXPECT_EQ(Level()->throwFoods, std::vector<int>{kBread});
}

TEST_F(KitchenTest, AHiddenFoodRestsAtIdle) {
  Open();
  Put(1, kBread);
  Food* food = Plate(1)->activeFood.get();
  auto* animator = food->gameObject()->GetComponent<engine::Animator>();
  h.Step();
  animator->ClearCalls();
  food->DisposeFood();
  EXPECT_EQ(animator->calls(), std::vector<std::string>{"Play(Idle)"});
}

TEST_F(KitchenTest, ATappedCoffeeLeavesItsPlateForThePool) {
  Open();
  Put(1, kCoffee);
  Food* coffee = Plate(1)->activeFood.get();
  ASSERT_TRUE(Tap("Plate1"));
  EXPECT_EQ(FoodOn(1), 0);
  EXPECT_FALSE(coffee->gameObject()->activeSelf());
  EXPECT_TRUE(Level()->throwFoods.empty());
  Put(2, kCoffee);
  EXPECT_EQ(Plate(2)->activeFood.get(), coffee);
}

}  // namespace
}  // namespace kitchentest

namespace kitchentest {
namespace {

TEST(FoodFactoryInstance, ALaterFactoryRemovesItselfAndTheFirstStays) {
  engine::testing::Harness h;
  auto* first = engine::Object::Create("First")->AddComponent<FoodFactory>();
  engine::Object::Create("Second")->AddComponent<FoodFactory>();
  h.Step();
  EXPECT_EQ(FoodFactory::Instance(), first);
  EXPECT_EQ(engine::Object::FindByPath("Second"), nullptr);
  engine::Object::Destroy(first->gameObject());
  h.Step();
  EXPECT_EQ(FoodFactory::Instance(), nullptr);
}

}  // namespace
}  // namespace kitchentest
