// Before a level: the 30-minute suggestion on Play, the booster toggles with
// their one-time pointers, the booster suggestion and the goal tooltips.
#include <gtest/gtest.h>

#include "UpgradeFixture.h"
#include "data/LevelDataController.h"
#include "menu/ItemBtnController.h"
#include "menu/ItemHelperController.h"
#include "menu/LevelSelectHelper.h"
#include "menu/TooltipController.h"
#include "shop/ShopController.h"
#include "platform/Localization.h"

namespace menutest {
namespace {

using engine::testing::TapObject;

// Anti-overcook and double coin are open from the start, instant cook once 1-15 is won.
inline const char* kItems = R"({"items":[
  {"id":100000,"itemName":"Anti Overcook","unlock":"1_1","cost":20},
  {"id":110000,"itemName":"Double Coin","unlock":"1_1","cost":30},
  {"id":120000,"itemName":"Instant Cook","unlock":"1_16","cost":30}]})";

// Builds the JSON of a level in restaurant 1. The goal type, limit type and condition are each
// repeated three times, so they stay the same whichever of the three stages the level is at. Only
// the goal amounts differ, 30, 40 and 50, so a level not yet won asks for 30.
std::string Level(int id, int objective, int limit, int condition) {
  return "{\"chapter\":1,\"id\":" + std::to_string(id) + ",\"key\":1,\"objectiveType\":[" + std::to_string(objective) +
         "," + std::to_string(objective) + "," + std::to_string(objective) +
         "],\"objective\":[30,40,50],\"limitType\":[" + std::to_string(limit) + "," + std::to_string(limit) + "," +
         std::to_string(limit) + "],\"limit\":[60,60,60],\"conditionType\":[" + std::to_string(condition) + "," +
         std::to_string(condition) + "," + std::to_string(condition) + "]}";
}

// Adds to the upgrade fixture three levels with different goals, hand-built booster buttons and
// pointers, and readers for what a tap leaves behind in the level data, the tutorial record and
// the analytics.
class HelperTest : public UpgradeTest {
 public:
  // The assets are written before LoadLocalData so that the load finds them. The levels' numbers
  // matter to the tests below: objective 1, 2 or 3 is gold, hearts or dishes, and limit 1 is time
  // while 2 is customers.
  HelperTest() {
    world.WriteAsset("item_config", kItems);
    // Level 1-2 asks for gold, 1-3 for hearts with no burned food, 1-4 for dishes.
    world.WriteAsset("LevelsData/level_1_2", Level(2, 1, 1, 0));
    world.WriteAsset("LevelsData/level_1_3", Level(3, 2, 2, 1));
    world.WriteAsset("LevelsData/level_1_4", Level(4, 3, 2, 3));
    hub().LoadLocalData();
    hub().currentChapter = 1;
    helper = menu->levelSelectHelper.get();
  }
  // The stamp `ago` seconds before now, as the single-precision preference holds it.
  void StampAgo(double ago) {
    // Single precision can round a large stamp by more than a second, which would blur the line
    // between 1799 and 1800. So the stamp is rounded first and the clock is moved relative to the
    // rounded value: if rounding added d seconds, the clock moves by ago + d, and the age comes
    // out as exactly `ago`.
    const double stamp = static_cast<float>(DataController::NowStamp());
    engine::Prefs::SetFloat(LevelSelectHelper::HELPER_TIMESTAMP, static_cast<float>(stamp));
    world.h().clock().Advance(stamp + ago - DataController::NowStamp());
  }
  // Builds a booster button wired by hand and leaves it inactive. The caller sets any pointers and
  // then activates it, so the component has its fields by the time it is first enabled.
  ItemBtnController* Booster(int id, engine::Vec2 at) {
    engine::Object* o = Button("Booster" + std::to_string(id), canvas, at, {});
    o->SetActive(false);
    auto* b = o->AddComponent<ItemBtnController>();
    o->GetComponent<engine::Button>()->onClick.AddListener(o, [b] { b->OnClick(); });
    b->itemId = id;
    b->tick = engine::Object::Create("Tick", o);
    b->boostSelected = engine::Object::Create("Selected", o);
    b->recommendTag = engine::Object::Create("Recommended", o);
    b->plusIcon = engine::Object::Create("Plus", o);
    b->boostSprites = {"locked", "unlocked"};
    b->boosterImage = o->GetComponent<engine::Image>();
    // The count sits inside a badge object, which the tests reach as the text's parent to see
    // whether the badge is shown.
    b->itemCount = engine::Object::Create("Count", engine::Object::Create("Badge", o))->AddComponent<engine::Text>();
    // Buying is counted here, so a test can tell a tap that starts buying from one that arms.
    b->onClickBuy.AddListener(o, [this] { ++buys; });
    return b;
  }
  // An inactive template for a pointer. Being inactive, it is left out when the tests search for
  // pointers, so the search finds just the spawned copy.
  ItemSelectTutorialPanel* Pointer(const std::string& name) {
    engine::Object* o = engine::Object::Create(name, canvas);
    o->SetActive(false);
    return o->AddComponent<ItemSelectTutorialPanel>();
  }
  // Asks the level data rather than the button, so the tests can check that the tick agrees with
  // what is really armed.
  bool Armed(int id) { return levels().CheckItemActive(id); }
  // Counts the reports of one tutorial step. The step is the name of the event's single parameter,
  // and an event with more parameters is not counted.
  int TutorialEvents(const std::string& step) const {
    int n = 0;
    for (const auto& e : analytics->events())
      if (e.name == "tut_boost_level_select" && e.params.size() == 1 && e.params[0].name == step) ++n;
    return n;
  }
  // True when the id is recorded exactly once, so a step recorded twice fails as well as one not
  // recorded.
  bool Done(int id) {
    const auto& done = hub().GetTutorialData();
    return std::count(done.begin(), done.end(), id) == 1;
  }

