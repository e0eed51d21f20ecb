// The level loop on the test kitchen: set-up, start, play, the end of an
// attempt, continue offers and the end of the level, with a scripted player
// who serves through the plates' tap areas and answers the continue panel
// through its buttons. Analytics and tracking posts are recorded.
#include <algorithm>
#include <functional>
#include <memory>

#include "KitchenFixture.h"
#include "data/PlayerClassifyController.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/Screen.h"
#include "engine/Settings.h"
#include "engine/ui/Button.h"
#include "engine/view/SpriteRenderer.h"
#include "level/ComboBarController.h"
#include "level/BuyOrWatchAdsItemPanel.h"
#include "level/EndGameItemPanel.h"
#include "level/GoalsTarget.h"
#include "level/LosePanelController.h"
#include "level/PausePanelController.h"
#include "level/WinPanelController.h"
#include "platform/Analytics.h"
#include "platform/Http.h"
#include "platform/Services.h"
#include "services/APIController.h"
#include "ui/UIController.h"

namespace kitchentest {
namespace {

// These are the numbers the level data uses for its objective and limit types. The condition types
// stay plain numbers below: 0 none, 1 no burned food, 2 no thrown food, 3 no customer left
// unserved.
constexpr int kGold = 1, kHearts = 2, kDishes = 3;
constexpr int kTime = 1, kCustomers = 2;

// Answers every request at once and keeps it.
class RecordingHttp : public platform::IHttpClient {
 public:
  // The callback runs inside Send, so a caller has its answer before Send returns; that is why
  // Update has nothing to do and nothing is in flight. The request is stored first and can be read
  // whatever the callback does.
  void Send(platform::HttpRequest request, platform::HttpCallback done) override {
    requests.push_back(request);
    platform::HttpResponse ok;
    ok.status = 200;
    ok.body = "{}";
    done(ok);
  }
  void Update(double) override {}
  size_t inFlight() const override { return 0; }
  std::vector<platform::HttpRequest> requests;
};

// A level of bread orders, one dish per customer.
KitchenSetup BreadLevel(int objectiveType, int objective, int limitType, int limit, int condition = 0,
                        int patience = 40) {
  KitchenSetup setup = LoopLevel(objectiveType, objective, limitType, limit, condition);
  // The capture copies the earlier define before the assignment replaces it. Captured by
  // reference, it would call itself without end. The general rules run first, and the bread
  // settings are then laid over them.
  setup.define = [rules = setup.define, patience](LevelData& level) {
    rules(level);
    // The lists have three equal entries, like those of LoopLevel, so the level plays the same at
    // whichever state it is loaded.
    level.waves = {"1_1_1_1_1_1_1_1", "1_1_1_1_1_1_1_1", "1_1_1_1_1_1_1_1"};
    level.foodSpawnPercents = {"1100_100", "1100_100", "1100_100"};
    level.customerIntervals = {2, 2, 2};
    level.customerWaitTime = {patience, patience, patience};
  };
  return setup;
}

class LevelLoopTest : public KitchenTest {
 protected:
  // The recorders are installed before the service components are created, so that whatever those
  // send is caught. The members http and analytics are already built when this body runs.
  LevelLoopTest() {
    platform::Services::Reset();
    platform::Services::SetHttp(http);
    platform::Services::SetAnalytics(analytics);
    engine::Settings::Set("tracking_url", "http://127.0.0.1:9");
    engine::Object* services = engine::Object::Create("Services");
    services->AddComponent<APIController>();
    services->AddComponent<PlayerClassifyController>();
    services->AddComponent<UIController>();
  }
  // The services are global; without the reset the next test would go on with this test's
  // recorders.
  ~LevelLoopTest() override { platform::Services::Reset(); }

  WinPanelController* Win() const { return Get<WinPanelController>("Panels/WinPanel"); }
  LosePanelController* Lose() const { return Get<LosePanelController>("Panels/LosePanel"); }
  static bool Opened(const UIView* panel) { return panel->gameObject()->activeSelf(); }
  bool Ended() const { return Opened(Win()) || Opened(Lose()); }

  // The kitchen with the free continue packs already claimed and rubies to
  // spare: each offer is the buy-or-watch panel, whose answers the loop tests use.
  void Open(const KitchenSetup& setup = KitchenSetup()) {
    // This Open hides the base one, so the base has to be named. The claims and rubies come after
    // it because it loads the player's data, which would otherwise replace them.
    KitchenTest::Open(setup);
    DataController& hub = *DataController::Instance();
    for (int item : {GameController::kAddCustomers, GameController::kAddSeconds, GameController::kSecondChance})
      hub.ClaimFree(item);
    hub.SetRuby(1000);
  }
  // A panel that is closing can still be found among the objects. Skipping it keeps an answered
  // offer from being taken for a new one.
  BuyOrWatchAdsItemPanel* OfferPanel() const {
    for (auto* panel : engine::Object::FindObjectsOfType<BuyOrWatchAdsItemPanel>())
      if (!panel->isClosing()) return panel;
    return nullptr;
  }
  // The item on offer; 0 while none is.
  int Offered() const {
    BuyOrWatchAdsItemPanel* panel = OfferPanel();
    return panel ? panel->itemId : 0;
  }
  // "Use": buys one for rubies and uses it; "Video": a watched video, as the
  // video service reports it; "Close": declines.
  bool Answer(const std::string& answer) {
    h.Step();  // the panel's first frame sets its buttons
    // The panel is looked up after the frame above, so a panel that closed in that frame gives
    // false instead of a stale pointer.
    BuyOrWatchAdsItemPanel* panel = OfferPanel();
    if (!panel) return false;
    const std::string path = panel->gameObject()->Path() + "/Window/";
    if (answer == "Video") {
      // The order is that of a watched video: the click, the reward, then the close. The reward
      // has to be known by the time the close is reported.
      panel->OnClickWatchAds();
      panel->OnEarnReward();
      panel->OnCloseAds();
      h.Step();
      return true;
    }
    // Any answer other than "Use" and "Video" falls through to the close button, so a misspelled
    // one declines the offer.
    return Tap(path + (answer == "Use" ? "Item/BuyButton" : "CloseButton"));
  }

