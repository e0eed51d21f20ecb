// The station tutorials in their shipped scenes, played through the panels'
// buttons with time in frames: when each panel shows after the tap before it,
// what each tap does to the level, and how the chain ends.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/DataController.h"
#include "data/LevelDataController.h"
#include "data/PlayerClassifyController.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/input/Collider2D.h"
#include "level/ComboBarController.h"
#include "level/Food.h"
#include "level/KitchenFixture.h"
#include "level/PausePanelController.h"
#include "platform/Analytics.h"
#include "platform/Services.h"
#include "services/APIController.h"
#include "stations/PizzaStations.h"
#include "tutorials/EventManager.h"
#include "tutorials/MachineTutorialController.h"
#include "tutorials/StationTutorials.h"
#include "tutorials/TipPanels.h"
#include "tutorials/TutorialChain.h"
#include "ui/UIController.h"

namespace {

constexpr int kInstantCook = 120000;
constexpr double kFrame = 1.0 / 60;
// A delay of two waits in a row may run a frame over on each.
constexpr double kSlack = 2 * kFrame + 1e-4;

class TutorialScenesTest : public kitchentest::KitchenTest {
 protected:
  TutorialScenesTest() {
    engine::Object::Create("UIController")->AddComponent<UIController>();
    engine::Object::Create("Classes")->AddComponent<PlayerClassifyController>();
    platform::Services::SetAnalytics(analytics);
  }
  ~TutorialScenesTest() override { platform::Services::Reset(); }

  // The scene as Play leaves it: the level current, the scene loaded. The
  // hook runs once the scene is in place, before its first frame.
  void Enter(const std::string& scene, int chapter, int level, const std::function<void()>& before = {}) {
    DataController& hub = *DataController::Instance();
    hub.LoadLocalData();
    hub.currentChapter = chapter;
    LevelDataController::Instance()->ConsumeItems();
    LevelDataController::Instance()->LoadLevel(chapter, level);
    engine::Time::SetTimeScale(1);
    ASSERT_TRUE(h.LoadScene(scene));
    ASSERT_NE(Runner(), nullptr);
    if (before) before();
    h.Step();
  }
  static TutorialChain* Runner() { return TutorialChain::Live(); }
  template <class T>
  static T* RunnerAs() {
    return dynamic_cast<T*>(Runner());
  }
  // Game seconds until the runner shows a panel, at most 30.
  double UntilPanel() {
    const double start = engine::Time::time();
    for (int frame = 0; frame < 30 * 60 && Runner() && !Runner()->shownPanel(); ++frame) h.Step();
    EXPECT_TRUE(Runner() && Runner()->shownPanel()) << "no panel within 30 s";
    return engine::Time::time() - start;
  }
  bool TapPanel() {
    engine::Object* panel = Runner() ? Runner()->shownPanel() : nullptr;
    engine::Object* button = panel ? panel->Find("Window/Button") : nullptr;
    return button && engine::testing::TapObject(button);
  }
  // Plays the chain's steps: each panel's delay, then its tap and what it did.
  struct Step {
    double delay;
    std::function<void()> then;  // after the tap
  };
  void Play(const std::vector<Step>& steps) {
    for (size_t i = 0; i < steps.size(); ++i) {
      SCOPED_TRACE("panel " + std::to_string(i));
      EXPECT_NEAR(UntilPanel(), steps[i].delay, kSlack);
      EXPECT_EQ(engine::Time::timeScale(), 0) << "a shown panel freezes the level";
      ASSERT_TRUE(TapPanel());
      EXPECT_EQ(engine::Time::timeScale(), 1);
      if (steps[i].then) steps[i].then();
    }
  }
  // The chain has ended: runner and panels gone, the back key released.
  void ExpectEnded() {
    h.Step();
    EXPECT_EQ(Runner(), nullptr);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_TRUE(UIController::Instance()->CanBack());
    for (int i = 0; i < 10; ++i) {
      engine::Object* panel = engine::Object::FindByPath("Canvas/TutorialPanel" + std::to_string(i));
      EXPECT_EQ(panel, nullptr) << "panel " << i;
    }
  }
  // The dish reaches a customer within a few seconds of its serve tap.
  void ExpectServed(int dish) {
    for (int frame = 0; frame < 180 && !Served(dish); ++frame) h.Step();
    EXPECT_TRUE(Served(dish)) << dish << " served";
  }
  bool Served(int dish) const {
    const std::vector<int> served = Level()->servedFoods;
    return std::find(served.begin(), served.end(), dish) != served.end();
  }
  MachineStates StateOf(const std::string& path) const { return Get<Machine>(path)->state; }
  int FoodAt(const std::string& path) const {
    ServePlateController* plate = Get<ServePlateController>(path);
    return plate && plate->activeFood ? plate->activeFood->FoodId() : 0;
  }
  bool Tappable(const std::string& path) const { return Find(path)->GetComponent<engine::Collider2D>()->enabled(); }
  int Events(const std::string& name) const {
    int n = 0;
    for (const auto& e : analytics->events())
      if (e.name == name) ++n;
    return n;
  }
  // No shipped pair of work times puts the steamer 2 s either side of the
  // topping tap, so the test edits the loaded definition in place.
  static void SetWorkTime(int chapter, int station, float seconds) {
    auto& restaurant = const_cast<RestaurantData&>(*DataController::Instance()->GetRestaurantById(chapter));
    for (MachineData& m : restaurant.machines)
      if (m.id == station) m.workTimes = {seconds, seconds, seconds};
  }

