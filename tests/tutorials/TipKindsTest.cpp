// The seven tip kinds driven by bus messages and their popups by taps: which
// payloads open a popup, what it shows, how it freezes and frees the level and
// the back key, and what its taps do.
#include "TipFixture.h"
#include "app/ScriptedPlayer.h"
#include "engine/input/Collider2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "level/Machine.h"
#include "level/ToppingIngredient.h"
#include "platform/Localization.h"
#include "menu/MainMenuController.h"
#include "support/Taps.h"
#include "tutorials/TutorialChain.h"

namespace {

using engine::Vec3;
using tiptest::Tip;
using tiptest::TipTest;

// A station that counts the food it throws away.
class CountingStation : public Machine {
 public:
  TV_BEHAVIOUR(CountingStation, Machine)
  int tossed = 0;
  bool FillIngredent() override { return false; }
  bool ServeFood() override { return false; }
  void TossFood() override { ++tossed; }
  void BackToWorkingStatus() override {}
};

struct Row {
  const char* what;
  std::vector<MessageValue> payload;
  bool shows;
};

class KindsTest : public TipTest {
 public:
  // One tip, registered by a run's start.
  GameEvent* Only(const std::string& text) {
    WriteTip("Tip", text);
    if (!Registry({"Tip"})) return nullptr;
    StartRun();
    return TipNamed("Tip");
  }
  template <class Popup>
  std::vector<Popup*> Popups() {
    return engine::Object::FindObjectsOfType<Popup>();
  }
  static std::string TextOf(const engine::Ref<engine::Text>& label) { return label ? label->text : "<none>"; }
  bool CanBack() const { return stack->CanBack(); }
  // The next run of the game on a record that has seen no tip.
  void NewRun() {
    world.Restart();
    stack = engine::Object::Create("Services")->AddComponent<UIController>();
    hub().LoadLocalData();
    hub().GetTutorialData().clear();
    analytics = std::make_shared<platform::RecordingAnalytics>();
    platform::Services::SetAnalytics(analytics);
  }
};

// ---- the condition and the limit ----

TEST_F(KindsTest, TheConditionTipOpensOnlyForItsConditionAndAFullPayload) {
  const Row rows[] = {
      {"its condition", {1, 2, 2, 1, 14}, true},
      {"another condition", {1, 2, 1, 1, 14}, false},
      {"no condition", {1, 2, 0, 1, 14}, false},
      {"too short to hold a condition", {1, 2}, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    NewRun();
    GameEvent* tip =
        Only(Tip("ConditionTutorial", 302, BraskoMessageType::OnGameStart, "\"condition\":2", "TipConditionPanel"));
    ASSERT_TRUE(tip);
    Send(BraskoMessageType::OnGameStart, row.payload);
    auto popups = Popups<ConditionTutorialPanelController>();
    ASSERT_EQ(popups.size(), row.shows ? 1u : 0u);
    EXPECT_EQ(tip->isCompleted, row.shows);
    EXPECT_EQ(Subscribed(tip), !row.shows);
    EXPECT_EQ(Listed(302), row.shows);
    EXPECT_EQ(engine::Time::timeScale(), row.shows ? 0.f : 1.f);
    EXPECT_EQ(CanBack(), !row.shows);
    if (row.shows) {
      EXPECT_EQ(TextOf(popups[0]->tutorialMessage), Localization::GetTranslation("tut_throw_condidtion"));
    }
  }
  EXPECT_TRUE(Logged("tut_limit_violate").empty());
}

// A tutorial level's step chain owns the screen and the time scale: while it
// runs, every kind lets its message pass and stays pending; once the chain's
// object is gone, the next such message opens the popup.
TEST_F(KindsTest, WhileAStepChainRunsNoTipOpensAndEachWaitsForALaterMessage) {
  struct Quiet {
    const char* what;
    std::string tip;
    BraskoMessageType type;
    std::vector<MessageValue> payload;
    int id;
  };
  const Quiet rows[] = {
      {"the condition", Tip("ConditionTutorial", 302, BraskoMessageType::OnGameStart, "\"condition\":2",
                            "TipConditionPanel"),
       BraskoMessageType::OnGameStart, {1, 2, 2, 1, 14}, 302},
      {"the drink", Tip("FoodTutorial", 308, BraskoMessageType::OnFoodOrder, "\"foodId\":1000", "TipWaterPanel"),
       BraskoMessageType::OnFoodOrder, {1000, Vec3{0, 0, 0}}, 308},
      {"the hearts", Tip("HeartGoalTutorial", 313, BraskoMessageType::HeartGoal, "", "TipHeartPanel"),
       BraskoMessageType::HeartGoal, {Vec3{0, 0, 0}}, 313},
  };
  for (const Quiet& row : rows) {
    SCOPED_TRACE(row.what);
    NewRun();
    GameEvent* tip = Only(row.tip);
    ASSERT_TRUE(tip);
    engine::Object* chain = engine::Object::Create("Tutorial");
    chain->AddComponent<TutorialChain>();
    Send(row.type, row.payload);
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_FALSE(tip->isCompleted);
    EXPECT_TRUE(Subscribed(tip));
    EXPECT_FALSE(Listed(row.id));
    engine::Object::Destroy(chain);
    Send(row.type, row.payload);
    EXPECT_EQ(engine::Time::timeScale(), 0.f) << "its popup, after the chain";
    EXPECT_TRUE(Listed(row.id));
  }
}

TEST_F(KindsTest, ATipForConditionZeroOpensWithAnEmptyTextInALevelWithoutCondition) {
  GameEvent* tip =
      Only(Tip("ConditionTutorial", 300, BraskoMessageType::OnGameStart, "\"condition\":0", "TipConditionPanel"));
  ASSERT_TRUE(tip);
  Send(BraskoMessageType::OnGameStart, {1, 2, 0, 1, 1});
  auto popups = Popups<ConditionTutorialPanelController>();
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(TextOf(popups[0]->tutorialMessage), "");
}

TEST_F(KindsTest, TheLimitTipReadsTheLimitAndLogsItsNumber) {
  const Row rows[] = {
      {"its limit", {1, 1, 0}, true},
      {"the customers limit", {1, 2, 0}, false},
      {"too short", {1}, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    NewRun();
    GameEvent* tip =
        Only(Tip("TimeLimitTutorial", 304, BraskoMessageType::OnGameStart, "\"limit\":1", "TipConditionPanel"));
    ASSERT_TRUE(tip);
    Send(BraskoMessageType::OnGameStart, row.payload);
    auto popups = Popups<ConditionTutorialPanelController>();
    ASSERT_EQ(popups.size(), row.shows ? 1u : 0u);
    EXPECT_EQ(Listed(304), row.shows);
    EXPECT_EQ(CanBack(), !row.shows);
    EXPECT_EQ(Logged("tut_limit_violate"), row.shows ? std::vector<std::string>{"1"} : std::vector<std::string>{});
    if (row.shows) {
      EXPECT_EQ(TextOf(popups[0]->tutorialMessage), Localization::GetTranslation("tut_time_limit"));
    }
  }
}

TEST_F(KindsTest, ALevelStartMatchingBothTipsOpensBothAndTheFirstClosedLetsTimeRun) {
  WriteTip("Condition 1",
           Tip("ConditionTutorial", 301, BraskoMessageType::OnGameStart, "\"condition\":1", "TipConditionPanel"));
  WriteTip("Time Limit 1",
           Tip("TimeLimitTutorial", 304, BraskoMessageType::OnGameStart, "\"limit\":1", "TipConditionPanel"));
  ASSERT_TRUE(Registry({"Condition 1", "Time Limit 1"}));
  StartRun();
  Send(BraskoMessageType::OnGameStart, {1, 1, 1, 1, 11});
  auto popups = Popups<ConditionTutorialPanelController>();
  ASSERT_EQ(popups.size(), 2u);
  // The later subscriber hears the message first, so its id is recorded first.
  const std::vector<int> done = hub().GetTutorialData();
  ASSERT_GE(done.size(), 2u);
  EXPECT_EQ(done[done.size() - 2], 304);
  EXPECT_EQ(done.back(), 301);
  EXPECT_EQ(engine::Time::timeScale(), 0.f);

  ASSERT_TRUE(engine::testing::TapObject(popups[1]->gameObject()->Find("Panel/Shade")));
  EXPECT_EQ(Popups<ConditionTutorialPanelController>().size(), 1u);
  EXPECT_EQ(engine::Time::timeScale(), 1.f);  // the other popup is still open
  EXPECT_TRUE(CanBack());
  ASSERT_TRUE(
      engine::testing::TapObject(Popups<ConditionTutorialPanelController>()[0]->gameObject()->Find("Panel/Shade")));
  EXPECT_TRUE(Popups<ConditionTutorialPanelController>().empty());
}

TEST_F(KindsTest, EachConditionTypeHasItsOwnPhrasesAndOtherTypesNone) {
  struct Texts {
    int type;
    const char* condition;
    const char* violation;
  } rows[] = {
      {0, nullptr, nullptr},
      {1, "tut_burned_condidtion", "tut_burn_violate"},
      {2, "tut_throw_condidtion", "tut_throw_violate"},
      {3, "tut_cus_leave_condition", "tut_cus_leave_violate"},
      {4, nullptr, nullptr},
  };
  for (const Texts& row : rows) {
    SCOPED_TRACE(row.type);
    EXPECT_EQ(ConditionTutorial::ConditionText(row.type),
              row.condition ? Localization::GetTranslation(row.condition) : "");
    EXPECT_EQ(ConditionViolateTutorial::ViolationText(row.type),
              row.violation ? Localization::GetTranslation(row.violation) : "");
  }
}

// ---- the broken condition ----

class ViolationTest : public KindsTest {
 public:
  GameEvent* Violation() {
    return Only(Tip("ConditionViolateTutorial", 305, BraskoMessageType::OnConditionViolate, "\"condition\":1",
                    "TipViolationPanel"));
  }
};

TEST_F(ViolationTest, ItOpensAtEveryBreakingOfItsConditionAndNeverCompletes) {
  GameEvent* tip = Violation();
  ASSERT_TRUE(tip);
  const Row rows[] = {
      {"its condition", {1, Vec3{2, -1, 0}}, true},
      {"another condition", {2, Vec3{2, -1, 0}}, false},
      {"no position", {1}, false},
      {"its condition again", {1, Vec3{-3, 1, 0}}, true},
  };
  size_t shown = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Send(BraskoMessageType::OnConditionViolate, row.payload);
    auto popups = Popups<ConditionViolatePanelController>();
    ASSERT_EQ(popups.size(), row.shows ? 1u : 0u);
    EXPECT_FALSE(tip->isCompleted);
    EXPECT_TRUE(Subscribed(tip));
    if (!row.shows) continue;
    ++shown;
    const Vec3 at = popups[0]->mask->transform()->WorldPosition();
    const Vec3 to = std::get<Vec3>(row.payload[1]);
    EXPECT_EQ(at.x, to.x);
    EXPECT_EQ(at.y, to.y);
    EXPECT_EQ(at.z, -1.f);  // the mask's own depth
    EXPECT_EQ(TextOf(popups[0]->tutorialMessage), Localization::GetTranslation("tut_burn_violate"));
    EXPECT_FALSE(CanBack());
    EXPECT_EQ(engine::Time::timeScale(), 1.f);  // frozen from the next frame
    world.h().Step();
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    ASSERT_TRUE(engine::testing::TapObject(popups[0]->gameObject()->Find("Panel/Shade")));
    EXPECT_TRUE(Popups<ConditionViolatePanelController>().empty());
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_TRUE(CanBack());
  }
  EXPECT_EQ(Logged("tut_condition_violate"), std::vector<std::string>(shown, "1"));
  EXPECT_FALSE(Listed(305));
}

TEST_F(ViolationTest, TheLevelCanvasIsHiddenUntilTheTapWhenThereIsOne) {
  for (bool withCanvas : {true, false}) {
    SCOPED_TRACE(withCanvas ? "with a level canvas" : "without one");
    NewRun();
    engine::Object* canvas = withCanvas ? engine::Object::Create("Canvas") : nullptr;
    ASSERT_TRUE(Violation());
    Send(BraskoMessageType::OnConditionViolate, {1, Vec3{0, 0, 0}});
    auto popups = Popups<ConditionViolatePanelController>();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0]->mainCanvas.get(), canvas);
    if (canvas) {
      EXPECT_FALSE(canvas->activeSelf());
    }
    world.h().Step();
    ASSERT_TRUE(engine::testing::TapObject(popups[0]->gameObject()->Find("Panel/Shade")));
    if (canvas) {
      EXPECT_TRUE(canvas->activeSelf());
    }
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
  }
}

