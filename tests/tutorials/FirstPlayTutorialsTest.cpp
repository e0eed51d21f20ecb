// The first-play and combo runners on the test kitchen, held for a tutorial:
// their panels after their waits with the level frozen, the taps' actions on
// the kitchen's tray, toaster, jam, plates and drinks, their analytics, and
// the level loop started once at the end. Taps go through the panels'
// buttons, time through frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/DataController.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "level/ComboBarController.h"
#include "level/GoalsTarget.h"
#include "ChainKitchen.h"
#include "level/KitchenFixture.h"
#include "platform/Analytics.h"
#include "platform/Services.h"
#include "tutorials/FirstPlayTutorials.h"
#include "ui/UIController.h"

namespace {

using kitchentest::KitchenSetup;
using kitchentest::kBread;
using kitchentest::kCoffee;
using kitchentest::kJam;
using kitchentest::kJamToast;
using kitchentest::kToaster;

constexpr double kFrame = 1.0 / 60;

class FirstPlayTest : public chaintest::ChainKitchenTest {
 protected:
  FirstPlayTest() { platform::Services::SetAnalytics(analytics); }
  ~FirstPlayTest() override { platform::Services::Reset(); }

  // The kitchen held for a tutorial and a runner of type T whose panels call
  // these handlers in turn.
  template <class T>
  T* OpenRunner(KitchenSetup setup, const std::vector<std::string>& handlers) {
    setup.run = KitchenSetup::Run::Tutorial;
    Open(setup);
    // A tutorial scene has no goal board: it would give the back key back.
    if (auto* goals = engine::Object::FindObjectOfType<GoalsTarget>()) goals->gameObject()->SetActive(false);
    engine::Object* canvas = engine::Object::FindByPath("Panels");
    if (!canvas) canvas = engine::Object::FindByPath("Canvas");  // a shipped level's
    engine::Object* runner = engine::Object::Create("Runner");
    runner->SetActive(false);
    T* chain = runner->AddComponent<T>();
    panels.clear();
    for (const std::string& handler : handlers) {
      engine::Object* panel = engine::Object::Instantiate(engine::Templates::Get("TutorialPanel"), canvas);
      panel->SetName("Panel" + handler);
      panel->SetActive(false);
      panel->Find("Window/Button")->GetComponent<engine::Button>()->onClick.bindings.push_back(
          {runner, std::string(T::TvTypeName) + "." + handler, nullptr});
      panels.push_back(panel);
    }
    return chain;
  }
  void Run(engine::Behaviour* chain) { chain->gameObject()->SetActive(true); }
  engine::Object* Panel(size_t i) const override { return panels[i].get(); }
  int Events(const std::string& name) const {
    int n = 0;
    for (const auto& e : analytics->events()) n += e.name == name;
    return n;
  }
  static int FoodOnPlate(const ServePlateController* p) { return p && p->activeFood ? p->activeFood->FoodId() : 0; }

