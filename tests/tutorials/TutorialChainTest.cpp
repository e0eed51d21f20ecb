// The step-chain frame on the test kitchen: a three-step runner built here
// (order, holder, station, then the end) shows each panel after its delay
// with the level frozen, and each tap unfreezes, acts and starts the next
// delay. Taps go through the panels' buttons, time through frames.
#include <gtest/gtest.h>

#include "data/DataController.h"
#include "data/LevelDataController.h"
#include "data/PlayerClassifyController.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "ChainKitchen.h"
#include "level/KitchenFixture.h"
#include "tutorials/TutorialChain.h"
#include "ui/UIController.h"

namespace {

using kitchentest::KitchenSetup;

// Order panel, holder panel (its tap fills the toaster through the bread
// tray), station panel (its tap ends the chain). The station delay's rule is
// the test's choice.
class ChainProbe : public TutorialChain {
 public:
  TutorialPanels panels;
  engine::Ref<IngredientHolder> holder;
  int machineId = kitchentest::kToaster;
  bool plain = false;
  TV_BEHAVIOUR(ChainProbe, TutorialChain, panels, holder, machineId, plain)

  void Start() override { StartCoroutine(StartSequence(1, PanelAt(panels, 0), true)); }
  void OnClickOrder() {
    Dismiss(PanelAt(panels, 0));
    StartCoroutine(ShowAfter(StepDelay::Fixed(0.25f), PanelAt(panels, 1)));
  }
  void OnClickHolder() {
    Dismiss(PanelAt(panels, 1));
    if (holder) holder->AddIngredient();
    StartCoroutine(ShowAfter(plain ? StepDelay::PlainStation(machineId, 0.1f) : StepDelay::Station(machineId, 0.1f),
                             PanelAt(panels, 2)));
  }
  void OnClickStation() { End(PanelAt(panels, 2)); }
};
TV_REGISTER_METHOD(ChainProbe, OnClickOrder);
TV_REGISTER_METHOD(ChainProbe, OnClickHolder);
TV_REGISTER_METHOD(ChainProbe, OnClickStation);

constexpr int kInstantCook = 120000;
constexpr double kFrame = 1.0 / 60;

class TutorialChainTest : public chaintest::ChainKitchenTest {
 protected:

  // The kitchen held for a tutorial, with the probe and its three panels.
  void OpenChain(KitchenSetup setup, bool plain = false) {
    setup.run = KitchenSetup::Run::Tutorial;
    Open(setup);
    Find("GoalBoard")->SetActive(false);  // a tutorial scene has none: it would give the back key back
    engine::Object* runner = engine::Object::Create("Runner");
    runner->SetActive(false);
    probe = runner->AddComponent<ChainProbe>();
    probe->plain = plain;
    probe->holder = Get<IngredientHolder>("BreadTray");
    engine::Object* canvas = Find("Panels");
    for (const char* handler : {"OnClickOrder", "OnClickHolder", "OnClickStation"}) {
      engine::Object* panel = engine::Object::Instantiate(engine::Templates::Get("TutorialPanel"), canvas);
      panel->SetName(std::string("Panel") + handler);
      auto* button = panel->Find("Window/Button")->GetComponent<engine::Button>();
      button->onClick.bindings.push_back({runner, std::string("ChainProbe.") + handler, nullptr});
      probe->panels.push_back(panel);
    }
    runner->SetActive(true);
  }
  engine::Object* Panel(size_t i) const override { return probe->panels[i].get(); }
  TestMachine* Toaster() const { return Station("Toaster1"); }
  float WorkTime() const { return DataController::Instance()->GetMachineWorkTime(kitchentest::kToaster, false); }