// ---- the new dish ----

TEST_F(KindsTest, TheFoodTipOpensOnceForItsDishEvenTwiceInOneOrder) {
  const Row rows[] = {
      {"another dish", {1105, Vec3{1, 2, 0}}, false},
      {"no position", {1130}, false},
      {"its dish", {1130, Vec3{1, 2, 0}}, true},
      {"its dish again, in the same order", {1130, Vec3{2, 2, 0}}, false},
  };
  GameEvent* tip = Only(Tip("FoodTutorial", 311, BraskoMessageType::OnFoodOrder, "\"foodId\":1130", "TipFoodPanel"));
  ASSERT_TRUE(tip);
  size_t expected = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Send(BraskoMessageType::OnFoodOrder, row.payload);
    if (row.shows) ++expected;
    EXPECT_EQ(Popups<CommonFoodTutorialPanel>().size(), expected);
  }
  EXPECT_TRUE(tip->isCompleted);
  EXPECT_TRUE(Listed(311));
  EXPECT_EQ(Logged("tut_food_first_time"), std::vector<std::string>{"1130"});
  auto* popup = Popups<CommonFoodTutorialPanel>()[0];
  const Vec3 at = popup->mask->transform()->WorldPosition();
  EXPECT_EQ(at.x, 1.f);
  EXPECT_EQ(at.y, 2.f);
  EXPECT_EQ(engine::Time::timeScale(), 0.f);
  EXPECT_FALSE(CanBack());
  ASSERT_TRUE(engine::testing::TapObject(popup->gameObject()->Find("Panel/Shade")));
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
  EXPECT_TRUE(CanBack());
  world.h().Advance(0.2);
  EXPECT_TRUE(Popups<CommonFoodTutorialPanel>().empty());
}

