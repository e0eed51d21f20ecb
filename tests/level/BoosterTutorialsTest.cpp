// The step runners of the ice-cream station and booster tutorial levels, in
// the test kitchen held for a tutorial (no loop until a runner starts it):
// each panel comes with the level frozen, its tap goes through the panel's
// button, time through frames.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "PanelFixture.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "level/CustomerController.h"
#include "level/IceCreamItem.h"
#include "stations/BatchMachine.h"
#include "tutorials/BoosterTutorials.h"

namespace paneltest {
namespace {

using kitchentest::KitchenSetup;

constexpr int kIceCream = IceCreamItem::kIceCream;
constexpr int kPudding = PuddingItemController::kPudding;
constexpr int kInstantCook = 120000;

class BoosterTutorialTest : public LevelPanelsTest {
 protected:
  void OpenTutorial(int iceCreams, int puddings = 0) {
    OpenLevel(KitchenSetup().AtLevel(10).Running(KitchenSetup::Run::Tutorial));
    hub().SetLevelState(1, 9, 1);  // the ice cream unlocks after 1-9, the pudding after 1-12
    hub().SetLevelState(1, 12, 1);
    hub().SetLevelState(1, 13, 1);
    hub().AddItem(kIceCream, iceCreams - hub().GetItemQuantity(kIceCream));
    hub().AddItem(kPudding, puddings - hub().GetItemQuantity(kPudding));
    Button()->isTut = true;
    Pudding()->overlayCanvas = Object::FindByPath("Panels");
    Pudding()->Start();
    h.Step();
  }
  LevelDataController& levels() const { return *LevelDataController::Instance(); }
  IceCreamItem* Button() const { return Get<IceCreamItem>("IceCreamButton"); }
  PuddingItemController* Pudding() const { return Get<PuddingItemController>("Panels/PuddingButton"); }
  // A hidden step panel on the panel canvas whose button calls `tap`.
  engine::Ref<Object> Panel(const std::string& name, std::function<void()> tap) {
    Object* o = Object::Create(name, Object::FindByPath("Panels"));
    o->AddComponent<engine::RectTransform>()->sizeDelta = {400, 200};
    o->AddComponent<engine::Image>();
    o->AddComponent<engine::Button>()->onClick.AddListener(o, std::move(tap));
    o->SetActive(false);
    return o;
  }
  // The runner's object; the test's panels call into it.
  template <class T>
  T* Runner() {
    Object* o = Object::Create("Runner");
    o->SetActive(false);
    return o->AddComponent<T>();
  }
  static bool Frozen() { return engine::Time::timeScale() == 0; }
  // Steps until the panel shows; the seconds of game time that took.
  double SecondsUntilShown(const engine::Ref<Object>& panel, double limit = 10) {
    const double from = engine::Time::time();
    while (!(panel && panel->activeSelf()) && engine::Time::time() - from < limit) h.Step();
    return engine::Time::time() - from;
  }
  bool LoopRuns() {
    h.Advance(0.6);
    return Level()->isPlaying && stack->CanBack();
  }
};

TEST_F(BoosterTutorialTest, TheIceCreamStationChainWaitsForTheStationAndServesBeforeTheLoop) {
  for (const bool instant : {false, true}) {
    SCOPED_TRACE(instant ? "instant cook armed" : "no booster");
    OpenTutorial(0);
    if (instant) levels().AddItem(kInstantCook);
    auto* runner = Runner<IceCreamTutorialController>();
    engine::Ref<IceCreamTutorialController> alive = runner;
    runner->iceCreamMachine = Get<IceCreamMachine>("Stations/IceCream");
    runner->servePlate = Plate(1);
    runner->orderTut = Panel("Order", [runner] { runner->OnClickOrderTut(); });
    runner->iceCreamMachineTut = Panel("Station", [runner] { runner->OnClickIceCreamMachineTut(); });
    runner->iceCreamTut = Panel("Serve", [runner] { runner->OnClickIceCreamTut(); });
    runner->gameObject()->SetActive(true);
    EXPECT_NEAR(SecondsUntilShown(runner->orderTut), 1, 0.02);
    EXPECT_TRUE(Frozen());
    ASSERT_TRUE(TapButton("Panels/Order"));
    EXPECT_NEAR(SecondsUntilShown(runner->iceCreamMachineTut), 0.1, 0.02);
    const float work = hub().GetMachineWorkTime(runner->iceCreamMachine->id, false);
    ASSERT_TRUE(TapButton("Panels/Station"));
    EXPECT_NE(runner->iceCreamMachine->state, MachineStates::Standby) << "the station started";
    EXPECT_NEAR(SecondsUntilShown(runner->iceCreamTut), instant ? 0.2 : work + 0.25, 0.02);
    EXPECT_TRUE(Frozen());
    EXPECT_FALSE(Level()->isPlaying);
    ASSERT_TRUE(TapButton("Panels/Serve"));
    EXPECT_EQ(Analytics("tut_food_first_time"), instant ? 2 : 1);
    EXPECT_FALSE(alive);
    EXPECT_TRUE(LoopRuns());
    levels().ConsumeItems();
  }
}

TEST_F(BoosterTutorialTest, TheIceCreamBoosterChainSpendsTheCustomersIceCreamOrGoesOnWithout) {
  for (const int stock : {2, 0}) {
    SCOPED_TRACE(stock ? "in stock" : "none");
    OpenTutorial(stock);
    CustomerController* customer = Want({kitchentest::kJamToast});
    ASSERT_TRUE(customer);
    customer->canUseIceCream = false;  // only the tutorial's use here
    h.Advance(3);
    auto* runner = Runner<IceCreamSelectTutorial>();
    runner->iceCreamItem = Button();
    runner->customer = customer;
    runner->characterTutPanel = Panel("Character", [runner] { runner->OnClickCharacterTut(); });
    runner->iceCreamTutPanel = Panel("Use", [runner] { runner->OnClickUseIceCream(); });
    runner->AutoTutPanel = Panel("Auto", [runner] { runner->OnClickAutoTut(); });
    runner->gameObject()->SetActive(true);
    EXPECT_NEAR(SecondsUntilShown(runner->characterTutPanel), 1, 0.02);
    // Refused before the chain lets it work.
    EXPECT_FALSE(Button()->CanUseIceCreamToCustomer(customer));
    EXPECT_EQ(hub().GetItemQuantity(kIceCream), stock);
    ASSERT_TRUE(TapButton("Panels/Character"));
    EXPECT_NEAR(SecondsUntilShown(runner->iceCreamTutPanel), 0.2, 0.02);
    const float before = customer->remainTime;
    const int uses = Analytics("use_icecream");
    ASSERT_TRUE(TapButton("Panels/Use"));
    EXPECT_FALSE(Button()->isTut);
    EXPECT_EQ(hub().GetItemQuantity(kIceCream), stock ? stock - 1 : 0);
    EXPECT_NEAR(SecondsUntilShown(runner->AutoTutPanel), 1, 0.02);
    if (stock)
      EXPECT_NEAR(customer->remainTime, customer->waitTime, 1.2) << "full patience again, " << before;
    else
      EXPECT_LT(customer->remainTime, before) << "patience unchanged by the chain";
    EXPECT_EQ(Analytics("use_icecream"), uses + (stock ? 1 : 0));
    ASSERT_TRUE(TapButton("Panels/Auto"));
    EXPECT_TRUE(LoopRuns());
  }
}

TEST_F(BoosterTutorialTest, ThePuddingChainStartsTheLoopBeforeThePuddingWorks) {
  for (const int stock : {3, 0}) {
    SCOPED_TRACE(stock ? "in stock" : "none");
    OpenTutorial(1, stock);
    auto* runner = Runner<PuddingTutorialController>();
    engine::Ref<PuddingTutorialController> alive = runner;
    runner->puddingItem = Pudding();
    runner->iceCreamItem = Button();
    runner->puddingTutorialPanel = Panel("Pudding", [runner] { runner->OnClickUsePudding(); });
    runner->gameObject()->SetActive(true);
    EXPECT_NEAR(SecondsUntilShown(runner->puddingTutorialPanel), 1, 0.02);
    EXPECT_TRUE(Frozen());
    ASSERT_TRUE(TapButton("Panels/Pudding"));
    EXPECT_FALSE(alive);
    EXPECT_FALSE(Button()->isTut);
    EXPECT_EQ(stack->CanBack(), true) << "the loop started first";
    if (stock) {
      EXPECT_EQ(hub().GetItemQuantity(kPudding), stock - 1);
      EXPECT_TRUE(Level()->isPuddingActive);
      EXPECT_FALSE(Frozen());
      EXPECT_TRUE(LoopRuns());
    } else {
      // The buy panel freezes the level again over a loop already started.
      EXPECT_TRUE(Frozen());
      EXPECT_TRUE(Object::FindObjectOfType<GamePlayBuyItemPanelController>());
    }
  }
}

}  // namespace
}  // namespace paneltest