  std::shared_ptr<platform::RecordingAnalytics> analytics = std::make_shared<platform::RecordingAnalytics>();
};

// The reference chain in the harbour restaurant's first level: the lobster,
// its lemon butter, the plate. The lobster grill works 4 s at level 1.
TEST_F(TutorialScenesTest, TheLobsterChainShowsEachPanelOnTimeAndStartsTheLevelAtItsEnd) {
  struct Case {
    const char* name;
    int tier;
    bool instantCook;
    bool withTray;
    double stationWait;
  };
  const Case cases[] = {
      {"as shipped", 0, false, true, 4.1},
      {"without the topping tray: no topping step", 0, false, false, 4.1},
      {"instant cook", 0, true, true, 0.2},
      {"easiest tier: 0.7 of the work time", -1, false, true, 2.9},
      {"hardest tier: 1.15 of the work time", 1, false, true, 4.7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Enter("Restaurant7_1", 5, 1, [&] {
      DataController& hub = *DataController::Instance();
      for (int i = 0; c.tier != 0 && i < (c.tier == 1 ? 5 : 4); ++i)
        hub.GetGameData().SaveGameResult(c.tier == 1, false);
      if (c.instantCook) LevelDataController::Instance()->AddItem(kInstantCook);
      if (!c.withTray) RunnerAs<MachineTutorialController>()->ingredientTopping = nullptr;
    });
    ASSERT_EQ(DataController::Instance()->GetGameData().PlayerTier(), c.tier);
    EXPECT_FALSE(UIController::Instance()->CanBack());
    const std::string lobster = "Kitchen/Lobsters/Lobster1", plate = "Kitchen/Plates/Plate1";
    std::vector<Step> steps = {
        {1, nullptr},
        {0.25, [&] { EXPECT_EQ(StateOf(lobster), MachineStates::Working); }},
        {c.stationWait, [&] { EXPECT_EQ(FoodAt(plate), 7100) << "the lobster on the plate"; }},
    };
    if (c.withTray) steps.push_back({0.25, [&] { EXPECT_EQ(FoodAt(plate), 7148) << "with its lemon butter"; }});
    EXPECT_NEAR(UntilPanel(), 1, kSlack);
    EXPECT_TRUE(Get<CustomerController>("TutorialCustomer")->isWaiting) << "seated by the order panel";
    // Under a panel nothing moves and the back key does nothing.
    if (c.tier == 0 && !c.instantCook && c.withTray) {
      CustomerController* customer = Get<CustomerController>("TutorialCustomer");
      const engine::Vec3 at = customer->gameObject()->position();
      h.Advance(3);
      EXPECT_EQ(customer->gameObject()->position(), at);
      engine::testing::PressBack();
      EXPECT_FALSE(Get<PausePanelController>("Canvas/PausePanel")->pausePanel->activeInHierarchy()) << "no pause panel";
      EXPECT_EQ(UIController::Instance()->StackLenght(), 0);
      EXPECT_EQ(engine::Time::timeScale(), 0);
      EXPECT_NE(Runner()->shownPanel(), nullptr);
    }
    steps.front().delay = 0;
    Play(steps);
    EXPECT_NEAR(UntilPanel(), 0.1, kSlack) << "the serve panel";
    ASSERT_TRUE(TapPanel());
    ExpectEnded();
    EXPECT_FALSE(Customers()->isWorking);
    h.Advance(0.5);
    EXPECT_TRUE(Customers()->isWorking) << "the first wave, 0.5 s after the last tap";
    EXPECT_TRUE(Level()->isPlaying);
    // A refused serve goes unnoticed: a plain lobster is not what was ordered.
    if (c.withTray) ExpectServed(7148);
    else EXPECT_FALSE(Served(7100));
  }
}

// The other runners, each a row of its steps: the delay before each panel
// and what the panel's tap did.
TEST_F(TutorialScenesTest, EachStationChainShowsItsPanelsAfterItsOwnDelays) {
  {
    SCOPED_TRACE("cheesecake with instant cook: the serve panel 0.2 + 0.3 s after the holder tap");
    Enter("Restaurant8_4", 6, 15, [] { LevelDataController::Instance()->AddItem(kInstantCook); });
    Play({{1, nullptr}, {0.25, nullptr}, {0.5, nullptr}});
    ExpectEnded();
    ExpectServed(8700);
  }
  {
    SCOPED_TRACE("pizza without instant cook: the oven panel the oven's 7 s + 0.2 s after the plate tap");
    Enter("Restaurant17_1", 3, 1);
    Play({{1, nullptr},
          {0.25, [&] { EXPECT_EQ(Get<PizzaPlateController>("Kitchen/PizzaPlates/PizzaPlate1")->idFood, 17044); }},
          {0.25, [&] { EXPECT_EQ(StateOf("Kitchen/Oven/Slot1"), MachineStates::Working); }},
          {7.2, nullptr}});
    ExpectEnded();
    ExpectServed(17044);
  }
  {
    SCOPED_TRACE("burger with instant cook: the steak panel still waits the full work time");
    Enter("Restaurant2_1", 9, 1, [] { LevelDataController::Instance()->AddItem(kInstantCook); });
    const std::string grill = "Kitchen/SteakGrills/SteakGrill1", plate = "Kitchen/Plates/Plate1";
    Play({{1, nullptr},
          {0.25, [&] { EXPECT_EQ(FoodAt(plate), 2100) << "a bun on the plate"; }},
          {0.25, [&] { EXPECT_NE(StateOf(grill), MachineStates::Standby); }},
          {4.1,
           [&] {
             EXPECT_EQ(FoodAt(plate), 2106);
             EXPECT_EQ(StateOf(grill), MachineStates::Standby);
           }},
          {0.25, nullptr}});
    ExpectEnded();
    ExpectServed(2106);
    EXPECT_EQ(Events("tut_food_first_time"), 1);
    for (const auto& e : analytics->events())
      if (e.name == "tut_food_first_time")
        EXPECT_EQ(e.params, (std::vector<platform::AnalyticsParam>{{"2106", int64_t{1}}}));
  }
  {
    SCOPED_TRACE("apple pie without a topping tray: the serve panel 0.1 s after the oven tap");
    Enter("Restaurant8_1", 6, 1, [] { RunnerAs<ApplePieTutController>()->ingredientTopping = nullptr; });
    Play({{1, nullptr},
          {0.25, [&] { EXPECT_EQ(StateOf("Kitchen/Oven/Pie1"), MachineStates::Working); }},
          {7.1, [&] { EXPECT_EQ(FoodAt("Kitchen/Plates/Plate1"), 8100); }},
          {0.1, nullptr}});
    ExpectEnded();
    EXPECT_FALSE(Served(8100)) << "the customer wants it with cream: the refused serve goes unnoticed";
  }
  {
    SCOPED_TRACE("flatbread grill with a topping tray set: ignored, said so, serve panel 3");
    Enter("Restaurant16_1", 2, 1, [&] {
      RunnerAs<MachineTutorialController16>()->ingredientTopping = Get<ToppingIngredient>("Kitchen/GarlicSauceTray");
    });
    EXPECT_TRUE(engine::Log::Contains("MachineTutorialController16: the topping tray set in the scene is not used"));
    Play({{1.5, nullptr},
          {0.25, [&] { EXPECT_EQ(StateOf("Kitchen/ChickenGrills/ChickenGrill1"), MachineStates::Working); }},
          {4.1, [&] { EXPECT_EQ(FoodAt("Kitchen/Plates/Plate1"), 16841); }},
          {0.1, nullptr}});
    ExpectEnded();
    ExpectServed(16841);
  }
}

TEST_F(TutorialScenesTest, TheAsparagusPanelWaitsForWhatIsLeftOfTheSteamerOrForHowLongItHasBeenDone) {
  // Between the steamer tap and the topping tap 0.25 + 4.5 + 0.25 = 5 s of game
  // time pass; a steamer of 3 s is done 2 s before, one of 7 s needs 2 s more.
  struct Case {
    const char* name;
    float steamer;
    bool instantCook;
    double wait;
  };
  const Case cases[] = {
      {"done 2 s before the topping tap", 3, false, 2.3},
      {"2 s short at the topping tap", 7, false, 2.3},
      {"instant cook", 7, true, 0.2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Enter("Restaurant9_2", 7, 8, [&] {
      SetWorkTime(7, 920, c.steamer);
      if (c.instantCook) LevelDataController::Instance()->AddItem(kInstantCook);
    });
    const std::string steamer = "Kitchen/AsparagusSteamerGroup/AsparagusSteamer";
    double startedAt = 0;
    Play({{1, nullptr},
          {0.1,
           [&] {
             startedAt = engine::Time::time();
             EXPECT_EQ(StateOf(steamer), MachineStates::Working);
           }},
          {0.25, [&] { EXPECT_EQ(StateOf("Kitchen/StewPots/StewPot1"), MachineStates::Working); }},
          {c.instantCook ? 0.2 : 4.5, [&] { EXPECT_EQ(FoodAt("Kitchen/Plates/Plate1"), 9600); }},
          {0.25, [&] {
             EXPECT_EQ(FoodAt("Kitchen/Plates/Plate1"), 9654);
             if (!c.instantCook) EXPECT_NEAR(std::abs(engine::Time::time() - startedAt - c.steamer), 2, 4 * kFrame);
           }}});
    // The wait follows the time measured, frames and all.
    const double d = std::abs(engine::Time::time() - startedAt - c.steamer);
    EXPECT_NEAR(UntilPanel(), c.instantCook ? c.wait : 0.3 + d, kSlack);
    EXPECT_EQ(FoodAt("Kitchen/AsparagusPlates/AsparagusPlate1"), 9300) << "the steamer has plated the asparagus";
    ASSERT_TRUE(TapPanel());
    Play({{0.1, nullptr}});
    ExpectEnded();
    ExpectServed(9300);
    ExpectServed(9654);
  }
}

// The combo level's scene, with the shipped drink tip pending: its customer
// orders the drink before the first panel, yet the tip stays quiet while the
// chain runs (a tip popup over the chain froze the level for good) and opens
// at a drink ordered once the level plays.
TEST_F(TutorialScenesTest, TheComboChainServesThreeInARowForItsBonusWhileTheDrinkTipWaitsForTheLevel) {
  constexpr int kDrinkTip = 308, kDrink = 1000, kToast = 1100, kJamToast = 1105;
  EventManager* tips = nullptr;
  Enter("Restaurant1_2", 1, 8, [&] {
    DataController::Instance()->GetTutorialData().clear();
    engine::Object* services = engine::Object::Create("Services");
    services->AddComponent<APIController>();
    tips = services->AddComponent<EventManager>();
    tips->registerEvents = {GameEvent::LoadAsset("Food 1000")};
    tips->InitiateGameEvent();
  });
  ASSERT_NE(tips->registerEvents.front(), nullptr);
  auto tipShown = [] { return !engine::Object::FindObjectsOfType<WaterFoodTutorialPanel>().empty(); };
  auto combo = [] { return engine::Object::FindObjectOfType<ComboBarController>()->Combo(); };
  // Each tap's serve, seen right after it.
  Play({{1,
         [&] {
           EXPECT_TRUE(Get<CustomerController>("TutorialCustomer")->isWaiting);
           EXPECT_EQ(FoodAt("Kitchen/Plates/Plate1"), kToast) << "the plates hold their food";
           EXPECT_TRUE(ServedFoods().empty());
         }},
        {5.5, [&] { EXPECT_EQ(ServedFoods(), std::vector<int>{kDrink}) << "the drink, from the drink stations"; }},
        {0.25, [&] { EXPECT_EQ(ServedFoods(), (std::vector<int>{kDrink, kToast})); }},
        {0.25, [&] { EXPECT_EQ(ServedFoods(), (std::vector<int>{kDrink, kToast, kJamToast})); }}});
  // The combo panel, the level still held.
  EXPECT_NEAR(UntilPanel(), 0.5, kSlack);
  EXPECT_FALSE(Level()->isPlaying);
  EXPECT_EQ(combo(), 3) << "three in a row";
  EXPECT_GT(Level()->comboGold, 0) << "the combo's bonus";
  EXPECT_FALSE(tipShown()) << "no tip over the chain";
  EXPECT_FALSE(std::count(DataController::Instance()->GetTutorialData().begin(),
                          DataController::Instance()->GetTutorialData().end(), kDrinkTip));
  EXPECT_EQ(Events("tut_first_combo"), 0);
  ASSERT_TRUE(TapPanel());
  EXPECT_EQ(Events("tut_first_combo"), 1);
  ExpectEnded();
  // The loop starts once: its start step names the level for analytics once.
  h.Advance(30);
  int levelNamed = 0;
  for (const auto& p : analytics->userProperties()) levelNamed += p.name == "Level";
  EXPECT_EQ(levelNamed, 1);
  EXPECT_TRUE(Level()->isPlaying);
  // A drink ordered while the level plays brings the tip.
  for (int frame = 0; frame < 120 * 60 && !tipShown(); ++frame) h.Step();
  ASSERT_TRUE(tipShown()) << "the drink tip once the level plays";
  EXPECT_EQ(engine::Time::timeScale(), 0);
  EXPECT_EQ(std::count(DataController::Instance()->GetTutorialData().begin(),
                       DataController::Instance()->GetTutorialData().end(), kDrinkTip),
            1);
}

// The chains that bring in a second customer once the first is served.
TEST_F(TutorialScenesTest, TwoCustomerChainsBringTheSecondCustomerOnTheFirstServe) {
  {
    SCOPED_TRACE("cake, then mousse");
    Enter("Restaurant6_1", 13, 1);
    Play({{1, nullptr},
          {0.25, [&] { EXPECT_FALSE(Tappable("Kitchen/SpongeTray")) << "the first holder is locked until the end"; }},
          {4.1, nullptr},
          {0.25, [&] { EXPECT_FALSE(Find("SecondCustomer")->activeSelf()); }},
          {0.1, [&] { EXPECT_TRUE(Find("SecondCustomer")->activeSelf()); }},
          {4, nullptr},
          {0.2, [&] { EXPECT_NE(StateOf("Kitchen/MousseChiller"), MachineStates::Standby); }},
          {6.3, nullptr}});
    ExpectEnded();
    ExpectServed(6164);
    ExpectServed(6400);
    EXPECT_TRUE(Tappable("Kitchen/SpongeTray"));
    EXPECT_TRUE(Tappable("Kitchen/MousseChiller"));
  }
  {
    SCOPED_TRACE("kebab, then matcha, with instant cook: the grill still waits its full time");
    Enter("Restaurant10_1", 8, 1, [] { LevelDataController::Instance()->AddItem(kInstantCook); });
    Play({{1, nullptr},
          {0.25, nullptr},
          {0.25, nullptr},
          {4.1, [&] { EXPECT_FALSE(Find("SecondCustomer")->activeSelf()); }},
          {0.25, [&] { EXPECT_TRUE(Find("SecondCustomer")->activeSelf()); }},
          {5, nullptr},
          {0.2, nullptr},
          {0.2, nullptr}});
    ExpectEnded();
    ExpectServed(10157);
    ExpectServed(10400);
  }
  {
    SCOPED_TRACE("chicken, then hau: the level starts on the second station tap only");
    Enter("Restaurant18_1", 4, 1);
    Play({{1, nullptr},
          {0.25, nullptr},
          {6.1,
           [&] {
             EXPECT_TRUE(Find("SecondCustomer")->activeSelf());
             EXPECT_FALSE(UIController::Instance()->CanBack());
             EXPECT_NE(Runner(), nullptr);
           }},
          {5.5, [&] { EXPECT_FALSE(Customers()->isWorking) << "no level loop yet"; }},
          {0.2, nullptr},
          {6.3, nullptr}});
    ExpectEnded();
    h.Advance(0.5 + kFrame);
    EXPECT_TRUE(Customers()->isWorking);
    ExpectServed(18900);
    ExpectServed(18800);
  }
}

}  // namespace