  LevelSelectHelper* helper = nullptr;
  // Runs on across taps within a test; a test that loops over cases resets it itself.
  int buys = 0;
};

// One row of the suggestion test: the state of level 1-7, the money, the stock, the age of the
// last suggestion in seconds and whether a new one is due.
struct HelperCase {
  const char* name;
  bool won17;
  int gold, rubies;
  int boosters;  // double coin in stock
  double ago;
  bool shows;
};

// Half an hour is inclusive: 1799 seconds is too early and 1800 is enough. An upgrade counts once
// 1-7 is won, while a booster in stock counts before that. The last row shows that waiting alone,
// even 5000 seconds, is not enough.
TEST_F(HelperTest, SuggestsEveryThirtyMinutesAnUpgradeOrTheRecommendedBooster) {
  hub().SetLevelState(1, 1, 1);
  // Level 1-2 asks for gold, which makes double coin the recommended booster that the stock rows
  // rely on.
  levels().LoadLevel(1, 2);
  for (const HelperCase c : {HelperCase{"upgrade, 1799 s", true, 1000, 0, 0, 1799, false},
                             HelperCase{"upgrade, 1800 s", true, 1000, 0, 0, 1800, true},
                             HelperCase{"upgrade before 1-7", false, 1000, 0, 0, 1800, false},
                             HelperCase{"booster before 1-7", false, 0, 0, 1, 1800, true},
                             HelperCase{"booster, 1799 s", false, 0, 0, 1, 1799, false},
                             HelperCase{"neither", true, 0, 0, 0, 5000, false}}) {
    SCOPED_TRACE(c.name);
    hub().SetLevelState(1, 7, c.won17 ? 1 : 0);
    hub().SetGold(c.gold);
    hub().SetRuby(c.rubies);
    // Stock left by an earlier row would make a later row suggest a booster, so it is emptied
    // before this row's own is added.
    hub().GetGameData().itemStates.clear();
    if (c.boosters) hub().AddItem(110000, c.boosters);
    StampAgo(c.ago);
    EXPECT_EQ(helper->CanShowHelper(), c.shows);
  }
}