TEST_F(KindsTest, TheTwoStepFoodPopupTopsFromItsTwoTraysAndSkipsATrayThatIsNotThere) {
  GameEvent* tip =
      Only(Tip("FoodTutorial", 309, BraskoMessageType::OnFoodOrder, "\"foodId\":1115", "TipFoodPanel1115"));
  ASSERT_TRUE(tip);
  // Only one tray in the scene: the second step's index 1 is not there.
  engine::Object* tray = engine::Object::Create("JamTray");
  auto* jam = tray->AddComponent<ToppingIngredient>();
  jam->foodId = 5;
  world.h().Step();
  jam->isIngredientUnlocked = true;
  stack->SetCanBack(false);
  Send(BraskoMessageType::OnFoodOrder, {1115, Vec3{0, 1, 0}});
  auto popups = Popups<CommonFoodTutorialPanel>();
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_TRUE(popups[0]->longTut);
  engine::Object* shade = popups[0]->gameObject()->Find("Panel/Shade");
  auto* step = popups[0]->Mask->GetComponent<engine::RectTransform>();
  EXPECT_NE(step->anchoredPosition(), popups[0]->pos);
  ASSERT_TRUE(engine::testing::TapObject(shade));
  EXPECT_FALSE(popups[0]->longTut);
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
  EXPECT_TRUE(CanBack());
  EXPECT_EQ(step->anchoredPosition(), popups[0]->pos);
  EXPECT_EQ(engine::Object::FindObjectsOfType<CommonFoodTutorialPanel>().size(), 1u);  // stays for its second step
  stack->SetCanBack(false);
  ASSERT_TRUE(engine::testing::TapObject(shade));
  EXPECT_TRUE(engine::Log::Contains("Food tip: tray 1 of 1 does not exist, no topping added"));
  EXPECT_FALSE(CanBack());  // the second step leaves the back key alone
  world.h().Advance(0.2);
  EXPECT_TRUE(Popups<CommonFoodTutorialPanel>().empty());
}