  enum class Player { Idle, Serve };
  // One frame of the scripted player: a waiting customer's first dish goes
  // onto the free plate, and a tap on the plate serves it.
  void PlayFrame(Player player) {
    // The player holds still while the time scale is 0, since a panel then covers the kitchen, and
    // while plate 1 is taken, since Put asserts that the food can be stored.
    if (player == Player::Serve && FoodOn(1) == 0 && engine::Time::timeScale() > 0)
      for (const auto& c : Customers()->activeCustomers)
        if (c && c->isWaiting && !c->foodOrders.empty()) {
          // Serving ends the call without a frame, so it costs no game time and the caller can
          // test its condition right after the dish. Time moves just on calls that serve nothing.
          Put(1, c->foodOrders.front());
          Tap("Plate1");
          return;
        }
    h.Step();
  }
  // Plays until done() holds; false after maxSeconds of real time.
  bool PlayUntil(const std::function<bool()>& done, Player player, double maxSeconds = 120) {
    // The limit counts unscaled time. A level frozen under an offer has no game time passing, and
    // a limit in game time would never run out there.
    const double end = engine::Time::unscaledTime() + maxSeconds;
    // The condition is tested before the first frame, so one that already holds returns true
    // without moving the level.
    while (!done()) {
      if (engine::Time::unscaledTime() > end) return false;
      PlayFrame(player);
    }
    return true;
  }
  bool OfferOpen() const { return Offered() != 0; }
  // Stops at whichever comes first, a continue offer or the win or lose panel, so callers check
  // Offered() afterwards to tell them apart.
  bool PlayToOfferOrEnd(Player player) {
    return PlayUntil([&] { return OfferOpen() || Ended(); }, player);
  }

  std::vector<std::string> EventNames() const {
    std::vector<std::string> names;
    for (const auto& e : analytics->events()) names.push_back(e.name);
    return names;
  }
  // The tracking posts' bodies, in order.
  std::vector<std::string> Posts() const {
    std::vector<std::string> bodies;
    for (const auto& r : http->requests)
      if (r.url == "http://127.0.0.1:9/api/user/event") bodies.push_back(r.body);
    return bodies;
  }
  static bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