  ChainProbe* probe = nullptr;
};

TEST_F(TutorialChainTest, EachPanelFreezesTheLevelAndItsTapActsAndStartsTheNextDelay) {
  OpenChain(KitchenSetup());
  EXPECT_FALSE(CanBack());
  EXPECT_NEAR(Until(0), 1, kFrame + 1e-4);
  EXPECT_EQ(engine::Time::timeScale(), 0);
  EXPECT_FALSE(Shown(1));

  ASSERT_TRUE(TapPanel(0));
  EXPECT_EQ(probe->panels[0].get(), nullptr) << "a tapped panel is destroyed, not hidden";
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_NEAR(Until(1), 0.25, kFrame + 1e-4);

  // Frozen: a shown panel stops the level's clocks until its tap.
  ASSERT_TRUE(TapPanel(1));
  EXPECT_EQ(Toaster()->state, MachineStates::Working) << "the holder tap filled the toaster";
  EXPECT_NEAR(Until(2), WorkTime() + 0.1, kFrame + 1e-4);
  const float left = Toaster()->timeRemain;
  const double patience = Customers()->activeCustomers.empty() ? 0 : Customers()->activeCustomers[0]->remainTime;
  h.Advance(5);
  EXPECT_EQ(Toaster()->timeRemain, left);
  if (!Customers()->activeCustomers.empty()) EXPECT_EQ(Customers()->activeCustomers[0]->remainTime, patience);
  EXPECT_TRUE(Shown(2));
  EXPECT_FALSE(CanBack());
  EXPECT_FALSE(Level()->isPlaying);

  const TutorialPanels panels = probe->panels;
  const engine::Ref<ChainProbe> runner = probe;
  ASSERT_TRUE(TapPanel(2));
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_TRUE(CanBack());
  h.Step();
  EXPECT_EQ(runner.get(), nullptr) << "the runner removed itself";
  EXPECT_EQ(TutorialChain::Live(), nullptr);
  for (const auto& panel : panels) EXPECT_EQ(panel.get(), nullptr);
  EXPECT_FALSE(Customers()->isWorking);
  h.Advance(0.5 + kFrame);
  EXPECT_TRUE(Customers()->isWorking) << "the level loop's first wave, 0.5 s after the last tap";
  EXPECT_TRUE(Level()->isPlaying) << "no lead-in in a tutorial level";
}

TEST_F(TutorialChainTest, TheStationWaitFollowsTheWorkTimeReadWhenTheDelayBegins) {
  // The chicken grill of restaurant 2 works 4 s at level 1; tiers scale it
  // from the second restaurant on.
  constexpr int kChickenGrill = 1610;
  struct Case {
    const char* name;
    int tier;
    bool instantCook;
    bool plain;
    double wait;
  };
  const Case cases[] = {
      {"middle tier", 0, false, false, 4.1},
      {"easiest tier: 0.7 of the work time", -1, false, false, 2.9},
      {"hardest tier: 1.15 of the work time", 1, false, false, 4.7},
      {"instant cook: 0.2 s whatever the work time", 0, true, false, 0.2},
      {"the plain wait ignores instant cook", 0, true, true, 4.1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenChain(KitchenSetup(), c.plain);
    probe->holder = nullptr;
    probe->machineId = kChickenGrill;
    Until(0);
    ASSERT_TRUE(TapPanel(0));
    Until(1);
    // Read when the holder tap starts the delay, not when the chain began.
    DataController& hub = *DataController::Instance();
    hub.currentChapter = 2;
    for (int i = 0; c.tier != 0 && i < (c.tier == 1 ? 5 : 4); ++i) hub.GetGameData().SaveGameResult(c.tier == 1, false);
    ASSERT_EQ(hub.GetGameData().PlayerTier(), c.tier);
    if (c.instantCook) LevelDataController::Instance()->AddItem(kInstantCook);
    ASSERT_TRUE(TapPanel(1));
    EXPECT_NEAR(Until(2), c.wait, kFrame + 1e-4);
    LevelDataController::Instance()->ConsumeItems();
    hub.currentChapter = 1;
    ASSERT_TRUE(TapPanel(2));
    h.Step();
  }
}

}  // namespace