TEST_F(KindsTest, TheWaterPopupLeavesTheBackKeyAsItWasAndClosesWithoutADrinkGroup) {
  for (bool locked : {false, true}) {
    SCOPED_TRACE(locked ? "back key locked" : "back key free");
    NewRun();
    ASSERT_TRUE(Only(Tip("FoodTutorial", 308, BraskoMessageType::OnFoodOrder, "\"foodId\":1000", "TipWaterPanel")));
    stack->SetCanBack(!locked);
    Send(BraskoMessageType::OnFoodOrder, {1000, Vec3{0, 0, 0}});
    auto popups = Popups<WaterFoodTutorialPanel>();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    EXPECT_EQ(CanBack(), !locked);
    ASSERT_TRUE(engine::testing::TapObject(popups[0]->gameObject()->Find("Panel/Shade")));
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    world.h().Advance(0.3);
    EXPECT_TRUE(Popups<WaterFoodTutorialPanel>().empty());
    EXPECT_TRUE(engine::Log::Contains("Food tip: no drink station group in the scene, nothing served"));
    EXPECT_EQ(CanBack(), !locked);
  }
}

// ---- the burned food ----

class TossTest : public KindsTest {
 public:
  TossTest() {
    engine::Object* o = engine::Object::Create("Toaster");
    o->transform()->position = {3, -2, 0};
    station = o->AddComponent<CountingStation>();
    station->id = 110;
  }
  GameEvent* Toss() { return Only(Tip("FoodTossTutorial", 312, BraskoMessageType::OnFoodBurned, "", "TipTossPanel")); }
  CountingStation* station = nullptr;
};