  std::vector<engine::Ref<engine::Object>> panels;
  std::shared_ptr<platform::RecordingAnalytics> analytics = std::make_shared<platform::RecordingAnalytics>();
};

const std::vector<std::string> kFirstPlay = {"OnClickCharacterPanel", "OnClickOrderTut",  "OnClickBreadTut",
                                             "OnClickBreadMachineTut", "OnClickJamTut", "OnClickSandwichJameTut"};

void Wire(FirstPlayTutorial* chain, const std::vector<engine::Ref<engine::Object>>& p) {
  chain->characterTut = p[0];
  chain->orderTut = p[1];
  chain->breadTut = p[2];
  chain->breadMachineTut = p[3];
  chain->jamTut = p[4];
  chain->sandwichJamTut = p[5];
}

TEST_F(FirstPlayTest, TheBreadIsDoneOnTheFrameItsPanelShowsAtEveryToasterLevel) {
  for (int level = 1; level <= 3; ++level) {
    SCOPED_TRACE("toaster level " + std::to_string(level));
    engine::Prefs::SetInt("user_property_level", 0);
    // The shipped kitchen of restaurant 1, whose toaster counts down on the engine's clock.
    auto* chain = OpenRunner<FirstPlayTutorial>(
        KitchenSetup().In("Restaurant1", 1).AtLevel(1).Machine(kToaster, level), kFirstPlay);
    Wire(chain, panels);
    chain->breadHolder = Get<IngredientHolder>("Kitchen/BreadTray");
    chain->breadMachine = Get<Machine>("Kitchen/Toasters/Toaster1");
    chain->jamTopping = Get<ToppingIngredient>("Kitchen/JamTray");
    chain->servePlate = Get<ServePlateController>("Kitchen/Plates/Plate1");
    engine::Ref<FirstPlayTutorial> alive = chain;
    CustomerController* customer = Want({kJamToast});
    ASSERT_TRUE(customer);
    const int begins = Events("tutorial_begin");
    Run(chain);

    // Step by step: the wait before each panel, and the level frozen under it.
    const float work = DataController::Instance()->GetMachineWorkTime(kToaster, false);
    const double waits[] = {0.5, 1, 0.25, work, 0.25, 0.25};
    for (size_t i = 0; i < 6; ++i) {
      SCOPED_TRACE("panel " + std::to_string(i));
      EXPECT_NEAR(Until(i), waits[i], kFrame + 1e-4);
      EXPECT_EQ(engine::Time::timeScale(), 0);
      if (i == 0) EXPECT_EQ(Events("tutorial_begin"), begins + 1);
      if (i == 3) EXPECT_EQ(chain->breadMachine->state, MachineStates::Completed) << "done with its panel";
      if (i == 5) EXPECT_FALSE(Level()->isPlaying);
      ASSERT_TRUE(TapPanel(i));
      EXPECT_EQ(engine::Time::timeScale(), 1);
      if (i == 2) EXPECT_EQ(chain->breadMachine->state, MachineStates::Working) << "the tray filled the toaster";
      if (i == 3) EXPECT_EQ(FoodOnPlate(chain->servePlate.get()), kBread);
      if (i == 4) EXPECT_EQ(FoodOnPlate(chain->servePlate.get()), kJamToast);
    }
    EXPECT_EQ(ServedFoods(), std::vector<int>{kJamToast});
    EXPECT_EQ(Events("tut_level_1"), level);
    const auto& last = analytics->events().back();
    EXPECT_EQ(last.name, "tut_level_1");
    EXPECT_EQ(last.params, (std::vector<platform::AnalyticsParam>{{"first_food", int64_t{1}}}));
    EXPECT_TRUE(CanBack());
    h.Step();
    EXPECT_FALSE(alive);
    h.Advance(0.5 + kFrame);
    EXPECT_TRUE(Level()->isPlaying) << "the loop started by the last tap";
    EXPECT_EQ(engine::Prefs::GetInt("user_property_level", 0), 1);
  }
}

TEST_F(FirstPlayTest, TheUserPropertiesAreSetOnlyWhileTheirPreferenceIsZero) {
  for (const int stored : {0, 1}) {
    SCOPED_TRACE(stored);
    engine::Prefs::SetInt("user_property_level", stored);
    auto before = analytics->userProperties().size();
    auto* chain = OpenRunner<FirstPlayTutorial>(KitchenSetup().AtLevel(1), kFirstPlay);
    Wire(chain, panels);
    chain->breadMachine = Station("Toaster1");
    const int begins = Events("tutorial_begin");
    Run(chain);
    Until(0);
    EXPECT_EQ(Events("tutorial_begin"), begins + 1) << "the begin event every time";
    EXPECT_EQ(analytics->userProperties().size(), before + (stored == 0 ? 2 : 0));
    if (stored == 0) {
      EXPECT_EQ(analytics->userProperty("Level"), "1_1_0");
      EXPECT_EQ(analytics->userProperty("Chapter"), "0");
    }
    EXPECT_EQ(engine::Prefs::GetInt("user_property_level", 0), 1);
    engine::Object::Destroy(chain->gameObject());
    engine::Time::SetTimeScale(1);
    h.Step();
  }
}

TEST_F(FirstPlayTest, TheComboChainServesADrinkAndTwoPlatesInARowThenStartsTheLoop) {
  auto* chain = OpenRunner<ComboTutorialController>(
      KitchenSetup(), {"OnClickCharacterTut", "OnClickCoffeCup", "OnClickBread", "OnClickBreadJam", "OnClickComboTut"});
  chain->characterTutorial = panels[0];
  chain->coffeTutorial = panels[1];
  chain->breadTutorial = panels[2];
  chain->jamTutorial = panels[3];
  chain->comboTutorial = panels[4];
  chain->breadPlate = Plate(1);
  chain->jamPlate = Plate(2);
  engine::Ref<ComboTutorialController> alive = chain;
  Find("WaterGroup")->SetActive(true);
  Put(1, kBread);
  Put(2, kJamToast);
  // Three customers, each with one of the dishes.
  CustomerFactory* customers = Customers();
  for (const int dish : {kCoffee, kBread, kJamToast}) {
    engine::SceneNode seat = customers->freeSeats.front();
    customers->freeSeats.erase(customers->freeSeats.begin());
    const bool working = customers->isWorking;
    customers->isWorking = true;
    customers->SpawnCustomer(seat, customers->spawnPos[1], seat, {dish});
    customers->isWorking = working;
  }
  Run(chain);
  const double waits[] = {1, 5.5, 0.25, 0.25, 0.5};
  for (size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE("panel " + std::to_string(i));
    EXPECT_NEAR(Until(i), waits[i], kFrame + 1e-4);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    if (i == 4) {
      EXPECT_EQ(ServedFoods(), (std::vector<int>{kCoffee, kBread, kJamToast}));
      auto* bar = Get<ComboBarController>("ComboBar");
      EXPECT_EQ(bar->Combo(), 3) << "three in a row";
      EXPECT_GT(Level()->comboGold, 0) << "the combo's bonus";
      EXPECT_FALSE(Level()->isPlaying);
    }
    ASSERT_TRUE(TapPanel(i));
  }
  EXPECT_EQ(Events("tut_first_combo"), 1);
  EXPECT_TRUE(CanBack());
  h.Step();
  EXPECT_FALSE(alive);
  h.Advance(0.5 + kFrame);
  EXPECT_TRUE(Level()->isPlaying);
}

}  // namespace
