// The scripted player in the test kitchen: from a waiting customer's order it
// taps the trays, stations, toppings and plates (only through their tap
// areas) until the dish is served, throws burned or unwanted food away when
// the level allows it, and waits its reaction delay between taps.
#include <gtest/gtest.h>

#include "app/ScriptedPlayer.h"
#include "engine/input/Pointer.h"
#include "engine/ui/Button.h"
#include "RunFiles.h"
#include "level/KitchenFixture.h"

namespace kitchentest {
namespace {

class ScriptedPlayerTest : public KitchenTest {
 protected:
  ScriptedPlayer* Play(float reactionDelay = 0.25f) {
    engine::Object* hand = engine::Object::Create("ScriptedPlayer");
    auto* player = hand->AddComponent<ScriptedPlayer>();
    player->reactionDelay = reactionDelay;
    return player;
  }
  // Steps until the condition holds, at most this many seconds.
  template <class F>
  bool StepUntil(F done, double seconds) {
    for (int frame = 0; frame < seconds * 60; ++frame) {
      if (done()) return true;
      h.Step();
    }
    return done();
  }
};

TEST_F(ScriptedPlayerTest, CooksTopsAndServesWhatTheCustomerOrdered) {
  struct Case {
    const char* name;
    std::vector<int> order;
  };
  const Case cases[] = {
      {"plain toast", {kBread}},
      {"jam toast", {kJamToast}},
      {"butter goes on after jam", {kJamButterToast}},
      {"two dishes of one order", {kBread, kJamToast}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open();
    ScriptedPlayer* player = Play();
    CustomerController* customer = Want(c.order);
    ASSERT_NE(customer, nullptr);
    engine::Ref<CustomerController> ref = customer;
    EXPECT_TRUE(StepUntil([&] { return ServedFoods().size() == c.order.size(); }, 30));
    std::vector<int> served = ServedFoods(), wanted = c.order;
    std::sort(served.begin(), served.end());
    std::sort(wanted.begin(), wanted.end());
    EXPECT_EQ(served, wanted);
    EXPECT_TRUE(Level()->throwFoods.empty());
    EXPECT_GT(player->taps, 0);
  }
}

TEST_F(ScriptedPlayerTest, TakesFoodOffAGroupsStationThroughTheGroupsTapArea) {
  Open(KitchenSetup().Machine(kCoffeeStation, 2));
  Cook("CoffeeGroup/Coffee1");
  Play();
  Want({kCoffee});
  EXPECT_TRUE(StepUntil([&] { return Station("CoffeeGroup/Coffee1")->state == MachineStates::Standby; }, 2));
}

// The crab row and the spits start from trays of their own, and a spit
// serves the raw food it holds (not its station food id) to the customer.
TEST_F(ScriptedPlayerTest, StartsTheRowsFromTheirTraysAndServesFromASpit) {
  {
    SCOPED_TRACE("crab row");
    Open(KitchenSetup().Machine(kToaster, 3));
    Find("CrabKitchen/CrabRow")->SetActive(true);
    h.Step();
    Play();
    Want({kBread});
    const Machine* crab = Get<Machine>("CrabKitchen/CrabRow/Crab1");
    EXPECT_TRUE(StepUntil([&] { return crab->state == MachineStates::Working; }, 2)) << "the crab tray comes first";
    EXPECT_TRUE(StepUntil([&] { return ServedFoods() == std::vector<int>{kBread}; }, 20));
  }
  {
    SCOPED_TRACE("spits");
    const int hau = 18800;
    KitchenSetup setup;
    setup.player = [](DataController& hub) { hub.currentChapter = 4; };
    Open(setup);
    Find("CrabKitchen/Spits")->SetActive(true);
    h.Step();
    Play();
    Want({hau});
    const Machine* spit = Get<Machine>("CrabKitchen/Spits/Spit1");
    EXPECT_TRUE(StepUntil([&] { return ServedFoods() == std::vector<int>{hau}; }, 20));
    EXPECT_EQ(spit->state, MachineStates::Standby);
    EXPECT_TRUE(Level()->throwFoods.empty());
  }
}

TEST_F(ScriptedPlayerTest, ThrowsAwayWhatBlocksTheKitchenUnlessTheLevelForbidsIt) {
  struct Case {
    const char* name;
    int condition;
    bool burned;  // a burned toaster, else two plates of unwanted food
    std::vector<int> thrown;
  };
  const Case cases[] = {
      {"burned toast", 0, true, {kBread}},
      {"burned toast where throwing is forbidden", 2, true, {}},
      {"plates full of food nobody wants", 0, false, {kJamToast}},
      {"full plates where throwing is forbidden", 2, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(KitchenSetup().Condition(c.condition));
    if (c.burned) {
      Get<IngredientHolder>("BreadTray")->machines = {Station("Toaster1")};
      Cook("Toaster1");
      h.Advance(Station("Toaster1")->holdTime + 0.5);
      ASSERT_EQ(Station("Toaster1")->state, MachineStates::Burned);
    } else {
      Put(1, kJamToast);
      Put(2, kJamToast);
    }
    Play();
    Want({kBread});
    const bool served = StepUntil([&] { return ServedFoods() == std::vector<int>{kBread}; }, 20);
    EXPECT_EQ(served, c.thrown.size() > 0);
    EXPECT_EQ(Level()->throwFoods, c.thrown);
  }
}

TEST_F(ScriptedPlayerTest, WaitsItsReactionDelayBetweenTaps) {
  for (float delay : {0.25f, 2.0f}) {
    SCOPED_TRACE(delay);
    Open();
    ScriptedPlayer* player = Play(delay);
    Want({kJamToast});
    // Tray, toaster, jam, plate: four taps; the wait after the tray's tap passes while the toaster works.
    const double start = engine::Time::unscaledTime();
    ASSERT_TRUE(StepUntil([&] { return ServedFoods().size() == 1; }, 30));
    const double took = engine::Time::unscaledTime() - start;
    EXPECT_EQ(player->taps, 4);
    EXPECT_GE(took, 2 * delay + Station("Toaster1")->workDuration);
    EXPECT_LT(took, 3 * delay + Station("Toaster1")->workDuration + 1);
  }
}

// The player finds its buttons by the handlers bound to them, read once per
// tree; what it sees of them is read at each look: a button shown, made
// interactable or replaced since its last look is tapped, a hidden or locked
// one is not.
TEST_F(ScriptedPlayerTest, SeesButtonsComeAndGoBetweenItsLooks) {
  Open();
  ScriptedPlayer* player = Play();
  auto closeButton = [](const std::string& name) {
    engine::Object* o = engine::Object::Create(name);
    o->AddComponent<engine::Button>()->onClick.bindings.push_back({nullptr, "UseItemPanel.OnClickClose", nullptr});
    return o;
  };
  engine::Object* shown = closeButton("ShownLater");
  shown->SetActive(false);
  h.Advance(1);
  EXPECT_EQ(player->taps, 0) << "a hidden button";
  shown->SetActive(true);  // the tree itself is unchanged
  EXPECT_TRUE(StepUntil([&] { return player->taps == 1; }, 1));

  engine::Object::Destroy(shown);
  engine::Object* locked = closeButton("Locked");
  locked->GetComponent<engine::Button>()->interactable = false;
  h.Advance(2);
  EXPECT_EQ(player->taps, 1) << "a button that cannot be tapped";
  locked->GetComponent<engine::Button>()->interactable = true;
  EXPECT_TRUE(StepUntil([&] { return player->taps == 2; }, 1));

  // Two handlers' buttons: the first in the tree's order, whichever handler it has.
  engine::Object::Destroy(locked);
  engine::Object* parent = engine::Object::Create("Offers");
  engine::Object* second = closeButton("Second");
  engine::Object* first = closeButton("First");
  first->GetComponent<engine::Button>()->onClick.bindings[0].method = "EndGameItemPanel.OnClickClose";
  first->SetParent(parent);
  second->SetParent(parent);
  h.Advance(0.5);
  EXPECT_EQ(player->taps, 3);
  EXPECT_NE(runfiles::ReadLog(h.dataDir()).find("Autoplay: tapping Offers/First"), std::string::npos);
}

}  // namespace
}  // namespace kitchentest