TEST_F(TossTest, ABurnOutsideTheNoThrowConditionOpensThePopupOnTheStation) {
  const Row rows[] = {
      {"under the no-throw condition", {2, Vec3{3, -1, 0}, engine::Ref<engine::Behaviour>()}, false},
      {"without the station", {0, Vec3{3, -1, 0}}, false},
      {"in a level without condition", {0, Vec3{3, -1, 0}, engine::Ref<engine::Behaviour>()}, true},
  };
  GameEvent* tip = Toss();
  ASSERT_TRUE(tip);
  stack->SetCanBack(true);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    std::vector<MessageValue> payload = row.payload;
    if (payload.size() == 3) payload[2] = engine::Ref<engine::Behaviour>(station);
    Send(BraskoMessageType::OnFoodBurned, payload);
    EXPECT_EQ(Popups<FoodTossTutorialPanel>().size(), row.shows ? 1u : 0u);
    EXPECT_EQ(tip->isCompleted, row.shows);
    EXPECT_EQ(Subscribed(tip), !row.shows);
  }
  auto* popup = Popups<FoodTossTutorialPanel>()[0];
  EXPECT_EQ(popup->burnMachine.get(), station);
  EXPECT_EQ(popup->mask->transform()->WorldPosition().x, 3.f);
  EXPECT_EQ(popup->mask->transform()->WorldPosition().y, -2.f);
  EXPECT_EQ(popup->focusBtn->transform()->WorldPosition().x, 3.f);
  EXPECT_EQ(popup->focusBtn->transform()->WorldPosition().y, -2.f);
  EXPECT_EQ(engine::Time::timeScale(), 0.f);
  EXPECT_TRUE(CanBack());  // the back key is not touched
  EXPECT_EQ(Logged("tut_food_burned"), std::vector<std::string>{"110"});
  EXPECT_TRUE(Listed(312));
}

