// Wave pools and orders for hand-computed tables, and which dishes a
// kitchen's order icons offer at a level.
#include <algorithm>
#include <map>

#include <gtest/gtest.h>

#include "KitchenFixture.h"
#include "engine/Log.h"
#include "level/OrderFactory.h"
#include "level/ProductFactory.h"

namespace kitchentest {
namespace {

// The tests build waves from strings in which underscores part the customers and each digit is a
// dish type. They check the pool of dishes, the flags of the pool entries already taken, and the
// orders drawn from that pool. The plain tests pass their own function from type to dishes, with a
// chapter and level; the last one opens a kitchen and uses its product factory. A harness must
// exist before a factory is built, because it seeds the random draw, and mixed orders are compared
// sorted.
std::vector<int> Sorted(std::vector<int> v) {
  std::sort(v.begin(), v.end());
  return v;
}

// Every dish ordered, in any order.
std::vector<int> AllOrdered(const OrderFactory& f) {
  std::vector<int> all;
  for (const auto& order : f.orders) all.insert(all.end(), order.begin(), order.end());
  return Sorted(all);
}

// A dish gets its percentage of its type's pieces, cut to a whole number: 70 percent of three is
// 2.1, so 300 enters twice and the last dish, 500, takes the one left. With no list, seven pieces
// among three dishes give 2, 2 and 3.
TEST(OrderFactory, PoolsFollowTheSharesWithTruncationAndTheLastDishTakesTheRest) {
  engine::testing::Harness h;  // the seeded random source
  const std::map<int, std::vector<int>> dishes{{1, {100, 200}}, {2, {300, 500}}, {3, {700, 800, 900}}};
  auto ofType = [&](int type) {
    auto it = dishes.find(type);
    return it == dishes.end() ? std::vector<int>{} : it->second;
  };
  struct Case {
    const char* name;
    const char* wave;
    const char* percents;
    std::vector<int> pool;  // in pool order
    size_t untaken;
  };
  const Case cases[] = {
      {"half and half", "1_1_1_1", "100_50", {100, 100, 200, 200}, 0},
      {"three unlisted thirds of seven", "3_3_3_3_3_3_3", "", {700, 700, 800, 800, 900, 900, 900}, 0},
      {"truncated shares, the rest to the last", "2_2_2", "300_70-500_30", {300, 300, 500}, 0},
      {"a listed last dish still takes the rest", "1_1_1", "200_10", {100, 100, 200}, 0},
      {"over a hundred percent leaves a surplus", "3_3_3_3_3", "700_80-800_40", {700, 700, 700, 700, 800, 800}, 1},
      {"pieces without a share are ignored", "1_1", "100-100_100-junk", {100, 100}, 0},
      {"types counted per digit", "12_2_13", "", {100, 200, 300, 500, 900}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OrderFactory f(c.wave, c.percents, false, 2, 1, ofType);
    EXPECT_EQ(f.dishs, c.pool);
    // A false flag is a pool entry no customer took. In the surplus case 80 and 40 percent of five
    // make four and two, six entries for five places, so one stays false.
    EXPECT_EQ(static_cast<size_t>(std::count(f.dishsState.begin(), f.dishsState.end(), false)), c.untaken);
    if (c.untaken == 0) {
      EXPECT_EQ(AllOrdered(f), Sorted(c.pool)) << "each pool entry ordered once";
    }
  }
}

// Each type has a single dish here, so the random draw cannot change the result and the orders can
// be compared exactly, customer by customer.
TEST(OrderFactory, OrdersKeepTheWaveDigitsInOrder) {
  engine::testing::Harness h;
  auto ofType = [](int type) {
    return type == 1 ? std::vector<int>{1000} : type == 2 ? std::vector<int>{1105} : std::vector<int>{1115};
  };
  OrderFactory f("12_2_13", "", false, 2, 1, ofType);
  EXPECT_EQ(f.orders, (std::vector<std::vector<int>>{{1000, 1105}, {1105}, {1000, 1115}}));
}

TEST(OrderFactory, TutorialWavesDropTheirLastCustomers) {
  engine::testing::Harness h;
  auto ofType = [](int) { return std::vector<int>{100}; };
  struct Case {
    bool isTut;
    int chapter, level;
    size_t customers, dishes;
  };
  // The last customer orders two dishes, so dropping one customer takes the pool from four dishes
  // to two. Chapter 1 level 13 drops two customers and leaves one dish.
  for (const Case& c :
       {Case{false, 1, 13, 3, 4}, Case{true, 1, 12, 2, 2}, Case{true, 1, 13, 1, 1}, Case{true, 2, 13, 2, 2}}) {
    SCOPED_TRACE(std::to_string(c.chapter) + "-" + std::to_string(c.level) + (c.isTut ? " tutorial" : ""));
    OrderFactory f("1_1_11", "", c.isTut, c.chapter, c.level, ofType);
    ASSERT_EQ(f.orders.size(), c.customers);
    EXPECT_EQ(f.orders[0], std::vector<int>{100});
    EXPECT_EQ(f.dishs.size(), c.dishes) << "the dropped customers' dishes are not pooled";
  }
}

TEST(OrderFactory, DefinitionFaultsAreLoggedAndNeverHang) {
  engine::testing::Harness h;
  auto onlyType1 = [](int type) { return type == 1 ? std::vector<int>{100} : std::vector<int>{}; };
  engine::Log::ClearLines();
  OrderFactory locked("1_12_2", "", false, 2, 1, onlyType1);
  // A type without dishes leaves its place out but keeps the customer: the second still gets 100,
  // and the third stays with an empty order.
  EXPECT_EQ(locked.orders, (std::vector<std::vector<int>>{{100}, {100}, {}}));
  EXPECT_TRUE(engine::Log::Contains("no unlocked dish of type 2"));

  // Customers who order more than a board shows keep their first three dishes, with one line for the wave.
  engine::Log::ClearLines();
  OrderFactory tooLong("1_1111_11111", "", false, 2, 1, onlyType1);
  EXPECT_EQ(tooLong.orders, (std::vector<std::vector<int>>{{100}, {100, 100, 100}, {100, 100, 100}}));
  // The wave has 1 + 4 + 5 = 10 digits; cut to three per customer, 1 + 3 + 3 = 7 reach the pool.
  EXPECT_EQ(tooLong.dishs.size(), 7u) << "the dishes left out are not pooled";
  const std::vector<std::string> lines = engine::Log::Lines();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("more than a board shows") != std::string::npos; }),
            1);
}