// The budget is 1000 gold plus 10 rubies at 20 each, 1200 in total. A price of 1199 is below it
// and passes; 1200 only equals it and fails. In the third row the machine is already at level 3,
// the end of its three prices, so even a price of 1 offers no upgrade.
TEST_F(HelperTest, TheBudgetCountsRubiesAtTwentyAndMustExceedTheCost) {
  for (const auto& [price, level, affordable] :
       std::vector<std::tuple<int, int, bool>>{{1199, 1, true}, {1200, 1, false}, {1, 3, false}}) {
    SCOPED_TRACE(price);
    world.WriteAsset("RestaurantsData/res_config_1",
                     "{\"id\":1,\"restaurantName\":\"R1\",\"sceneName\":\"Restaurant1\",\"keyRequired\":0,"
                     "\"levelProgressLock\":[16],\"ingredients\":[],\"machines\":[{\"id\":110,\"level\":" +
                         std::to_string(level) + ",\"unlock\":1,\"upgradePrices\":[0," + std::to_string(price) +
                         ",4000]}]}");
    // Loading also reads the saved record, so the win and the money are set after it.
    hub().LoadLocalData();
    hub().SetLevelState(1, 7, 1);
    hub().SetGold(1000);
    hub().SetRuby(10);
    EXPECT_EQ(helper->CanUpgradeMachine(), affordable);
    // The restaurant lists no ingredients, so there is none to upgrade whatever the budget.
    EXPECT_FALSE(helper->CanUpgradeIngredients());
  }
}

// Gold comes first, then the no-burning condition. Level 1-4 has neither, and 0 stands for no
// recommendation.
TEST_F(HelperTest, RecommendsDoubleCoinForGoldElseAntiOvercookForNoBurning) {
  hub().SetLevelState(1, 1, 1);
  for (const auto& [level, recommended] : std::vector<std::pair<int, int>>{{2, 110000}, {3, 100000}, {4, 0}}) {
    levels().LoadLevel(1, level);
    EXPECT_EQ(levels().GetRecommendItemId(), recommended) << level;
  }
}

TEST_F(HelperTest, PlayWithOnlyAnUpgradeRenewsTheStampAndShowsNothing) {
  engine::Object* o = engine::Object::Create("Suggestion", canvas);
  o->SetActive(false);
  // The template stays inactive, so the searches below count just the panels opened from it.
  helper->itemHelperTemplate = o->AddComponent<ItemHelperController>();
  helper->cameraCanvas = canvas;
  Win(7);
  hub().SetGold(1000);
  // Level 1-4 recommends no booster, which leaves the upgrade as the one reason to suggest.
  levels().LoadLevel(1, 4);
  StampAgo(4000);
  ASSERT_TRUE(helper->CanShowHelper());
  helper->OpenHelperPanel();
  world.h().Step();
  EXPECT_EQ(engine::Object::FindObjectsOfType<ItemHelperController>().size(), 0u);
  // 4000 seconds had passed, so a refusal right after opening shows that the stamp was renewed
  // even though no panel appeared.
  EXPECT_FALSE(helper->CanShowHelper());
  // With the booster in stock, the suggestion shows it.
  hub().AddItem(110000, 1);
  levels().LoadLevel(1, 2);
  // The half hour is counted again from the stamp the first opening renewed. The gold is still
  // there, so this also covers an upgrade and a booster being due together.
  world.h().clock().Advance(1800);
  ASSERT_TRUE(helper->CanShowHelper());
  helper->OpenHelperPanel();
  world.h().Step();
  auto shown = engine::Object::FindObjectsOfType<ItemHelperController>();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]->itemId, 110000);
}