TEST_F(TossTest, OnlyTwoTapsWithinHalfASecondOfRealTimeThrowTheFoodAway) {
  ASSERT_TRUE(Toss());
  Send(BraskoMessageType::OnFoodBurned, {0, Vec3{3, -1, 0}, engine::Ref<engine::Behaviour>(station)});
  auto* popup = Popups<FoodTossTutorialPanel>()[0];
  engine::Object* focus = popup->focusBtn.get();
  ASSERT_TRUE(engine::testing::TapObject(focus));
  EXPECT_EQ(Popups<FoodTossTutorialPanel>().size(), 1u);  // one tap only notes the time
  world.h().Advance(0.6);
  ASSERT_TRUE(engine::testing::TapObject(focus));
  EXPECT_EQ(Popups<FoodTossTutorialPanel>().size(), 1u);  // too late: a new first tap
  EXPECT_EQ(station->tossed, 0);
  EXPECT_EQ(engine::Time::timeScale(), 0.f);
  world.h().Advance(0.3);
  ASSERT_TRUE(engine::testing::TapObject(focus));
  EXPECT_EQ(station->tossed, 1);
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
  world.h().Step();
  EXPECT_TRUE(Popups<FoodTossTutorialPanel>().empty());
}

TEST_F(TossTest, TheScriptedPlayerThrowsTheFoodAwayWithTwoQuickTaps) {
  ASSERT_TRUE(Toss());
  engine::Object::Create("Player")->AddComponent<ScriptedPlayer>();
  Send(BraskoMessageType::OnFoodBurned, {0, Vec3{3, -1, 0}, engine::Ref<engine::Behaviour>(station)});
  ASSERT_EQ(Popups<FoodTossTutorialPanel>().size(), 1u);
  world.h().Advance(1);
  EXPECT_EQ(station->tossed, 1);
  EXPECT_TRUE(Popups<FoodTossTutorialPanel>().empty());
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
}

TEST_F(KindsTest, TheScriptedPlayerReadsBothStepsOfTheHeartPopup) {
  ASSERT_TRUE(Only(Tip("HeartGoalTutorial", 313, BraskoMessageType::HeartGoal, "", "TipHeartPanel")));
  engine::Object::Create("Player")->AddComponent<ScriptedPlayer>();
  Send(BraskoMessageType::HeartGoal, {Vec3{-2, 3, -4}});
  world.h().Advance(4);
  EXPECT_TRUE(Popups<HeartTutorialPanel>().empty());
  EXPECT_TRUE(CanBack());
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
}

// ---- the hearts objective ----

