// Customers in the test kitchen: one life step by step, hearts, the
// protected first plays, routing by patience, seats across stops and second
// chances, reuse from the pool, the pudding and the unserved report.
#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include "KitchenFixture.h"
#include "engine/Log.h"
#include "level/CustomerController.h"
#include "level/IceCreamItem.h"
#include "platform/Analytics.h"
#include "platform/Services.h"
#include "level/PropFactory.h"

namespace kitchentest {
namespace {

constexpr int kDoubleCoin = 110000;

// Adds to the kitchen fixture a way to place one customer without running a wave, a wait on any
// condition, and short reads of the level's running totals, which go on counting across all
// customers until the level is opened again.
class CustomerTest : public KitchenTest {
 protected:
  // Seats a customer through the spawner, walking in from an entrance.
  CustomerController* Seat(const std::string& seat, const std::vector<int>& order,
                           const std::string& entrance = "EntranceLeft", const std::string& exit = "EntranceRight") {
    // The seat is taken off the free list first, as the spawner does for its own customers, so
    // that the seat the customer gives back on leaving is not already in the list. The isWorking
    // flag is up just for the spawn call and ends false whatever it was before, so this helper is
    // not meant for use while a wave runs.
    CustomerFactory* f = Customers();
    engine::SceneNode node = Find(seat);
    std::erase(f->freeSeats, node);
    f->isWorking = true;
    CustomerController* c = f->SpawnCustomer(Find(entrance), Find(exit), node, order);
    f->isWorking = false;
    return c;
  }
  // Steps frames until the condition holds; false after maxSeconds.
  bool StepUntil(const std::function<bool()>& done, double maxSeconds) {
    // The limit runs on unscaled time, so a changed time scale does not stretch it. The condition
    // is tested before the first frame and again before each look at the clock: one that already
    // holds costs no frame, and one that comes true in the frame that passes the limit still
    // counts.
    const double end = engine::Time::unscaledTime() + maxSeconds;
    while (!done()) {
      if (engine::Time::unscaledTime() > end) return false;
      h.Step();
    }
    return true;
  }
  // Customers who left a heart, left unserved, left their seats, walked out.
  int Hearts() const { return Level()->totalHeart; }
  int Unserved() const { return Level()->totalUnservedCustomer; }
  int SeatsLeft() const { return Level()->totalServerCustomer; }
  int WalkedOut() const { return Level()->totalCustomerVisited; }
  static std::string Anim(const CustomerController* c) { return c->animationController->currentAnim; }
  // Serves a dish by a tap on a plate.
  void Serve(int plate, int foodId) {
    // Plate 1 is the scene object "Plate1". A failed assertion in here ends just this helper and
    // marks the test as failed; the calling test goes on to its next line.
    Put(plate, foodId);
    ASSERT_TRUE(Tap("Plate" + std::to_string(plate)));
  }
  std::vector<std::string> FreeSeats() const {
    // Seats come back in the order in which customers leave, so the names are sorted before they
    // are compared. A seat whose object no longer exists is listed as "(gone)", which makes the
    // comparison fail with a readable name instead of following an empty reference.
    std::vector<std::string> names;
    for (const auto& s : Customers()->freeSeats) names.push_back(s ? s->name() : "(gone)");
    std::sort(names.begin(), names.end());
    return names;
  }
};

// Must stay in sorted order, because it is compared element by element with the sorted list from
// FreeSeats. A seat given back twice would show up as a repeated name and fail too.
const std::vector<std::string> kAllSeats{"Seat1", "Seat2", "Seat3"};

TEST_F(CustomerTest, OneCustomersLifeFromTheDoorToThePool) {
  Open(KitchenSetup().AtLevel(6));  // gold objective, 30 s of patience, speed 2.5
  // The logs are set up before the customer is seated, so that the checks for exactly one or two
  // messages cover its whole life.
  MessageLog orders(BraskoMessageType::OnFoodOrder), served(BraskoMessageType::OnFoodServed),
      completed(BraskoMessageType::OnOrderCompleted);
  engine::Ref<CustomerController> c = Seat("Seat2", {kBread, kJamToast});
  ASSERT_TRUE(c);
  EXPECT_EQ(c->gameObject()->position(), Find("EntranceLeft")->position());
  EXPECT_FLOAT_EQ(c->speed, 2.5f);
  EXPECT_FLOAT_EQ(c->waitTime, 30);
  EXPECT_FALSE(c->isWaiting);

  // Two frames are enough to see the walk start from x = -9, and short enough that the walk time
  // measured below from t0 still comes to 9 / 2.5 = 3.6 s within its tolerance.
  h.Step(2);
  EXPECT_EQ(Anim(c.get()), "move");
  EXPECT_FLOAT_EQ(c->animationController->skeletonAnimation->skeleton().scaleX, 1) << "leaves to the right";
  EXPECT_GT(c->gameObject()->position().x, -9);

  // At the seat after about 9 / 2.5 s: the board, no heart in a gold level.
  const double t0 = engine::Time::time();
  ASSERT_TRUE(StepUntil([&] { return Find("Seat2/Board")->activeSelf(); }, 5));
  EXPECT_NEAR(engine::Time::time() - t0, 3.6, 0.1);
  EXPECT_NEAR(c->gameObject()->position().x, 0, 0.1);
  EXPECT_EQ(Anim(c.get()), "idle");
  EXPECT_FALSE(Find("Seat2/Heart")->activeSelf());
  EXPECT_FALSE(c->isWaiting);
  EXPECT_TRUE(orders.got.empty());

  // Sitting down has two stages: the board shows first, and up to 0.4 s later the dishes appear,
  // the order messages go out and the patience starts to run. The checks above pin that nothing is
  // ordered in between.
  ASSERT_TRUE(StepUntil([&] { return c->isWaiting; }, 0.4));
  EXPECT_NEAR(c->remainTime, 30, 1.0 / 60 + 1e-4) << "full, less the frame it sat down in";
  ASSERT_EQ(c->activeProducts.size(), 2u);
  EXPECT_EQ(c->activeProducts[0]->FoodId(), kBread);
  // Two dishes take the outer slots, 1 and 3; a dish that is alone takes the middle one, Slot2.
  // That is why the jam toast is expected to have moved once the bread is served.
  EXPECT_EQ(c->activeProducts[0]->gameObject()->parent(), Find("Seat2/Board/Slot1"));
  EXPECT_EQ(c->activeProducts[1]->gameObject()->parent(), Find("Seat2/Board/Slot3"));
  ASSERT_EQ(orders.got.size(), 2u);
  // The order message carries the food id at index 0 and the position of the dish's slot at index
  // 1, one message per dish in the order of the list.
  EXPECT_EQ(orders.got[1].IntAt(0), kJamToast);
  EXPECT_EQ(orders.got[1].PositionAt(1), Find("Seat2/Board/Slot3")->position());

  // Below half: the middling bar, and "discomfort" once the idle loop ends.
  h.Advance(15.5);
  // 30 - 15.5 = 14.5 s are left, just under the half at 15, so this lands right after the change
  // of bar. The mask is scaled by the share left, 14.5 / 30 or about 0.48.
  EXPECT_NEAR(c->remainTime, 14.5, 0.1);
  EXPECT_EQ(Get<engine::SpriteRenderer>("Seat2/Board/Bar/Mask/Front")->sprite, "BarMiddling");
  EXPECT_NEAR(Find("Seat2/Board/Bar/Mask")->localScale().y, 14.5 / 30, 0.01);
  // The flag drops when patience falls below half, even though nothing was used here, so one fall
  // below half makes one offer.
  EXPECT_FALSE(c->canUseIceCream) << "the ice cream was offered";
  ASSERT_TRUE(StepUntil([&] { return Anim(c.get()) == "discomfort"; }, 4.5));

  // The first dish: gold, the combo, a fifth of the patience back, a coin to the objective.
  const int breadValue = FoodFactory::Instance()->foodTemplates[0]->GetFoodValue(false);
  // The patience here is between about 10 and 14.5 s, depending on when the idle loop ended. A
  // fifth of 30 s adds 6, which stays well below the full 30, so no upper limit can hide part of
  // the refill. In the latest case 10 + 6 - 0.85 = 15.15 s are left at the last dish, still above
  // the 15 a heart needs.
  const float before = c->remainTime;
  Serve(1, kBread);
  // The order is struck off within the tap itself, before another frame runs. The patience, the
  // animation and the gold are given time to follow, so they are checked after the clock has moved
  // on.
  EXPECT_EQ(c->foodOrders, std::vector<int>{kJamToast});
  EXPECT_EQ(served.got.size(), 1u);
  h.Advance(0.25);
  EXPECT_NEAR(c->remainTime, before + 6 - 0.25, 0.05);
  EXPECT_EQ(Anim(c.get()), "happy");
  EXPECT_EQ(engine::Object::FindObjectOfType<ComboBarController>()->Combo(), 1);
  h.Advance(0.6);
  EXPECT_EQ(Level()->totalGold, breadValue);
  EXPECT_EQ(Level()->servedFoods, std::vector<int>{kBread});
  EXPECT_EQ(Level()->objectiveGain, breadValue) << "the coin reached the objective icon";
  // The served dish has left the list and the jam toast is now the first entry. Both its parent
  // and its position are checked, since a dish could hang under Slot2 and still be drawn at its
  // old place.
  ASSERT_EQ(c->activeProducts.size(), 1u);
  EXPECT_EQ(c->activeProducts[0]->gameObject()->parent(), Find("Seat2/Board/Slot2"));
  EXPECT_EQ(c->activeProducts[0]->gameObject()->position(), Find("Seat2/Board/Slot2")->position());
  // The coin has finished its flight and gone back to the pool, where it keeps the value it
  // carried.
  ASSERT_EQ(PropFactory::Instance()->coinsPool.size(), 1u);
  EXPECT_EQ(PropFactory::Instance()->coinsPool[0]->value, breadValue);

  // The last dish with more than half the patience left: a heart, the tick, out by the right.
  Serve(2, kJamToast);
  // No more than two frames pass here, so the seat is seen to be free while the customer is still
  // at the table and its board has yet to close.
  h.Step(2);
  EXPECT_TRUE(c->isLeaving);
  EXPECT_EQ(FreeSeats(), kAllSeats) << "the seat is free as soon as the customer gets up";
  EXPECT_EQ(completed.got.size(), 1u);
  h.Advance(0.55);
  EXPECT_TRUE(Find("Seat2/Tick")->activeSelf());
  h.Advance(1.5);
  EXPECT_FALSE(Find("Seat2/Board")->activeSelf());
  EXPECT_EQ(Anim(c.get()), "happy_out");
  // A customer that has walked out is switched off rather than destroyed, which is why it can
  // still be read here: it stopped at x = 9, the right entrance, and the same object is found in
  // the pool below.
  ASSERT_TRUE(StepUntil([&] { return !c->gameObject()->activeSelf(); }, 5));
  EXPECT_NEAR(c->gameObject()->position().x, 9, 0.1);
  const int jamValue = FoodFactory::Instance()->foodTemplates[1]->GetFoodValue(false);
  EXPECT_EQ(Level()->totalGold, breadValue + jamValue);
  EXPECT_EQ(Level()->servedFoods, (std::vector<int>{kBread, kJamToast}));
  EXPECT_EQ(Level()->objectiveGain, breadValue + jamValue);
  EXPECT_EQ(Hearts(), 1);
  EXPECT_EQ(SeatsLeft(), 1);
  EXPECT_EQ(WalkedOut(), 1);
  EXPECT_TRUE(Customers()->activeCustomers.empty());
  ASSERT_EQ(Customers()->customersPool.size(), 1u);
  EXPECT_EQ(Customers()->customersPool[0], c.get());
}

TEST_F(CustomerTest, LevelValuesThatWouldStallACustomerFallBack) {
  struct Case {
    const char* name;
    float levelSpeed;
    int levelWait;
    float speed, waitTime;
  };
  // A speed of zero falls back to the template's 2, while patience of zero or less is raised to
  // kMinWaitTime. Each row changes one value and leaves the other usable, so a failure points to
  // one fallback.
  const Case cases[] = {
      {"no speed: the template's", 0, 30, 2, 30},
      {"no patience: a small minimum", 2.5f, 0, 2.5f, CustomerController::kMinWaitTime},
      {"less than none", 2.5f, -5, 2.5f, CustomerController::kMinWaitTime},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(KitchenSetup().AtLevel(6));
    LevelData& level = *LevelDataController::Instance()->currentLevel;
    // All three entries get the same value, so it does not matter which of them the customer
    // reads. They are set before Seat because speed and patience are checked right after the
    // spawn, with no frame in between.
    level.customerSpeed = {c.levelSpeed, c.levelSpeed, c.levelSpeed};
    level.customerWaitTime = {c.levelWait, c.levelWait, c.levelWait};
    engine::Ref<CustomerController> customer = Seat("Seat2", {kBread});
    EXPECT_FLOAT_EQ(customer->speed, c.speed);
    EXPECT_FLOAT_EQ(customer->waitTime, c.waitTime);
    // The walk is 9 units long, so the limit is the walk time plus a second: 5.5 s at speed 2 and
    // 4.6 s at 2.5.
    ASSERT_TRUE(StepUntil([&] { return customer->isWaiting; }, 9 / c.speed + 1)) << "it reaches its seat";
    ASSERT_TRUE(StepUntil([&] { return customer->isLeaving; }, c.waitTime + 1)) << "and leaves in time";
  }
}

TEST_F(CustomerTest, HeartOnlyForAWholeOrderWithMoreThanHalfThePatience) {
  struct Case {
    const char* name;
    float shareAtServe;  // negative: never served
    bool heart;
  };
  // With 30 s of patience, 60% is 18 s and 40% is 12 s, one on each side of the 15 s a heart asks
  // for. The last row serves nothing and lets the patience run out.
  const Case cases[] = {
      {"served at 60%", 0.6f, true},
      {"served at 40%", 0.4f, false},
      {"never served", -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(KitchenSetup().AtLevel(6));
    engine::Ref<CustomerController> customer = Seat("Seat1", {kBread});
    ASSERT_TRUE(StepUntil([&] { return customer->isWaiting; }, 5));
    if (c.shareAtServe >= 0) {
      ASSERT_TRUE(StepUntil([&] { return customer->remainTime / customer->waitTime <= c.shareAtServe; }, 30));
      const float before = customer->remainTime;
      Serve(1, kBread);
      h.Advance(0.3);
      // A dish that leaves others still to come gives patience back, but the one that completes
      // the order does not; otherwise the heart could be decided on the refilled value.
      EXPECT_LE(customer->remainTime, before) << "no refill after the last dish";
    }
    ASSERT_TRUE(StepUntil([&] { return customer->isLeaving; }, 31));
    // Gives the farewell at the table time to end, so that the animation seen is the one for
    // walking out: "happy_out" after a full order, plain "move" for a customer who got nothing.
    h.Advance(2.1);
    EXPECT_EQ(Hearts(), c.heart ? 1 : 0);
    EXPECT_EQ(Unserved(), c.shareAtServe < 0 ? 1 : 0);
    EXPECT_EQ(SeatsLeft(), 1) << "every customer leaving a seat counts";
    EXPECT_EQ(Anim(customer.get()), c.shareAtServe < 0 ? "move" : "happy_out");
  }
}

TEST_F(CustomerTest, FirstPlaysOfTheFirstLevelsNeverRunOutOfPatience) {
  struct Case {
    int level, state;
    bool protectedPlay;
  };
  // The three rows change one thing at a time: level 3 not yet won is protected, the same level
  // with a win is not, and neither is level 6 even when not yet won.
  for (const Case& c : {Case{3, 0, true}, Case{3, 1, false}, Case{6, 0, false}}) {
    SCOPED_TRACE("level 1-" + std::to_string(c.level) + " state " + std::to_string(c.state));
    Open(KitchenSetup().AtLevel(c.level));
    // Must come before Seat, so that the customer lives its whole life under the level state being
    // tested.
    DataController::Instance()->SetLevelState(1, c.level, c.state);
    engine::Ref<CustomerController> customer = Seat("Seat1", {kBread});
    ASSERT_TRUE(StepUntil([&] { return customer->isWaiting; }, 5));
    h.Advance(customer->waitTime + 5);
    EXPECT_EQ(customer->isWaiting, c.protectedPlay);
    if (c.protectedPlay) {
      // The patience is held at 0.1 s instead of reaching zero, so the customer keeps waiting and
      // can still be served, and it is not counted as unserved.
      EXPECT_FLOAT_EQ(customer->remainTime, 0.1f);
    }
    EXPECT_EQ(Unserved(), c.protectedPlay ? 0 : 1);
  }
}

TEST_F(CustomerTest, ServedDishGoesToTheWaitingCustomerWithTheLeastPatience) {
  struct Case {
    const char* name;
    bool refillFirst;  // the first customer gets a jam toast first, and with it more patience
    const char* getsBread;
  };
  for (const Case& c : {Case{"equal patience keeps the list order", false, "Seat1"},
                        Case{"less patience wins over the list order", true, "Seat3"}}) {
    SCOPED_TRACE(c.name);
    Open(KitchenSetup().AtLevel(6));
    engine::Ref<CustomerController> first =
        Seat("Seat1", c.refillFirst ? std::vector<int>{kJamToast, kBread} : std::vector<int>{kBread});
    // The head start leaves the first customer with about a second less patience than the second.
    // It would therefore be first in line for the bread, and it takes the refill from the jam
    // toast to put it behind.
    if (c.refillFirst) h.Advance(1);
    // This customer enters from the right, so both have walks of the same length. Without the head
    // start they sit down in the same frame with equal patience, which the tie case needs.
    engine::Ref<CustomerController> second = Seat("Seat3", {kBread}, "EntranceRight", "EntranceLeft");
    ASSERT_TRUE(StepUntil([&] { return first->isWaiting && second->isWaiting; }, 6));
    if (c.refillFirst) {
      // No one else has ordered a jam toast, so this dish goes to the first customer whatever the
      // patience of the two.
      Serve(1, kJamToast);
      h.Advance(0.3);
      ASSERT_GT(first->remainTime, second->remainTime);
    } else {
      ASSERT_FLOAT_EQ(first->remainTime, second->remainTime);
    }
    EXPECT_EQ(Customers()->GetCustomerHasShortestWaitime()->seatTarget->name(), c.refillFirst ? "Seat3" : "Seat1");
    Serve(2, kBread);
    // Both want bread and there is one dish, so exactly one order list must be empty afterwards.
    // No frame is needed, as the tap strikes off the order at once.
    CustomerController* fed = std::string(c.getsBread) == "Seat1" ? first.get() : second.get();
    CustomerController* other = fed == first.get() ? second.get() : first.get();
    EXPECT_TRUE(fed->foodOrders.empty());
    EXPECT_EQ(other->foodOrders, std::vector<int>{kBread});
  }
}

TEST_F(CustomerTest, StopSpawnGivesBackTheSeatHeldForACustomerNotYetSpawned) {
  Open(KitchenSetup().AtLevel(6));
  Customers()->SpawnWave();
  h.Step();
  // Of three seats two are free although no one has entered: the wave loop takes the seat before
  // it waits for the time to spawn. Stopping the loop in that wait must return the seat, or it
  // would be lost for the rest of the level.
  ASSERT_EQ(Customers()->freeSeats.size(), 2u) << "a seat is held while the first customer waits to enter";
  ASSERT_TRUE(Customers()->activeCustomers.empty());
  Customers()->StopSpawn();
  // Longer than the 5 s between customers, so a loop that had survived the stop would have brought
  // someone in by now.
  h.Advance(6);
  EXPECT_EQ(FreeSeats(), kAllSeats);
  EXPECT_TRUE(Customers()->activeCustomers.empty());
  EXPECT_FALSE(Customers()->isWorking);
}

TEST_F(CustomerTest, AdditionWaveGivesBackTheSeatTheStoppedLoopHeld) {
  struct Case {
    const char* name;
    size_t seatedBefore;  // by the first wave when the addition wave comes
  };
  for (const Case& c : {Case{"before the first customer", 0}, Case{"before the second customer", 1}}) {
    SCOPED_TRACE(c.name);
    Open(KitchenSetup().AtLevel(6));
    Customers()->SpawnWave();
    h.Step();
    // Seated customers take a seat each, and one more is held for the next customer.
    ASSERT_TRUE(StepUntil(
        [&] {
          // With no one seated 2 - 0 = 2 seats are free, and with one customer 2 - 1 = 1, the
          // missing one being held for the next. Checking both numbers makes sure that the
          // addition wave arrives while a seat is on hold.
          return Customers()->activeCustomers.size() == c.seatedBefore &&
                 Customers()->freeSeats.size() == 2 - c.seatedBefore;
        },
        12));
    Customers()->SpawnAdditionWave(1);
    // Long enough for the extra customer to enter, and well short of the 30 s of patience, so no
    // one has left when the customers are counted.
    h.Advance(12);
    ASSERT_EQ(Customers()->activeCustomers.size(), c.seatedBefore + 1);
    EXPECT_EQ(Customers()->freeSeats.size(), 3 - (c.seatedBefore + 1)) << "every seat not taken is free";
    // Stopping also sends the seated customers off: all seats are back 8 s later, long before
    // their patience could have run out.
    Customers()->StopSpawn();
    h.Advance(8);
    EXPECT_EQ(FreeSeats(), kAllSeats);
  }
}

TEST_F(CustomerTest, SeatsAndCountsSurviveASecondChanceOnLeavingCustomersAndAStop) {
  Open(KitchenSetup().AtLevel(6));
  engine::Ref<CustomerController> a = Seat("Seat1", {kBread});
  engine::Ref<CustomerController> b = Seat("Seat2", {kBread});
  ASSERT_TRUE(StepUntil([&] { return a->isLeaving && b->isLeaving; }, 40));
  // Customers on their way out stay in this list until they reach the pool, so the second chance
  // reaches them as well. Their seats have already been given back at this point, which is the
  // reason to check that the second departure does not return them again.
  for (const auto& c : Customers()->activeCustomers) c->OnUseSecondChance();
  EXPECT_TRUE(a->isWaiting);
  h.Step();
  Customers()->StopSpawn();
  h.Advance(8);
  EXPECT_EQ(FreeSeats(), kAllSeats) << "each seat given back once";
  // Both customers leave twice, once out of patience and once because of the stop, yet each total
  // counts a customer once.
  EXPECT_EQ(Unserved(), 2);
  EXPECT_EQ(SeatsLeft(), 2);
  EXPECT_EQ(WalkedOut(), 2);
  EXPECT_EQ(Customers()->customersPool.size(), 2u);

  // A new wave seats customers on distinct seats that are no longer free.
  Customers()->SpawnWave();
  // Customers sit down about 5.3, 10.3 and 15.3 s after the start, so 16 s is just enough for the
  // third. The first still has most of its patience, so all three are seated together.
  h.Advance(16);
  ASSERT_EQ(Customers()->activeCustomers.size(), 3u);
  std::vector<std::string> held;
  for (const auto& c : Customers()->activeCustomers) held.push_back(c->seatTarget->name());
  std::sort(held.begin(), held.end());
  EXPECT_EQ(held, kAllSeats);
  EXPECT_TRUE(Customers()->freeSeats.empty());
}

TEST_F(CustomerTest, ConsecutiveCustomersReachTheirSeatsOneIntervalApart) {
  Open(KitchenSetup().AtLevel(6));  // interval 5 s, walks of 2.4 to 4.8 s
  Customers()->SpawnWave();
  std::vector<double> seatedAt;
  StepUntil(
      [&] {
        // Counts those waiting now. No one runs out of patience within these 20 s, so the number
        // never falls, and each rise adds one arrival time to the list.
        size_t waiting = 0;
        for (const auto& c : Customers()->activeCustomers) waiting += c->isWaiting ? 1 : 0;
        while (seatedAt.size() < waiting) seatedAt.push_back(engine::Time::time());
        return seatedAt.size() >= 3;
      },
      20);
  ASSERT_EQ(seatedAt.size(), 3u);
  EXPECT_NEAR(seatedAt[0], 5.3, 0.1);
  // The walks differ by up to 4.8 - 2.4 = 2.4 s, so customers sent in at even intervals would sit
  // down unevenly. The spawner has to allow for the length of the walk to keep the arrivals 5 s
  // apart.
  EXPECT_NEAR(seatedAt[1] - seatedAt[0], 5, 0.1);
  EXPECT_NEAR(seatedAt[2] - seatedAt[1], 5, 0.1);
}

TEST_F(CustomerTest, AdditionWaveReplacesTheRunningLoopAndIsClampedToItsOrders) {
  Open(KitchenSetup().AtLevel(6));
  Customers()->SpawnWave();
  ASSERT_TRUE(StepUntil([&] { return Customers()->activeCustomers.size() == 1; }, 6));
  Customers()->SpawnAdditionWave(1);
  h.Advance(12);
  // One customer from the first wave and one from the addition. A first loop still running would
  // have added more in 12 s and would hold a seat, which the free seat count below would show.
  EXPECT_EQ(Customers()->activeCustomers.size(), 2u) << "the first wave stopped, one more customer came";
  EXPECT_FALSE(Customers()->isWorking);
  EXPECT_EQ(Customers()->freeSeats.size(), 1u);

  // Clears the earlier lines, so that the message found must come from the call that follows.
  engine::Log::ClearLines();
  Customers()->SpawnAdditionWave(99);  // the wave has 7 customers
  EXPECT_TRUE(engine::Log::Contains("99 more customers asked for, the wave has 7"));
}

TEST_F(CustomerTest, TutorialCustomerPlacedByTheSceneJoinsTheSpawner) {
  Open(KitchenSetup().AtLevel(6));
  engine::Object* o = engine::Object::Instantiate(engine::Templates::Get("TestKitchenCustomerA"), nullptr,
                                                  Find("EntranceLeft")->position());
  engine::Ref<CustomerController> c = o->GetComponent<CustomerController>();
  // This customer does not come from the spawner, so the test fills in what a spawn would have
  // set. It must be done before the first frame, when the customer reads these fields and signs
  // itself in with its seat.
  c->isTut = true;
  c->seatTarget = Find("Seat1");
  c->exitTarget = Find("EntranceRight");
  c->foodOrders = {kBread};
  c->waitTimePercent = 0.5f;
  h.Step(2);
  // A tutorial customer walks at 2.75 instead of the level's 2.5. Its full patience is still the
  // level's 30 s; the percentage changes just the starting point, 0.5 * 30 = 15.
  EXPECT_FLOAT_EQ(c->speed, 2.75f);
  EXPECT_FLOAT_EQ(c->waitTime, 30);
  ASSERT_EQ(Customers()->activeCustomers.size(), 1u);
  EXPECT_EQ(FreeSeats(), (std::vector<std::string>{"Seat2", "Seat3"}));
  ASSERT_TRUE(StepUntil([&] { return c->isWaiting; }, 5));
  EXPECT_NEAR(c->remainTime, 15, 0.05);
  Serve(1, kBread);
  EXPECT_TRUE(c->foodOrders.empty()) << "served through the spawner";
  h.Advance(2);
  EXPECT_EQ(FreeSeats(), kAllSeats);
}

TEST_F(CustomerTest, ReusedCustomerStartsItsLifeClean) {
  Open(KitchenSetup().AtLevel(6));
  Seat("Seat1", {kBread});
  Seat("Seat3", {kBread}, "EntranceRight", "EntranceLeft");
  h.Advance(20);  // below half patience: the ice cream has been offered
  // Leaves as many marks on the two customers as possible before they are pooled: an ice cream
  // offer already made, a pudding effect and a dish never served. Each is checked below on the
  // reused one.
  Customers()->OnPuddingActive();
  for (const auto& c : Customers()->activeCustomers) {
    EXPECT_FALSE(c->canUseIceCream);
    EXPECT_TRUE(c->puddingEffect);
  }
  Customers()->OnPuddingDeactive();
  Customers()->StopSpawn();
  h.Advance(8);
  ASSERT_EQ(Customers()->customersPool.size(), 2u);

  engine::Ref<CustomerController> again = Seat("Seat2", {kJamToast});
  EXPECT_EQ(Customers()->customersPool.size(), 1u) << "taken from the pool";
  EXPECT_TRUE(again->canUseIceCream);
  EXPECT_FALSE(again->isLeaving);
  EXPECT_FALSE(again->isWaiting);
  EXPECT_FALSE(again->puddingEffect);
  EXPECT_FALSE(again->isUnderPuddingEffect);
  EXPECT_TRUE(again->activeProducts.empty());
  EXPECT_EQ(again->gameObject()->position(), Find("EntranceLeft")->position());
  ASSERT_TRUE(StepUntil([&] { return again->isWaiting; }, 5));
  // A full new patience, not what was left from the life before.
  EXPECT_NEAR(again->remainTime, 30, 1.0 / 60 + 1e-4);
  ASSERT_EQ(again->activeProducts.size(), 1u);
  EXPECT_EQ(again->activeProducts[0]->FoodId(), kJamToast);
}

TEST_F(CustomerTest, CustomerArrivingDuringThePuddingStartsFrozen) {
  Open(KitchenSetup().AtLevel(6));
  Customers()->OnPuddingActive();
  engine::Ref<CustomerController> c = Seat("Seat2", {kBread});
  ASSERT_TRUE(c->puddingEffect);
  EXPECT_EQ(c->puddingEffect->parent(), c->gameObject());
  // Checked before any frame runs, as the effect hangs on the customer and moves along with it. It
  // sits 2 units above the customer.
  EXPECT_EQ(c->puddingEffect->position(), Find("EntranceLeft")->position() + engine::Vec3(0, 2, 0));
  ASSERT_TRUE(StepUntil([&] { return c->isWaiting; }, 5));
  h.Advance(10);
  // Exactly full: while the pudding lasts not even the frame of sitting down is taken off, unlike
  // the 30 - 1/60 s seen in an ordinary arrival.
  EXPECT_FLOAT_EQ(c->remainTime, c->waitTime);
  Customers()->OnPuddingDeactive();
  EXPECT_FALSE(c->puddingEffect);
  h.Advance(1);
  EXPECT_LT(c->remainTime, c->waitTime);
}

TEST_F(CustomerTest, IceCreamRefillsPatienceBelowHalfUnlessTheButtonIsATutorials) {
  constexpr int kIceCream = IceCreamItem::kIceCream;
  for (bool tutorial : {false, true}) {
    SCOPED_TRACE(tutorial ? "tutorial button" : "level button");
    KitchenSetup setup = KitchenSetup().AtLevel(10);
    // The ice cream unlocks after level 1-9; its button shows from the start.
    setup.player = [](DataController& hub) {
      hub.SetLevelState(1, 9, 1);
      hub.AddItem(kIceCream, 2 - hub.GetItemQuantity(kIceCream));
    };
    Open(setup);
    DataController& hub = *DataController::Instance();
    Get<IceCreamItem>("IceCreamButton")->isTut = tutorial;
    auto analytics = std::make_shared<platform::RecordingAnalytics>();
    platform::Services::SetAnalytics(analytics);
    auto uses = [&] {
      return std::count_if(analytics->events().begin(), analytics->events().end(),
                           [](const platform::RecordedEvent& e) { return e.name == "use_icecream"; });
    };
    engine::Ref<CustomerController> c = Seat("Seat2", {kBread});
    ASSERT_TRUE(StepUntil([&] { return c->isWaiting; }, 5));
    const float full = c->waitTime;
    ASSERT_TRUE(StepUntil([&] { return c->remainTime < 0.5f * full; }, full));
    h.Advance(0.3);
    EXPECT_EQ(hub.GetItemQuantity(kIceCream), tutorial ? 2 : 1);
    if (tutorial) {
      EXPECT_LT(c->remainTime, 0.5f * full);
      EXPECT_FALSE(c->canUseIceCream);
      EXPECT_EQ(uses(), 0);
      platform::Services::Reset();
      continue;
    }
    EXPECT_NEAR(c->remainTime, full, 0.1);
    EXPECT_EQ(Anim(c.get()), "happy");
    EXPECT_TRUE(c->canUseIceCream) << "offered again next time";
    ASSERT_TRUE(StepUntil([&] { return c->remainTime < 0.5f * full; }, full));
    h.Advance(0.3);
    EXPECT_EQ(hub.GetItemQuantity(kIceCream), 0);
    EXPECT_EQ(uses(), 2);
    platform::Services::Reset();
  }
}

TEST_F(CustomerTest, DoubleCoinDoublesTheGoldAndShowsOnTheCoin) {
  Open(KitchenSetup().AtLevel(6));
  LevelDataController::Instance()->AddItem(kDoubleCoin);
  engine::Ref<CustomerController> c = Seat("Seat2", {kBread});
  ASSERT_TRUE(StepUntil([&] { return c->isWaiting; }, 5));
  const int value = FoodFactory::Instance()->foodTemplates[0]->GetFoodValue(false);
  Serve(1, kBread);
  // Short enough to catch the coin while it is still out in the scene; later it would be back in
  // the pool. The gold is already counted by then.
  h.Advance(0.25);
  EXPECT_EQ(Level()->totalGold, 2 * value);
  auto coins = engine::Object::FindObjectsOfType<CoinPropController>();
  ASSERT_EQ(coins.size(), 1u);
  EXPECT_EQ(coins[0]->value, 2 * value);
  EXPECT_EQ(coins[0]->doubleCoinSprite->sprite, "CoinDouble");
}

TEST_F(CustomerTest, OnlyTheFirstUnservedCustomerIsReportedUntilThePudding) {
  Open(KitchenSetup().AtLevel(6).Condition(3));
  MessageLog violations(BraskoMessageType::OnConditionViolate);
  engine::Ref<CustomerController> a = Seat("Seat1", {kBread});
  // The walk from the right is as long as the first customer's from the left, so both run out of
  // patience in the same frame. The report then has to come from the first in the list.
  Seat("Seat3", {kBread}, "EntranceRight", "EntranceLeft");
  ASSERT_TRUE(StepUntil([&] { return Unserved() == 2; }, 40));
  ASSERT_EQ(violations.got.size(), 1u);
  EXPECT_EQ(violations.got[0].IntAt(0), 3);
  // The position can be compared exactly because the wait above ends in the very frame the
  // customers give up, before the first has started to walk.
  EXPECT_EQ(violations.got[0].PositionAt(1), a->gameObject()->position() + engine::Vec3(0, 2, 0));

  // Switching the pudding on and off is what arms the report again; the third unserved customer
  // then brings the number of messages from one to two.
  Customers()->OnPuddingActive();
  Customers()->OnPuddingDeactive();
  Seat("Seat2", {kBread});
  ASSERT_TRUE(StepUntil([&] { return Unserved() == 3; }, 40));
  EXPECT_EQ(violations.got.size(), 2u) << "reported again after the pudding";
}

TEST_F(CustomerTest, UnservedCustomersAreNotCountedInTestModeOrAfterPlay) {
  struct Case {
    const char* name;
    bool cheat, playing;
  };
  for (const Case& c : {Case{"test mode", true, true}, Case{"play ended", false, false}}) {
    SCOPED_TRACE(c.name);
    Open(KitchenSetup().AtLevel(6).Condition(3));
    MessageLog violations(BraskoMessageType::OnConditionViolate);
    Level()->isCheat = c.cheat;
    Level()->isPlaying = c.playing;
    Seat("Seat1", {kBread});
    // Covers the walk and the whole 30 s of patience, so the customer has certainly given up. It
    // still counts as having left its seat, while the unserved total and the condition message
    // stay out.
    h.Advance(36);
    EXPECT_EQ(Unserved(), 0);
    EXPECT_TRUE(violations.got.empty());
    EXPECT_EQ(SeatsLeft(), 1);
  }
}

TEST_F(CustomerTest, SixWaveLevelsPickTheLaterSetOnceTheChapterIsFarEnough) {
  // Level 1-13 with waves whose entry 0 starts "11_" and entry 3 starts "3_".
  for (int highest : {1, 6}) {
    SCOPED_TRACE("highest level " + std::to_string(highest));
    Open(KitchenSetup().AtLevel(13));
    // The first entries of the two halves give orders that cannot be confused: "11_" makes two
    // dishes and "3_" a single jam butter toast. The first customer's order therefore tells which
    // half the spawner chose.
    LevelDataController::Instance()->currentLevel->waves = {"11_1_2", "2_1_2", "2_1_2", "3_1_2", "2_1_2", "2_1_2"};
    // Recorded before the wave starts, because the choice of the set is made from the chapter's
    // progress when customers are spawned. The pass with 1 leaves the progress as the fixture set
    // it up.
    if (highest > 1) DataController::Instance()->SetLevelState(1, highest, 1);
    Customers()->SpawnWave();
    ASSERT_TRUE(StepUntil([&] { return !Customers()->activeCustomers.empty(); }, 6));
    const std::vector<int>& order = Customers()->activeCustomers[0]->foodOrders;
    if (highest < 5) {
      EXPECT_EQ(order.size(), 2u);
    } else {
      EXPECT_EQ(order, std::vector<int>{kJamButterToast});
    }
  }
}

}  // namespace
}  // namespace kitchentest