// One row of the tap test. `unlocked` sets nothing up; it states what the item config gives, where
// instant cook is still locked because 1-15 is not won.
struct Tap {
  const char* name;
  int id;
  bool unlocked;
  int stock;
  bool armedBefore;
  bool armedAfter, buys, message;
};

TEST_F(HelperTest, ABoosterTapArmsDisarmsBuysOrExplains) {
  for (const Tap c : {Tap{"in stock", 100000, true, 2, false, true, false, false},
                      Tap{"armed", 100000, true, 2, true, false, false, false},
                      Tap{"no stock", 100000, true, 0, false, false, true, false},
                      Tap{"locked", 120000, false, 2, false, false, false, true}}) {
    SCOPED_TRACE(c.name);
    buys = 0;
    // Armed boosters live in the level data and outlast the button, so they are cleared along with
    // the stock before each row.
    levels().items.clear();
    hub().GetGameData().itemStates.clear();
    hub().AddItem(c.id, c.stock);
    // Both tutorials done: no pointers.
    hub().GetTutorialData() = {c.id, c.id + 1};
    ItemBtnController* b = Booster(c.id, {400, -450});
    b->gameObject()->SetActive(true);
    world.h().Advance(0.2);
    // The armed row gets there with a real tap, so the button and the level data both hold the
    // booster before the tap under test.
    if (c.armedBefore) {
      ASSERT_TRUE(TapObject(b->gameObject()));
    }
    ASSERT_TRUE(TapObject(b->gameObject()));
    world.h().Advance(0.2);
    EXPECT_EQ(Armed(c.id), c.armedAfter);
    EXPECT_EQ(b->tick->activeSelf(), c.armedAfter);
    EXPECT_EQ(b->boostSelected->activeSelf(), c.armedAfter);
    // The badge is hidden while the booster is armed, as the tick takes over, and also while it is
    // locked.
    EXPECT_EQ(b->itemCount->gameObject()->parent()->activeSelf(), c.unlocked && !c.armedAfter);
    EXPECT_EQ(buys, c.buys ? 1 : 0);
    EXPECT_EQ(Active(message->messagePage.get()) && message->messageText->text == hub().GetItemUnlockMessage(c.id),
              c.message);
    // The text shows the stock, a plus sign when there is none, and nothing while locked. Arming
    // and disarming use up no stock, so the armed row still reads 2.
    EXPECT_EQ(b->itemCount->text, c.unlocked ? (c.stock ? std::to_string(c.stock) : "+") : "");
    // The message is closed and the button destroyed, with time for both to finish, so the next
    // row does not see this row's message.
    message->OnHide();
    engine::Object::Destroy(b->gameObject());
    world.h().Advance(0.5);
  }
}

TEST_F(HelperTest, TheBuyPointerShowsOnceWithTheRecordAndItsReport) {
  hub().SetLevelState(1, 1, 1);
  ItemBtnController* b = Booster(100000, {400, -450});
  b->itemBuyTutorial = Pointer("BuyPointer");
  b->itemEquipTutorial = Pointer("EquipPointer");
  b->gameObject()->SetActive(true);
  world.h().Step();
  EXPECT_EQ(engine::Object::FindObjectsOfType<ItemSelectTutorialPanel>().size(), 1u);
  EXPECT_EQ(TutorialEvents("buy"), 1);
  EXPECT_TRUE(Done(100001));
  EXPECT_FALSE(Done(100000));
  EXPECT_EQ(menu->tabIndex, 5);
  // The pointer's tap is the button's: with no stock it starts buying and
  // the shop's close brings the equip pointer.
  ASSERT_NE(shop, nullptr);
  auto pointers = engine::Object::FindObjectsOfType<ItemSelectTutorialPanel>();
  ASSERT_EQ(pointers.size(), 1u);
  pointers[0]->onClickCallback();
  EXPECT_EQ(buys, 1);
  ASSERT_TRUE(shop->onShopClose);
  hub().AddItem(100000, 3);
  shop->onShopClose();
  EXPECT_EQ(engine::Object::FindObjectsOfType<ItemSelectTutorialPanel>().size(), 2u);
  EXPECT_EQ(TutorialEvents("equip"), 1);
  EXPECT_TRUE(Done(100000));
  // Enabled again: nothing more.
  b->gameObject()->SetActive(false);
  b->gameObject()->SetActive(true);
  world.h().Step();
  EXPECT_EQ(engine::Object::FindObjectsOfType<ItemSelectTutorialPanel>().size(), 2u);
  EXPECT_EQ(TutorialEvents("buy") + TutorialEvents("equip"), 2);
}

