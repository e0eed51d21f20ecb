// The ice-cream booster in a play scene: the button the level canvas brings
// to every restaurant, a customer whose patience falls below half, the spend,
// the flight and the refill a quarter second of real time later.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "KitchenFixture.h"
#include "level/CustomerController.h"
#include "level/IceCreamItem.h"

namespace {

using kitchentest::KitchenSetup;
using kitchentest::kBread;

constexpr int kIceCream = IceCreamItem::kIceCream;

class IceCreamItemTest : public kitchentest::KitchenTest {
 protected:
  IceCreamItem* Button() const { return Get<IceCreamItem>("Canvas/IceCreamButton"); }
  int Stock() const { return DataController::Instance()->GetItemQuantity(kIceCream); }
  bool StepUntil(const std::function<bool()>& done, double maxSeconds) {
    const double end = engine::Time::unscaledTime() + maxSeconds;
    while (!done()) {
      if (engine::Time::unscaledTime() > end) return false;
      h.Step();
    }
    return true;
  }
  std::string Count() const { return Button()->itemQuantity->text; }
  bool BadgeShown() const { return Button()->itemQuantity->gameObject()->parent()->activeSelf(); }
};

KitchenSetup Level10(int stock, bool unlocked) {
  KitchenSetup setup = KitchenSetup().In("Restaurant1", 1).AtLevel(10);
  setup.player = [stock, unlocked](DataController& hub) {
    hub.SetLevelState(1, 9, unlocked ? 1 : 0);
    hub.AddItem(kIceCream, stock - hub.GetItemQuantity(kIceCream));
  };
  return setup;
}

TEST_F(IceCreamItemTest, ACustomerBelowHalfPatienceGetsOneAndIsFullAgainAQuarterSecondLater) {
  struct Case {
    const char* name;
    int stock;
    bool unlocked, tutorial;
    bool buttonShown, spends;
  };
  const Case cases[] = {
      {"three in stock", 3, true, false, true, true},
      {"a tutorial's button", 3, true, true, true, false},
      {"locked", 3, false, false, false, false},
      {"none left", 0, true, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(Level10(c.stock, c.unlocked));
    IceCreamItem* button = Button();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->gameObject()->activeSelf(), c.buttonShown);
    EXPECT_EQ(Count(), std::to_string(c.stock));
    button->isTut = c.tutorial;
    engine::Ref<CustomerController> customer = Want({kBread});
    ASSERT_TRUE(customer);
    const float full = customer->waitTime;
    ASSERT_TRUE(StepUntil([&] { return customer->remainTime < 0.5f * full; }, full));
    h.Step();
    if (!c.spends) {
      h.Advance(0.5);
      EXPECT_EQ(Stock(), c.stock);
      EXPECT_LT(customer->remainTime, 0.5f * full);
      continue;
    }
    EXPECT_EQ(Stock(), c.stock - 1);
    EXPECT_EQ(Count(), std::to_string(c.stock - 1));
    EXPECT_FALSE(BadgeShown()) << "the badge hides while the ice cream flies";
    EXPECT_LT(customer->remainTime, 0.5f * full);
    // Frozen: the refill still comes on real time.
    engine::Time::SetTimeScale(0);
    h.Advance(0.2);
    EXPECT_LT(customer->remainTime, 0.5f * full) << "not before a quarter second";
    h.Advance(0.1);
    EXPECT_FLOAT_EQ(customer->remainTime, full);
    EXPECT_TRUE(BadgeShown());
    EXPECT_EQ(Count(), std::to_string(c.stock - 1));
    engine::Time::SetTimeScale(1);
  }
}

TEST_F(IceCreamItemTest, ACustomerGoneBeforeTheRefillTakesNothingAndTheBadgeComesBack) {
  Open(Level10(3, true));
  engine::Ref<CustomerController> customer = Want({kBread});
  ASSERT_TRUE(customer);
  const float full = customer->waitTime;
  ASSERT_TRUE(StepUntil([&] { return Stock() == 2; }, full));
  engine::Object::Destroy(customer->gameObject());
  h.Advance(0.5);
  EXPECT_FALSE(customer);
  EXPECT_TRUE(BadgeShown());
  EXPECT_EQ(Count(), "2");
  EXPECT_EQ(Stock(), 2);
}

}  // namespace