TEST_F(KindsTest, TheHeartPopupTakesTwoTapsAndMovesItsMaskOnTheHeartInDepthToo) {
  GameEvent* tip = Only(Tip("HeartGoalTutorial", 313, BraskoMessageType::HeartGoal, "", "TipHeartPanel"));
  ASSERT_TRUE(tip);
  Send(BraskoMessageType::HeartGoal, {});
  EXPECT_TRUE(Popups<HeartTutorialPanel>().empty());  // no position: not for this tip
  EXPECT_TRUE(Subscribed(tip));
  Send(BraskoMessageType::HeartGoal, {Vec3{-2, 3, -4}});
  auto popups = Popups<HeartTutorialPanel>();
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(TextOf(popups[0]->tutorialMessage), Localization::GetTranslation("tut_heart_1"));
  EXPECT_FALSE(CanBack());
  EXPECT_EQ(engine::Time::timeScale(), 0.f);
  engine::Object* shade = popups[0]->gameObject()->Find("Panel/Shade");
  ASSERT_TRUE(engine::testing::TapObject(shade));
  ASSERT_EQ(Popups<HeartTutorialPanel>().size(), 1u);
  EXPECT_EQ(popups[0]->clickCount, 1);
  EXPECT_EQ(popups[0]->mask->transform()->WorldPosition(), (Vec3{-2, 3, -4}));
  EXPECT_EQ(TextOf(popups[0]->tutorialMessage), Localization::GetTranslation("tut_heart_2"));
  EXPECT_FALSE(CanBack());
  ASSERT_TRUE(engine::testing::TapObject(shade));
  EXPECT_TRUE(Popups<HeartTutorialPanel>().empty());
  EXPECT_TRUE(CanBack());
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
}

// ---- the Play button ----

TEST_F(KindsTest, ThePlayTipPointsOnlyForItsOwnLevelByEitherMessage) {
  struct PlayRow {
    const char* what;
    BraskoMessageType tipType;
    std::vector<MessageValue> payload;
    bool shows;
  } rows[] = {
      {"1-2 selected", BraskoMessageType::OnOpenLevelSelect, {1, 2}, true},
      {"1-3 selected", BraskoMessageType::OnOpenLevelSelect, {1, 3}, false},
      {"an event restaurant's level 2", BraskoMessageType::OnOpenLevelSelect, {51, 2}, false},
      {"only the chapter", BraskoMessageType::OnOpenLevelSelect, {1}, false},
      {"1-2 focused", BraskoMessageType::OnFocusLevel, {1, 2}, true},
  };
  for (const PlayRow& row : rows) {
    SCOPED_TRACE(row.what);
    NewRun();
    engine::Object* canvas = engine::Object::Create("CanvasCamera");
    canvas->AddComponent<engine::Canvas>()->renderMode = engine::RenderMode::ScreenSpaceCamera;
    canvas->AddComponent<engine::CanvasScaler>()->referenceResolution = {1920, 1080};
    canvas->AddComponent<engine::GraphicRaycaster>();
    auto* menu = engine::Object::Create("MainMenu")->AddComponent<MainMenuController>();
    menu->cameraCanvas = canvas;
    menu->SetEnabled(false);  // only its canvas and tab are used here
    GameEvent* tip = Only(Tip("PlayBtnTutorial", 201, row.tipType, "\"chapter\":1,\"level\":2", "TipPlayPointer"));
    ASSERT_TRUE(tip);
    menu->setIndexTab(5);
    Send(row.tipType, row.payload);
    auto pointers = Popups<PlayBtnTutorialPanel>();
    ASSERT_EQ(pointers.size(), row.shows ? 1u : 0u);
    EXPECT_EQ(Listed(201), row.shows);
    EXPECT_EQ(CanBack(), !row.shows);
    if (!row.shows) continue;
    EXPECT_EQ(pointers[0]->gameObject()->transform()->parent, canvas->transform());
    world.h().Step();
    EXPECT_EQ(menu->tabIndex, 1.f);
    world.h().Advance(2.9);
    EXPECT_FALSE(pointers[0]->shown());
    EXPECT_FALSE(pointers[0]->gameObject()->Find("Focus")->activeSelf());
    world.h().Advance(0.2);
    EXPECT_TRUE(pointers[0]->shown());
    ASSERT_TRUE(engine::testing::TapObject(pointers[0]->gameObject()->Find("Focus")));
    EXPECT_TRUE(Popups<PlayBtnTutorialPanel>().empty());
    EXPECT_TRUE(CanBack());
  }
}

}  // namespace