TEST_F(HelperTest, InStockWithTheBuyStepOpenTheEquipPointerComesAfterBuying) {
  hub().SetLevelState(1, 1, 1);
  hub().AddItem(110000, 2);
  // The older preference that says the equip step was already seen, named by the booster's id.
  engine::Prefs::SetInt("item_equip_tut110000", 1);
  ItemBtnController* b = Booster(110000, {400, -450});
  b->itemBuyTutorial = Pointer("BuyPointer");
  b->gameObject()->SetActive(true);
  world.h().Step();
  EXPECT_EQ(TutorialEvents("buy"), 1);
  EXPECT_TRUE(b->plusIcon->activeSelf() || b->itemCount->text == "2");
  // The old equip preference counts only once the buy step is done.
  EXPECT_FALSE(Done(110000));
  b->gameObject()->SetActive(false);
  b->gameObject()->SetActive(true);
  world.h().Step();
  // On the second enabling the buy step is done, so the old preference is taken over into the
  // record. No equip pointer is reported, since the player has already had it.
  EXPECT_TRUE(Done(110000));
  EXPECT_EQ(TutorialEvents("equip"), 0);
}

TEST_F(HelperTest, ALevelChangeDisarmsOnlyWhatTheButtonArmed) {
  hub().SetLevelState(1, 1, 1);
  hub().AddItem(100000, 2);
  hub().AddItem(110000, 2);
  // Both steps of both boosters are recorded, so no pointer gets in the way of the taps.
  hub().GetTutorialData() = {100000, 100001, 110000, 110001};
  levels().AddItem(110000);  // armed before the buttons showed
  ItemBtnController* anti = Booster(100000, {400, -450});
  ItemBtnController* coin = Booster(110000, {550, -450});
  anti->gameObject()->SetActive(true);
  coin->gameObject()->SetActive(true);
  world.h().Step();
  EXPECT_TRUE(coin->tick->activeSelf());
  ASSERT_TRUE(TapObject(anti->gameObject()));
  // Both buttons hear of the change, but the coin button did not arm its booster itself and leaves
  // it armed.
  anti->OnSelectLevelChange();
  coin->OnSelectLevelChange();
  EXPECT_FALSE(Armed(100000));
  EXPECT_TRUE(Armed(110000));
  EXPECT_FALSE(anti->tick->activeSelf());
  // The count follows the stock within a tenth of a second.
  hub().AddItem(100000, 5);
  // The stock was 2 and disarming used none, so adding 5 gives 7.
  world.h().Advance(0.15);
  EXPECT_EQ(anti->itemCount->text, "7");
}