TEST_F(KitchenTest, OrderIconsOfferOnlyDishesWhoseIngredientsAreUnlocked) {
  struct Case {
    int level;
    std::vector<int> type1, type2, type3;
  };
  // Coffee unlocks at level 5, butter at 3.
  for (const Case& c :
       {Case{2, {kBread}, {kJamToast}, {}}, Case{5, {kBread, kCoffee}, {kJamToast}, {kJamButterToast}}}) {
    SCOPED_TRACE(c.level);
    Open(KitchenSetup().AtLevel(c.level));
    ProductFactory* products = ProductFactory::Instance();
    ASSERT_NE(products, nullptr);
    EXPECT_EQ(products->GetProductByType(1), c.type1);
    EXPECT_EQ(products->GetProductByType(2), c.type2);
    EXPECT_EQ(products->GetProductByType(3), c.type3);
    // At level 2 bread is the only dish of type 1, so the result is certain. At level 5 coffee
    // shares the type and the orders could mix.
    if (c.level == 2) {
      OrderFactory f("1_1_1", "1000_100", false);
      EXPECT_EQ(AllOrdered(f), (std::vector<int>{kBread, kBread, kBread})) << "a locked listed dish is never ordered";
    }
  }
}

}  // namespace
}  // namespace kitchentest