  // The test keeps its own handles to the recorders that the services write to. A test that wants
  // a fresh count has to replace the analytics here and set it in the services again.
  std::shared_ptr<RecordingHttp> http = std::make_shared<RecordingHttp>();
  std::shared_ptr<platform::RecordingAnalytics> analytics = std::make_shared<platform::RecordingAnalytics>();
};

TEST_F(LevelLoopTest, SetUpShowsTheLevelOnTheTopBar) {
  struct Case {
    const char* name;
    int objectiveType, objective, limitType, limit, condition;
    const char *objectiveSprite, *limitSprite, *conditionSprite;
  };
  const Case cases[] = {
      {"gold in 60 s, no condition", kGold, 45, kTime, 60, 0, "ObjectiveGold", "LimitTime", nullptr},
      {"hearts of 8 customers, no burning", kHearts, 5, kCustomers, 8, 1, "ObjectiveHeart", "LimitCustomer",
       "ConditionNoBurn"},
      {"dishes, nobody left unserved", kDishes, 12, kCustomers, 8, 3, "ObjectiveDish", "LimitCustomer",
       "ConditionNoLeave"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The scene is loaded anew for each row, but the recorders live for the whole test, so events
    // and posts of the three rows pile up.
    Open(BreadLevel(c.objectiveType, c.objective, c.limitType, c.limit, c.condition));
    EXPECT_EQ(Get<engine::SpriteRenderer>("ObjectiveIcon")->sprite, c.objectiveSprite);
    EXPECT_EQ(Get<engine::Text>("TopBar/ObjectiveText")->text, "0/" + std::to_string(c.objective));
    EXPECT_FLOAT_EQ(Get<engine::Image>("TopBar/ObjectiveBar")->fillAmount, 0);
    EXPECT_EQ(Get<engine::SpriteRenderer>("LimitIcon")->sprite, c.limitSprite);
    EXPECT_EQ(Get<engine::Text>("TopBar/LimitText")->text, std::to_string(c.limit));
    // A null sprite in the row means that the level has no condition, and then the icon's object
    // is hidden altogether.
    EXPECT_EQ(Find("ConditionIcon")->activeSelf(), c.conditionSprite != nullptr);
    if (c.conditionSprite) {
      EXPECT_EQ(Get<engine::SpriteRenderer>("ConditionIcon")->sprite, c.conditionSprite);
    }
    EXPECT_FALSE(Find("TopBar/Cheat")->activeSelf()) << "not a tester";
    // The name begins with the chapter and the level: chapter 1 from the kitchen's default setup,
    // level 6 from LoopLevel.
    EXPECT_EQ(Level()->LevelName(), "1_6_0");
    EXPECT_EQ(Level()->canvasWorld.get(), Find("CanvasWorld"));
    EXPECT_EQ(Level()->ABtesting, "0");
  }
  // A little time is given for the start event and post to go out. The front event then belongs to
  // the first row and the last post to the last one.
  h.Advance(0.2);
  const auto names = EventNames();
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(names.front(), "level_start");
  ASSERT_FALSE(Posts().empty());
  EXPECT_TRUE(Has(Posts().back(), "\"start\"")) << Posts().back();
  EXPECT_TRUE(Has(Posts().back(), "1_6_0")) << Posts().back();
}

TEST_F(LevelLoopTest, TypesWithoutSpritesAndAZeroTargetLeaveTheBarNeutral) {
  // 7, 5 and 9 are an objective, a limit and a condition type without a sprite, and the target of
  // 0 would be the divisor of the bar's fill.
  KitchenSetup setup = BreadLevel(7, 0, 5, 30, 9);
  Open(setup);
  EXPECT_FALSE(Get<engine::SpriteRenderer>("ObjectiveIcon")->enabled());
  EXPECT_FALSE(Get<engine::SpriteRenderer>("LimitIcon")->enabled());
  EXPECT_FALSE(Get<engine::SpriteRenderer>("ConditionIcon")->enabled());
  EXPECT_TRUE(engine::Log::Contains("no objective icon for type 7"));
  // Three gained of zero still shows as "3/0", while the bar stays at 0 even after ten frames in
  // which it could have moved.
  Level()->UpdateObjectiveGain(3);
  h.Step(10);
  EXPECT_FLOAT_EQ(Get<engine::Image>("TopBar/ObjectiveBar")->fillAmount, 0);
  EXPECT_EQ(Get<engine::Text>("TopBar/ObjectiveText")->text, "3/0");
}

TEST_F(LevelLoopTest, ArmedBoostersAreLaidOutByTheScreenRatio) {
  struct Case {
    int width, height;
    float spacing, scale;
  };
  // The ratios are 1.33, 1.6 and 1.78. The first two get the tighter 0.8 layout and the last the
  // full one, so the switch lies somewhere between 1.6 and 1.78.
  for (const Case& c : {Case{1024, 768, 0.8f, 0.8f}, Case{1600, 1000, 0.8f, 0.8f}, Case{1280, 720, 1, 1}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    engine::Screen::SetSize(c.width, c.height);
    // Boosters armed in the previous round are used up first, otherwise they would be laid out and
    // counted again.
    LevelDataController::Instance()->ConsumeItems();
    LevelDataController::Instance()->AddItem(120000);
    LevelDataController::Instance()->AddItem(100000);
    // A new recorder for each round makes the count of two "booster_used" events below that of
    // this round alone.
    analytics = std::make_shared<platform::RecordingAnalytics>();
    platform::Services::SetAnalytics(analytics);
    Open(BreadLevel(kGold, 45, kTime, 60));
    EXPECT_FALSE(Find("BoosterDoubleCoin")->activeSelf());
    // In list order, not the order they were armed in.
    EXPECT_NEAR(Find("BoosterAntiOverCook")->position().x, 4.3f, 1e-4);
    // The second booster stands one spacing to the right of the first: at 4.3 + 0.8 = 5.1 on the
    // narrower screens and at 5.3 on the wide one.
    EXPECT_NEAR(Find("BoosterInstantCook")->position().x, 4.3f + c.spacing, 1e-4);
    EXPECT_FLOAT_EQ(Find("BoosterInstantCook")->position().y, 4.5f);
    EXPECT_FLOAT_EQ(Find("BoosterInstantCook")->localScale().x, c.scale);
    const auto names = EventNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "booster_used"), 2);
  }
  // The screen size is global and outlives the test, so the default is put back for the tests that
  // follow.
  engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
}

TEST_F(LevelLoopTest, StartStepBringsTheFirstWaveAndTheLeadInHoldsPlay) {
  // Starting from 0 makes the 1 read further down proof that the start step wrote it.
  engine::Prefs::SetInt("user_property_level", 0);
  Open(BreadLevel(kGold, 45, kTime, 60));
  EXPECT_FALSE(Customers()->isWorking);
  // The checks stand on both sides of the first wave at 0.5 s: 0.45 s is too early, and 0.55 s is
  // past it.
  h.Advance(0.45);
  EXPECT_FALSE(Customers()->isWorking);
  h.Advance(0.1);
  EXPECT_TRUE(Customers()->isWorking) << "the first wave at 0.5 s";
  EXPECT_EQ(engine::Prefs::GetInt("user_property_level"), 1);
  EXPECT_EQ(analytics->userProperty("Chapter"), "1");
  EXPECT_EQ(analytics->userProperty("Level"), "1_6_0");
  // The lead-in of 2.3 s counts from the first wave, so play starts at about 2.8 s. The clock is
  // at 2.75 s here and at 2.9 s after the next step.
  h.Advance(2.2);
  EXPECT_FALSE(Level()->isPlaying);
  EXPECT_FLOAT_EQ(Level()->playTime, 0);
  h.Advance(0.15);
  EXPECT_TRUE(Level()->isPlaying) << "after the 2.3 s lead-in";
  const float started = Level()->playTime;
  h.Advance(1);
  // Time moves in frames, so the clock may be off by one frame of 1/60 s.
  EXPECT_NEAR(Level()->playTime - started, 1, 1.0 / 60 + 1e-3);
  Level()->isPuddingActive = true;
  const float frozen = Level()->playTime;
  h.Advance(2);
  EXPECT_FLOAT_EQ(Level()->playTime, frozen) << "the pudding stops the clock";
}

TEST_F(LevelLoopTest, ATutorialWaitsForItsCallAndSkipsTheLeadIn) {
  KitchenSetup setup = BreadLevel(kGold, 45, kTime, 60);
  setup.run = KitchenSetup::Run::Tutorial;
  Open(setup);
  EXPECT_FALSE(UIController::Instance()->CanBack());
  // A regular level would be playing after 2.8 s; 5 s show that a tutorial does not start by
  // itself.
  h.Advance(5);
  EXPECT_FALSE(Customers()->isWorking);
  EXPECT_FALSE(Level()->isPlaying);
  Level()->ManualStartGameLoop();
  EXPECT_TRUE(UIController::Instance()->CanBack());
  // The first wave still takes its 0.5 s after the call, but play is already on at 0.55 s, where a
  // regular level would wait until 2.8 s.
  h.Advance(0.55);
  EXPECT_TRUE(Customers()->isWorking);
  EXPECT_TRUE(Level()->isPlaying) << "no lead-in";
}

TEST_F(LevelLoopTest, EachAttemptEndsByTheLimitOrTheCondition) {
  struct Case {
    const char* name;
    KitchenSetup setup;
    Player player;
    std::function<void()> spoil;  // the player's mistake, once playing
    bool won;
    int offer;  // 0: none
    int loseType;
  };
  // The customers order bread alone, so the first tap on the jam toast just bounces it. The second
  // comes 0.2 s later, soon enough to count as a toss.
  auto throwFood = [this] {
    Put(2, kJamToast);  // nobody wants it: the second quick tap tosses it
    Tap("Plate2");
    h.Advance(0.2);
    Tap("Plate2");
  };
  // The wait covers 4 s of cooking and 8 s until the toast burns, with 0.2 s to spare. Nobody
  // serves meanwhile, because the scripted player does not run during Advance.
  auto burnToast = [this] {
    Tap("BreadTray");
    h.Advance(4 + 8 + 0.2);
  };
  // A goal of 999 cannot be reached, so those rows end by their limit. The lose type is 3 for time
  // and 4 for customers, while a broken condition reuses an item id, such as kAntiOverCook for
  // burned food.
  const Case cases[] = {
      {"gold", BreadLevel(kGold, 3, kCustomers, 3), Player::Serve, nullptr, true, 0, 0},
      {"hearts", BreadLevel(kHearts, 3, kCustomers, 3), Player::Serve, nullptr, true, 0, 0},
      {"dishes", BreadLevel(kDishes, 3, kCustomers, 3), Player::Serve, nullptr, true, 0, 0},
      {"time limit", BreadLevel(kGold, 999, kTime, 12), Player::Serve, nullptr, false, GameController::kAddSeconds, 3},
      {"customer limit", BreadLevel(kGold, 999, kCustomers, 2), Player::Serve, nullptr, false,
       GameController::kAddCustomers, 4},
      {"thrown food", BreadLevel(kGold, 20, kCustomers, 4, 2), Player::Serve, throwFood, false,
       GameController::kSecondChance, GameController::kAutoServe},
      {"an unserved customer", BreadLevel(kGold, 20, kCustomers, 4, 3, 6), Player::Idle, nullptr, false,
       GameController::kSecondChance, GameController::kSecondChance},
      {"burned food", BreadLevel(kGold, 20, kCustomers, 4, 1), Player::Serve, burnToast, false,
       GameController::kSecondChance, GameController::kAntiOverCook},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(c.setup);
    // The logs are made after Open and last for one row, so their counts begin at zero and the
    // subscriptions end with the row.
    MessageLog ends(BraskoMessageType::OnGameEnd), wins(BraskoMessageType::OnWinGame);
    if (c.spoil) {
      // The mistake has to wait for play to begin, which comes about 2.8 s after the scene is
      // loaded.
      ASSERT_TRUE(PlayUntil([&] { return Level()->isPlaying; }, c.player));
      c.spoil();
    }
    ASSERT_TRUE(PlayToOfferOrEnd(c.player));
    EXPECT_EQ(Offered(), c.offer);
    if (c.offer) {
      EXPECT_EQ(engine::Time::timeScale(), 0) << "frozen under the offer";
      EXPECT_FALSE(Level()->isPlaying);
      ASSERT_TRUE(Answer("Close"));
      // Once the offer is declined, the end has to come within 2 s of real time.
      ASSERT_TRUE(PlayUntil([&] { return Ended(); }, Player::Idle, 2));
    }
    EXPECT_EQ(Opened(Win()), c.won);
    EXPECT_EQ(Opened(Lose()), !c.won);
    EXPECT_EQ(ends.got.size(), 1u);
    EXPECT_EQ(wins.got.size(), c.won ? 1u : 0u);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_TRUE(Level()->isEndGame);
    const auto& played = LevelDataController::Instance()->playedLevelData();
    ASSERT_TRUE(played);
    EXPECT_EQ(played->result, c.won ? 1 : 0);
    if (!c.won) {
      EXPECT_EQ(played->loseType, c.loseType);
      // A second chance is offered just for a broken condition, so the offer tells which reason
      // the lose panel should show.
      EXPECT_EQ(Lose()->isConditionViolate, c.offer == GameController::kSecondChance);
      EXPECT_EQ(Lose()->isTargetViolate, !Level()->CheckObjective());
    }
  }
}

TEST_F(LevelLoopTest, AUsedUpCustomerLimitLetsDishesOnTheirWayArrive) {
  Open(BreadLevel(kGold, 999, kCustomers, 1));
  // The limit is one customer, so the count reaching 1 is the moment at which it is used up.
  ASSERT_TRUE(PlayUntil([&] { return Level()->totalServerCustomer == 1; }, Player::Serve));
  EXPECT_TRUE(Level()->isPlaying);
  h.Advance(0.9);
  EXPECT_TRUE(Level()->isPlaying) << "1 s of grace";
  EXPECT_EQ(Get<engine::Text>("TopBar/LimitText")->text, "0");
  // With the 0.9 s above this makes 1.1 s, past the grace. Play has stopped but time still runs;
  // the freeze and the offer follow within the next second.
  h.Advance(0.2);
  EXPECT_FALSE(Level()->isPlaying);
  EXPECT_EQ(engine::Time::timeScale(), 1);
  h.Advance(1);
  EXPECT_EQ(engine::Time::timeScale(), 0);
  EXPECT_EQ(Offered(), GameController::kAddCustomers);
}

TEST_F(LevelLoopTest, ACustomerOrderingMoreThanABoardShowsComesWithThreeDishesAndCounts) {
  KitchenSetup setup = BreadLevel(kGold, 999, kCustomers, 2);
  // The rules are wrapped once more: the captured define already holds the bread level's settings,
  // and the waves alone are replaced after it.
  setup.define = [rules = setup.define](LevelData& level) {
    rules(level);
    level.waves = {"1111_1", "1111_1", "1111_1"};
  };
  Open(setup);
  ASSERT_TRUE(PlayUntil([&] { return !Customers()->activeCustomers.empty(); }, Player::Idle, 20));
  EXPECT_EQ(Customers()->activeCustomers[0]->foodOrders, (std::vector<int>{kBread, kBread, kBread}));
  // The level can reach its limit of two just if both large orders are served and counted. A
  // customer lost on the way would keep the offer from coming.
  ASSERT_TRUE(PlayToOfferOrEnd(Player::Serve));
  EXPECT_EQ(Level()->totalServerCustomer, 2) << "both customers came and the limit is used up";
  EXPECT_EQ(Offered(), GameController::kAddCustomers);
}

TEST_F(LevelLoopTest, ContinuesExtendTheLimitUpToThreeTimes) {
  // Armed before Open, so that the level starts with this booster and it can show up in the record
  // of used ones at the end.
  LevelDataController::Instance()->AddItem(110000);
  Open(BreadLevel(kGold, 999, kTime, 10));
  for (const char* answer : {"Use", "Video", "Use"}) {
    SCOPED_TRACE(answer);
    ASSERT_TRUE(PlayToOfferOrEnd(Player::Serve));
    ASSERT_EQ(Offered(), GameController::kAddSeconds);
    // Read while the offer is open, to show that a continue adds to the limit and does not set the
    // play clock back.
    const float before = Level()->playTime;
    ASSERT_TRUE(Answer(answer));
    h.Step(8);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(Level()->isPlaying) << "the lead-in again";
    EXPECT_FLOAT_EQ(Level()->playTime, before) << "play time is kept";
  }
  EXPECT_EQ(Level()->bonusTime, 50);
  EXPECT_TRUE(Level()->isShowAds) << "the video";
  ASSERT_TRUE(PlayToOfferOrEnd(Player::Serve));
  EXPECT_EQ(Offered(), 0) << "no fourth offer";
  EXPECT_TRUE(Opened(Lose()));
  // The limit of 10 s and the bonus of 50 s add up to the 60 s at which the level is finally lost.
  EXPECT_NEAR(Level()->playTime, 60, 0.1);
  const auto& played = LevelDataController::Instance()->playedLevelData();
  ASSERT_TRUE(played);
  // The continues are listed with the armed booster, and the one from the video counts like the
  // two that were paid for.
  EXPECT_EQ(played->UsedBoosterList, (std::vector<int>{100200, 100200, 100200, 110000}));
  EXPECT_TRUE(LevelDataController::Instance()->items.empty()) << "the armed boosters are spent";
}

TEST_F(LevelLoopTest, AddedCustomersComeInAnAdditionWave) {
  struct Case {
    const char* answer;
    int bonus;
  };
  // An item paid for brings three more customers, a watched video one.
  for (const Case& c : {Case{"Use", 3}, Case{"Video", 1}}) {
    SCOPED_TRACE(c.answer);
    Open(BreadLevel(kGold, 999, kCustomers, 2));
    ASSERT_TRUE(PlayToOfferOrEnd(Player::Serve));
    ASSERT_EQ(Offered(), GameController::kAddCustomers);
    ASSERT_TRUE(Answer(c.answer));
    EXPECT_EQ(Level()->bonusCustomer, c.bonus);
    EXPECT_TRUE(Customers()->isWorking) << "an addition wave";
    ASSERT_TRUE(PlayToOfferOrEnd(Player::Serve));
    // With the limit of 2 this is at least 5 customers after "Use" and 3 after "Video", counted
    // when the second offer comes or the level ends.
    EXPECT_GE(Level()->totalServerCustomer, 2 + c.bonus);
    // One entry: the item was used once, and the offer now open has not been answered.
    EXPECT_EQ(Level()->activeItems, std::vector<int>{GameController::kAddCustomers});
  }
}

TEST_F(LevelLoopTest, ASecondChanceForgetsTheBrokenCondition) {
  struct Case {
    const char* name;
    int condition;
  };
  for (const Case& c : {Case{"thrown food", 2}, Case{"burned food", 1}}) {
    SCOPED_TRACE(c.name);
    // The limit of 200 s is far off, so an offer this early must come from the broken condition.
    Open(BreadLevel(kGold, 999, kTime, 200, c.condition));
    MessageLog violations(BraskoMessageType::OnConditionViolate);
    ASSERT_TRUE(PlayUntil([&] { return Level()->isPlaying; }, Player::Idle));
    if (c.condition == 2) {
      Put(2, kJamToast);
      Tap("Plate2");
      h.Advance(0.2);
      Tap("Plate2");
    } else {
      // Two taps put bread into both toasters, so that two foods burn but a single message is
      // expected.
      Tap("BreadTray");
      Tap("BreadTray");
      h.Advance(4 + 8 + 0.2);
      EXPECT_EQ(Level()->burnedFoods.size(), 2u);
      EXPECT_EQ(violations.got.size(), 1u) << "one violation until a second chance";
      // The message carries a point one unit above the first toaster, where the first bread
      // burned.
      EXPECT_EQ(violations.got[0].PositionAt(1), Find("Toaster1")->position() + engine::Vec3(0, 1, 0));
    }
    ASSERT_TRUE(PlayToOfferOrEnd(Player::Idle));
    ASSERT_EQ(Offered(), GameController::kSecondChance);
    ASSERT_TRUE(Answer("Use"));
    EXPECT_TRUE(Level()->throwFoods.empty());
    EXPECT_TRUE(Level()->burnedFoods.empty());
    EXPECT_FALSE(Level()->isSentMessage);
    EXPECT_TRUE(Level()->activeItems.empty()) << "a second chance is not listed";
    // For burned food, forgetting the fault includes the stations: both toasters go from burned
    // back to finished food.
    if (c.condition == 1) {
      EXPECT_EQ(Station("Toaster1")->state, MachineStates::Completed);
      EXPECT_EQ(Station("Toaster2")->state, MachineStates::Completed);
    }
    // 3 s are more than the 2.3 s lead-in that a continue goes through again.
    h.Advance(3);
    EXPECT_TRUE(Level()->isPlaying) << "play resumes";
  }
}

TEST_F(LevelLoopTest, ASecondChanceRefillsTheWaitingCustomers) {
  Open(BreadLevel(kGold, 999, kCustomers, 8, 3, 8));
  ASSERT_TRUE(PlayToOfferOrEnd(Player::Idle));
  ASSERT_EQ(Offered(), GameController::kSecondChance);
  // The customers are noted before the answer, so that the same ones are looked at afterwards and
  // not whoever waits by then.
  std::vector<engine::Ref<CustomerController>> waiting;
  for (const auto& c : Customers()->activeCustomers)
    if (c && c->isWaiting) waiting.push_back(c);
  ASSERT_FALSE(waiting.empty());
  ASSERT_TRUE(Answer("Use"));
  EXPECT_EQ(Level()->totalUnservedCustomer, 0);
  // Their patience is compared right after the answer, before it runs down again.
  for (const auto& c : waiting) EXPECT_FLOAT_EQ(c->remainTime, c->waitTime);
}

TEST_F(LevelLoopTest, TheEndPaysTheRewardAndLeavesTheRecords) {
  struct Case {
    const char* name;
    int objectiveType, objective;
    std::function<void(GameController&)> play;  // what customers and the combo bar report
    int reward;
  };
  // The gold row counts both kinds of gold, 38 + 5 = 43. In the hearts row 150 fits 12 × 10 + 30
  // of combo gold, without the other 70. In the dishes row 100 fits 20 × 5, without the 80.
  const Case cases[] = {
      {"gold: the level's gold", kGold, 40,
       [](GameController& g) {
         g.IncreaseGold(38, false);
         g.IncreaseGold(5, true);
       },
       43},
      {"12 hearts and 30 combo gold", kHearts, 12,
       [](GameController& g) {
         for (int i = 0; i < 12; ++i) g.OnCustomerGiveHeart();
         g.IncreaseGold(30, true);
         g.IncreaseGold(70, false);
       },
       150},
      {"20 dishes, no combo", kDishes, 20,
       [](GameController& g) {
         for (int i = 0; i < 20; ++i) g.servedFoods.push_back(kBread);
         g.IncreaseGold(80, false);
       },
       100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both keys are set beforehand because a win is expected to clear them; if they were missing,
    // the checks below would prove nothing.
    engine::Prefs::SetInt("CanShowUpgrade", 1);
    engine::Prefs::SetInt("1.61", 2);
    LevelDataController::Instance()->AddItem(100000);
    Open(BreadLevel(c.objectiveType, c.objective, kTime, 5));
    // Set after Open, which loads the player's data. From 3, the win brings the energy to 4.
    DataController::Instance()->SetEnergy(3);
    // Drops what was posted while the level opened, so that the two posts counted below are those
    // of the win.
    http->requests.clear();
    MessageLog wins(BraskoMessageType::OnWinGame);
    ASSERT_TRUE(PlayUntil([&] { return Level()->isPlaying; }, Player::Idle));
    // The results are reported straight to the level while the player stays idle, so no served
    // dish adds to the numbers of the row.
    c.play(*Level());
    ASSERT_TRUE(PlayToOfferOrEnd(Player::Idle));
    EXPECT_EQ(Offered(), 0);
    ASSERT_TRUE(Opened(Win()));
    EXPECT_EQ(Get<engine::Text>("Panels/WinPanel/Frame/Gold")->text, std::to_string(c.reward));
    EXPECT_EQ(Level()->levelData.GetRewardExperience(), 50) << "the experience the win panel is given";
    EXPECT_EQ(DataController::Instance()->Energy(), 4) << "the energy comes back";
    LevelDataController* levels = LevelDataController::Instance();
    EXPECT_EQ(levels->collectedGold(), c.reward);
    ASSERT_TRUE(levels->lastestPassedLevel());
    EXPECT_EQ(levels->lastestPassedLevel()->id, 6);
    ASSERT_TRUE(levels->playedLevelData());
    EXPECT_EQ(levels->playedLevelData()->UsedBoosterList, std::vector<int>{100000});
    // The type is 3 although the level is won: it names what ended the attempt, here the time
    // limit.
    EXPECT_EQ(levels->playedLevelData()->loseType, 3);
    EXPECT_EQ(engine::Prefs::GetInt("CanShowUpgrade"), 0);
    EXPECT_FALSE(engine::Prefs::HasKey("1.61"));
    ASSERT_EQ(wins.got.size(), 1u);
    const Message& win = wins.got[0];
    EXPECT_EQ((std::vector<int>{win.IntAt(0), win.IntAt(1), win.IntAt(2), win.IntAt(3)}),
              (std::vector<int>{0, 0, 0, 0}))
        << "level state, burned, thrown, unserved";
    h.Advance(0.2);
    const auto names = EventNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "level_win"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "level_end"), names.end());
    const auto posts = Posts();
    ASSERT_EQ(posts.size(), 2u);
    // The "3" is the number of tries: the two stored in the preferences before the level and this
    // one.
    EXPECT_TRUE(Has(posts[0], "fw_1_6_0") && Has(posts[0], "\"firstwin\"") && Has(posts[0], "\"3\"")) << posts[0];
    EXPECT_TRUE(Has(posts[1], "\"win\"")) << posts[1];
  }
  // What the main menu reads survives the level's scene.
  ASSERT_TRUE(h.LoadScene("Demo"));
  h.Step(2);
  LevelDataController* levels = LevelDataController::Instance();
  ASSERT_TRUE(levels->playedLevelData() && levels->lastestPassedLevel());
  // The scene has changed, but the records are held by the level data controller and still
  // describe the last row: its booster, its dishes objective and its 100 gold.
  EXPECT_EQ(levels->playedLevelData()->UsedBoosterList, std::vector<int>{100000});
  EXPECT_EQ(levels->lastestPassedLevel()->objectiveType, std::vector<int>(3, kDishes));
  EXPECT_EQ(levels->collectedGold(), 100);
}

TEST_F(LevelLoopTest, LossesCountTriesAndASecondLossOffersTheUpgrade) {
  engine::Prefs::DeleteKey("CanShowUpgrade");
  // The preferences carry over from one attempt to the next, which is what lets the second loss be
  // told from the first.
  for (int attempt = 1; attempt <= 2; ++attempt) {
    SCOPED_TRACE("loss " + std::to_string(attempt));
    Open(BreadLevel(kGold, 50, kTime, 5));
    ASSERT_TRUE(PlayUntil([&] { return Level()->isPlaying; }, Player::Idle));
    // 12 of the 50 gold: enough to show progress on the lose panel, too little to win.
    Level()->IncreaseGold(12, false);
    ASSERT_TRUE(PlayToOfferOrEnd(Player::Idle));
    ASSERT_TRUE(Answer("Close"));
    ASSERT_TRUE(PlayUntil([&] { return Ended(); }, Player::Idle, 2));
    EXPECT_EQ(engine::Prefs::GetInt("1.61"), attempt);
    // The key appears with the second loss. After the first it must not exist at all, hence its
    // deletion before the loop.
    EXPECT_EQ(engine::Prefs::HasKey("CanShowUpgrade"), attempt == 2);
    EXPECT_EQ(Get<engine::Text>("Panels/LosePanel/Frame/Progress")->text, "<color=#FF0000>12</color>/50");
    EXPECT_TRUE(Lose()->isTargetViolate);
    EXPECT_FALSE(Lose()->isConditionViolate);
    EXPECT_EQ(Get<engine::Image>("Panels/LosePanel/Frame/ObjectiveIcon")->sprite, "ObjectiveGold");
    ASSERT_TRUE(LevelDataController::Instance()->lastestLoseLevel());
    EXPECT_FALSE(LevelDataController::Instance()->lastestPassedLevel());
    EXPECT_TRUE(Has(Posts().back(), "\"lose\""));
  }
  EXPECT_EQ(engine::Prefs::GetInt("CanShowUpgrade"), 1);
}

TEST_F(LevelLoopTest, TheTestModeCompletionWinsEvenWithABrokenCondition) {
  Open(BreadLevel(kDishes, 6, kCustomers, 5, 2));
  ASSERT_TRUE(PlayUntil([&] { return Level()->isPlaying; }, Player::Idle));
  // The level forbids throwing food, so the condition is already broken when the button is
  // pressed.
  Level()->OnPlayerThrowFood(kBread);
  // The button is invoked directly, since it is hidden from players who are not testers and could
  // not be tapped.
  Get<engine::Button>("TopBar/Cheat")->onClick.Invoke();
  EXPECT_TRUE(Level()->isCheat);
  // The button fills up what the level asks for: six dishes for the goal of 6, with 1 as their id,
  // and five customers for the limit of 5.
  EXPECT_EQ(Level()->servedFoods, std::vector<int>(6, 1));
  EXPECT_EQ(Level()->totalServerCustomer, 5);
  EXPECT_EQ(Level()->totalCustomerVisited, 5);
  ASSERT_TRUE(PlayToOfferOrEnd(Player::Idle));
  EXPECT_EQ(Offered(), 0);
  EXPECT_TRUE(Opened(Win()));
}

TEST_F(LevelLoopTest, AnEventLevelKeepsItsResultToItself) {
  Open(BreadLevel(kGold, 10, kTime, 5));
  // Set after Open but before play begins, so the level is an event by the time its result is
  // handled.
  Level()->isEvent = true;
  // The count is taken before the result, because records may already be there; what matters is
  // that none is added.
  const size_t results = DataController::Instance()->GetGameData().gameResultRecords.size();
  ASSERT_TRUE(PlayUntil([&] { return Level()->isPlaying; }, Player::Idle));
  Level()->IncreaseGold(10, false);
  ASSERT_TRUE(PlayToOfferOrEnd(Player::Idle));
  ASSERT_TRUE(Opened(Win()));
  EXPECT_FALSE(LevelDataController::Instance()->lastestPassedLevel());
  EXPECT_EQ(LevelDataController::Instance()->collectedGold(), 0);
  EXPECT_EQ(DataController::Instance()->GetGameData().gameResultRecords.size(), results) << "not recorded for the tier";
}

TEST_F(LevelLoopTest, LeavingTheApplicationPausesALevelInPlayOnly) {
  struct Case {
    const char* name;
    std::function<void()> before;
    bool opens;
  };
  // 1 s falls into the lead-in and 4 s into play. The last three rows each add one reason not to
  // open the panel: frozen time, a shown advertisement, or a level that is over.
  const Case cases[] = {
      {"during the lead-in", [this] { h.Advance(1); }, true},
      {"during play", [this] { h.Advance(4); }, true},
      {"frozen by a panel",
       [this] {
         h.Advance(4);
         engine::Time::SetTimeScale(0);
       },
       false},
      {"after an advertisement",
       [this] {
         h.Advance(4);
         Level()->isShowAds = true;
       },
       false},
      {"after the end",
       [this] {
         h.Advance(4);
         Level()->OnClickCompleteLevel();
         // Gives the level time to reach its end after the completion, before the application is
         // paused.
         h.Advance(3);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(BreadLevel(kGold, 999, kTime, 60));
    c.before();
    engine::Engine::SendApplicationPause(true);
    h.Step();
    EXPECT_EQ(Find("Panels/PausePanel/Pause")->activeSelf(), c.opens);
    if (c.opens) {
      EXPECT_EQ(engine::Time::timeScale(), 0);
    }
    // An opened pause panel leaves time frozen. It is set going again for the next row and for the
    // tests that follow.
    engine::Time::SetTimeScale(1);
  }
}

}  // namespace
}  // namespace kitchentest