TEST_F(HelperTest, TheSuggestionsEquipTogglesTheBooster) {
  hub().SetLevelState(1, 1, 1);
  hub().AddItem(110000, 2);
  hub().GetTutorialData() = {110000, 110001};
  // The test gives the panel no booster id. With 1-2 loaded the recommended one is double coin,
  // and that is what Equip arms.
  levels().LoadLevel(1, 2);
  ItemBtnController* coin = Booster(110000, {550, -450});
  coin->gameObject()->SetActive(true);
  world.h().Step();
  engine::Object* o = engine::Object::Create("Suggestion", canvas);
  auto* suggestion = o->AddComponent<ItemHelperController>();
  Button("Equip", o, {0, -450}, [suggestion] { suggestion->OnClickEquipAndContinue(); });
  world.h().Step();
  engine::Ref<engine::Object> opened = o;
  ASSERT_TRUE(TapObject(o->Find("Equip")));
  EXPECT_TRUE(Armed(110000));
  world.h().Advance(0.3);
  // The suggestion has closed (read through a Ref: the object may be gone).
  EXPECT_TRUE(!opened || engine::Object::FindObjectsOfType<ItemHelperController>().empty());
  // Opened again over the armed booster, Equip disarms it.
  engine::Object* again = engine::Object::Create("Suggestion2", canvas);
  auto* second = again->AddComponent<ItemHelperController>();
  world.h().Step();
  second->OnClickEquipAndContinue();
  EXPECT_FALSE(Armed(110000));
}

// One row of the tooltip test: the level to load, the handler to call, the expected text key and
// whether the amount is shown.
struct Tip {
  int level;
  void (TooltipController::*open)();
  const char* key;
  bool amount;
};

// One tooltip object serves all the rows, so each row also depends on the previous one having
// closed properly. Level 1-2 has condition 0, for which the condition tip falls back to the
// customer limit text.
TEST_F(HelperTest, TooltipsNameTheGoalByTypeAndCloseOnTheNextTouch) {
  engine::Object* o = Button("Goal", canvas, {0, 300}, {});
  o->GetComponent<engine::Image>()->sprite = "goal_icon";
  auto* tip = o->AddComponent<TooltipController>();
  tip->tipPanel = engine::Object::Create("Tip", o);
  tip->tipPanel->SetActive(false);
  tip->icon = engine::Object::Create("Icon", tip->tipPanel.get())->AddComponent<engine::Image>();
  tip->amountText = engine::Object::Create("Amount", tip->tipPanel.get())->AddComponent<engine::Text>();
  tip->descriptionText = engine::Object::Create("Text", tip->tipPanel.get())->AddComponent<engine::Text>();
  for (const Tip c : {Tip{2, &TooltipController::OnClickObjectiveTips, "tooltip_earn_coin", true},
                      Tip{3, &TooltipController::OnClickObjectiveTips, "tooltip_earn_like", true},
                      Tip{4, &TooltipController::OnClickObjectiveTips, "tooltip_earn_dish", true},
                      Tip{2, &TooltipController::OnClickLimitTips, "tooltip_time_limit", false},
                      Tip{3, &TooltipController::OnClickLimitTips, "tooltip_cus_limit", false},
                      Tip{2, &TooltipController::OnClickConditionTips, "tooltip_cus_limit", false},
                      Tip{3, &TooltipController::OnClickConditionTips, "tooltip_burn_limit", false},
                      Tip{4, &TooltipController::OnClickConditionTips, "tooltip_leave_limit", false}}) {
    SCOPED_TRACE(c.key);
    levels().LoadLevel(1, c.level);
    (tip->*c.open)();
    EXPECT_TRUE(tip->tipPanel->activeSelf());
    // The tip's icon had no sprite of its own; it is taken from the image of the goal that was
    // clicked.
    EXPECT_EQ(tip->icon->sprite, "goal_icon");
    EXPECT_EQ(tip->descriptionText->text, Localization::Format(Localization::GetTranslation(c.key), {"30"}));
    // Only the goal tips show an amount. It is 30, the first of the three goals, as none of these
    // levels has been won.
    EXPECT_EQ(tip->amountText->gameObject()->activeSelf(), c.amount);
    if (c.amount) {
      EXPECT_EQ(tip->amountText->text, "30");
    }
    engine::testing::TapAt({50, 50});
    EXPECT_FALSE(tip->tipPanel->activeSelf());
    // The flag must fall together with the panel, or the tooltip would still count as open when
    // the next row opens it.
    EXPECT_FALSE(tip->isTipOpen);
  }
}

}  // namespace
}  // namespace menutest
