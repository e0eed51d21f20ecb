// The combo bar's chains and bonuses, the goal board at the start of a level,
// and the parts of the top bar that move while the level plays.
#include <algorithm>

#include "KitchenFixture.h"
#include "data/PlayerClassifyController.h"
#include "engine/Prefs.h"
#include "engine/anim/Animator.h"
#include "engine/view/SpriteRenderer.h"
#include "level/ComboBarController.h"
#include "level/ComboTextController.h"
#include "level/GoalsTarget.h"
#include "level/WinPanelController.h"
#include "ui/UIController.h"

namespace kitchentest {
namespace {

class ComboGoalTest : public KitchenTest {
 protected:
  // The constructor runs before a test calls Open, so the two services already exist when the
  // level is loaded.
  ComboGoalTest() {
    engine::Object* services = engine::Object::Create("Services");
    services->AddComponent<PlayerClassifyController>();
    services->AddComponent<UIController>();
  }
  ComboBarController* Bar() const { return Get<ComboBarController>("ComboBar"); }
};

// Each gap passes before its dish, so the first one is 0. A third, fourth and fifth dish bring 5,
// 10 and 20 gold, and the dish after the fifth starts at 1 again: eight dishes count 1 to 5 and 1
// to 3, which makes 35 + 5 = 40.
TEST_F(ComboGoalTest, DishesInQuickSuccessionMakeAChain) {
  struct Case {
    const char* name;
    bool hardestTier;
    std::vector<double> gaps;  // seconds before each dish
    std::vector<int> chain;    // the chain after each dish
    int comboGold;
  };
  const Case cases[] = {
      {"eight dishes a second apart", false, {0, 1, 1, 1, 1, 1, 1, 1}, {1, 2, 3, 4, 5, 1, 2, 3}, 5 + 10 + 20 + 5},
      {"a dish 2.01 s late starts again", false, {0, 1, 2.01, 1, 1}, {1, 2, 1, 2, 3}, 5},
      {"1.9 s gaps hold the chain", false, {0, 1.9, 1.9}, {1, 2, 3}, 5},
      {"the hardest tier has 1.5 s", true, {0, 1.4, 1.6, 1.4, 1.4}, {1, 2, 1, 2, 3}, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KitchenSetup setup;
    // Five saved results in chapter 2 put this player in the tier where isPro is set; the window
    // then shrinks from 2 s to 1.5 s, so 1.4 s holds the chain and 1.6 s breaks it.
    if (c.hardestTier)
      setup.player = [](DataController& hub) {
        hub.currentChapter = 2;
        for (int i = 0; i < 5; ++i) hub.GetGameData().SaveGameResult(true, false);
      };
    Open(setup);
    EXPECT_EQ(Bar()->isPro, c.hardestTier);
    std::vector<int> chain;
    for (double gap : c.gaps) {
      h.Advance(gap);
      // The dish is reported straight to the level, with no customer and no payment, which is why
      // the level's total below is the combo gold alone.
      Level()->OnFoodServed(kBread);
      chain.push_back(Bar()->Combo());
    }
    EXPECT_EQ(chain, c.chain);
    EXPECT_EQ(Level()->comboGold, c.comboGold);
    EXPECT_EQ(Level()->totalGold, c.comboGold) << "the bonus is gold of the level";
    const int pips = static_cast<int>(std::count_if(Bar()->comboLevels.begin(), Bar()->comboLevels.end(),
                                                    [](const auto& pip) { return pip->activeSelf(); }));
    EXPECT_EQ(pips, c.chain.back());
  }
}

TEST_F(ComboGoalTest, AnIdleBarEmptiesAndATutorialBarWaitsForTheFirstBonus) {
  Open();
  Level()->OnFoodServed(kBread);
  h.Advance(1);
  auto* countDown = Get<engine::Image>("TopBar/ComboCountDown");
  EXPECT_NEAR(countDown->fillAmount, 0.5, 0.02);
  h.Advance(1.1);
  EXPECT_EQ(Bar()->Combo(), 0);
  EXPECT_FLOAT_EQ(countDown->fillAmount, 0);
  EXPECT_FALSE(Find("ComboBar/Pip1")->activeSelf());

  Bar()->isTut = true;
  Level()->OnFoodServed(kBread);
  Level()->OnFoodServed(kBread);
  // 10 s is five times the normal window, so the chain of 2 can survive only through the hold. The
  // third dish earns the bonus, clears isTut and sets the usual 2 s running again.
  h.Advance(10);
  EXPECT_EQ(Bar()->Combo(), 2) << "held open";
  Level()->OnFoodServed(kBread);
  EXPECT_FALSE(Bar()->isTut) << "the first bonus ends the hold";
  h.Advance(2.1);
  EXPECT_EQ(Bar()->Combo(), 0);
}

TEST_F(ComboGoalTest, TheThirdDishOfAChainShowsItsEffectAndBonusAtTheDish) {
  Open(KitchenSetup().AtLevel(6));
  engine::Ref<CustomerController> served;
  for (int n = 0; n < 3; ++n) {
    // Each round overwrites the customer, so after the loop it is the one who got the third dish
    // and whose seat marks the place of the effect.
    served = Want({kBread});
    ASSERT_TRUE(served);
    Put(1, kBread);
    ASSERT_TRUE(Tap("Plate1"));
  }
  h.Advance(0.3);
  EXPECT_EQ(Bar()->Combo(), 3);
  // The copies go under CanvasWorld, beside the stations' clocks.
  auto copies = [this](const std::string& name) {
    std::vector<engine::Object*> found;
    engine::Object* canvas = Find("CanvasWorld");
    for (size_t i = 0; i < canvas->childCount(); ++i)
      if (canvas->GetChild(i)->name() == name) found.push_back(canvas->GetChild(i));
    return found;
  };
  ASSERT_EQ(copies("Combo3Effect").size(), 1u);
  ASSERT_EQ(copies("ComboText").size(), 1u);
  EXPECT_TRUE(copies("Combo4Effect").empty());
  engine::Object* effect = copies("Combo3Effect")[0];
  EXPECT_TRUE(effect->activeSelf());
  const std::string seat = served->currentSeat->gameObject()->name();
  EXPECT_EQ(effect->position(), Find(seat + "/Board/Slot0")->position() + engine::Vec3(0, 0.2f, -0.1f));
  auto* text = copies("ComboText")[0]->GetComponent<ComboTextController>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->gameObject()->position(), effect->position());
  ASSERT_TRUE(text->comboText);
  EXPECT_TRUE(text->comboText->gameObject()->IsChildOf(text->gameObject())) << "the copy's own label";
  EXPECT_EQ(text->comboText->text, "+ 5");
  h.Advance(1);
  EXPECT_TRUE(copies("ComboText").empty()) << "the text goes after 1 s";
  EXPECT_EQ(copies("Combo3Effect").size(), 1u);
  // With the 0.3 s and 1 s before, 3 s have passed since the third dish was served, beyond the 2.6
  // s of the effect; after 1.3 s it was still there.
  h.Advance(1.7);
  EXPECT_TRUE(copies("Combo3Effect").empty()) << "the effect after 2.6 s";

  // Play cannot reach a chain of 6, as it starts over after 5, so the values on both sides of 3 to
  // 5 are passed in directly. The earlier copies are gone by now, so an empty list means that none
  // was made.
  for (int combo : {1, 2, 6, 7}) Bar()->SpawnComboEffect({0, 0, 0}, combo);
  h.Step();
  for (const char* name : {"Combo3Effect", "Combo4Effect", "Combo5Effect", "ComboText"})
    EXPECT_TRUE(copies(name).empty()) << "only chains of 3 to 5 show";
}

TEST_F(ComboGoalTest, TheGoalBoardLocksTheBackKeyAndAnnouncesTheStart) {
  struct Case {
    const char* name;
    int objectiveType, limitType, condition;
    const char* conditionSprite;  // null: the objective stands alone
  };
  const Case cases[] = {
      {"hearts in a time limit, no burning", 2, 1, 1, "ConditionNoBurn"},
      {"dishes for 15 customers, no condition", 3, 2, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KitchenSetup setup = LoopLevel(c.objectiveType, 10, c.limitType, 15, c.condition);
    ASSERT_NO_FATAL_FAILURE(Open(setup));
    MessageLog starts(BraskoMessageType::OnGameStart);
    const engine::Vec3 iconAt{-1, 0, -6};
    auto* icon = Get<engine::SpriteRenderer>("GoalBoard/ObjectiveIcon");
    EXPECT_EQ(icon->sprite, c.objectiveType == 2 ? "ObjectiveHeart" : "ObjectiveDish");
    EXPECT_EQ(Get<engine::Text>("GoalBoard/Canvas/ObjectiveText")->text, "10");
    EXPECT_EQ(Get<engine::SpriteRenderer>("GoalBoard/ConditionIcon")->enabled(), c.conditionSprite != nullptr);
    if (c.conditionSprite) {
      EXPECT_EQ(Get<engine::SpriteRenderer>("GoalBoard/ConditionIcon")->sprite, c.conditionSprite);
      EXPECT_EQ(icon->gameObject()->position(), iconAt);
    } else {
      // With no condition beside it the icon moves to x = -1 + 0.65 = -0.35, with y and z at 0.
      EXPECT_EQ(icon->gameObject()->position(), (engine::Vec3{iconAt.x + 0.65f, 0, 0}));
    }

    h.Advance(3);
    engine::testing::PressBack();
    EXPECT_FALSE(Find("Panels/PausePanel/Pause")->activeSelf()) << "the back key is locked";
    EXPECT_TRUE(starts.got.empty());
    // The start comes between 3 s and 4.1 s after opening; by then the board has gone and the back
    // key works again.
    h.Advance(1.1);
    ASSERT_EQ(starts.got.size(), 1u);
    const Message& start = starts.got[0];
    EXPECT_EQ((std::vector<int>{start.IntAt(0), start.IntAt(1), start.IntAt(2), start.IntAt(3), start.IntAt(4)}),
              (std::vector<int>{c.objectiveType, c.limitType, c.condition, 1, 6}));
    EXPECT_EQ(engine::Object::FindObjectOfType<GoalsTarget>(), nullptr) << "the board is gone";
    engine::testing::PressBack();
    EXPECT_TRUE(Find("Panels/PausePanel/Pause")->activeSelf()) << "the back key pauses the level";
    EXPECT_EQ(engine::Time::timeScale(), 0);
  }
}

TEST_F(ComboGoalTest, TheTopBarFollowsTheObjectiveAndTheLimit) {
  Open(LoopLevel(1, 10, 1, 15, 0));
  h.Advance(2.9);
  ASSERT_TRUE(Level()->isPlaying);
  Level()->IncreaseGold(5, false);
  Level()->ScaleObjecttiveIcon();
  auto* bar = Get<engine::Image>("TopBar/ObjectiveBar");
  auto* text = Get<engine::Text>("TopBar/ObjectiveText");
  // The fill and the pop are caught midway at 0.05 s and finished by 0.15 s, at 5 / 10 = 0.5 of
  // the bar.
  h.Advance(0.05);
  EXPECT_GT(bar->fillAmount, 0);
  EXPECT_LT(bar->fillAmount, 0.5f);
  EXPECT_GT(Level()->gameObject()->localScale().x, 1) << "the pop";
  h.Advance(0.1);
  EXPECT_FLOAT_EQ(bar->fillAmount, 0.5f);
  EXPECT_EQ(text->text, "5/10");
  EXPECT_FLOAT_EQ(Level()->gameObject()->localScale().x, 1);
  EXPECT_FALSE(Find("TopBar/ObjectiveBar/Complete")->activeSelf());
  // 5 + 7 = 12 passes the goal of 10: the bar stops at full while the text goes on counting.
  Level()->IncreaseGold(7, false);
  Level()->ScaleObjecttiveIcon();
  h.Advance(0.15);
  EXPECT_FLOAT_EQ(bar->fillAmount, 1) << "kept at full";
  EXPECT_EQ(text->text, "12/10");
  EXPECT_TRUE(Find("TopBar/ObjectiveBar/Complete")->activeSelf());

  // 15 s of play: the limit text counts down and flickers once from 10 s left.
  auto* flicker = Get<engine::Animator>("TopBar/LimitText");
  // Counts over the animator's whole record of calls, so an unchanged 1 later means the flicker
  // was not started again.
  auto flickers = [&] { return std::count(flicker->calls().begin(), flicker->calls().end(), "Play(Flicker)"); };
  // The bar checks took 0.3 s, so about 4.8 s of play are gone and 10.2 s left, shown rounded up
  // as 11. One second more leaves 9.2 s, shown as 10, and the flicker starts.
  h.Advance(4.5);
  EXPECT_EQ(Get<engine::Text>("TopBar/LimitText")->text, "11");
  EXPECT_EQ(flickers(), 0);
  h.Advance(1);
  EXPECT_EQ(Get<engine::Text>("TopBar/LimitText")->text, "10");
  EXPECT_EQ(flickers(), 1);
  h.Advance(3);
  EXPECT_EQ(flickers(), 1);
  // The flag is set directly; without it the text would drop by 3 in the next 3 s.
  Level()->isPuddingActive = true;
  const std::string shown = Get<engine::Text>("TopBar/LimitText")->text;
  h.Advance(3);
  EXPECT_EQ(Get<engine::Text>("TopBar/LimitText")->text, shown) << "the pudding holds the clock";
}

TEST_F(ComboGoalTest, TheHintHandFindsTheKitchenAfterThreeSeconds) {
  Open(LoopLevel(1, 10, 1, 15, 0));
  EXPECT_TRUE(Level()->plates.empty());
  h.Advance(3.1);
  EXPECT_EQ(Level()->plates.size(), 2u);
  std::vector<std::string> machines;
  for (const auto& m : Level()->machines) machines.push_back(m->gameObject()->Path());
  std::sort(machines.begin(), machines.end());
  EXPECT_EQ(machines, (std::vector<std::string>{"CoffeeGroup/Coffee1", "Toaster1", "Toaster2"}))
      << "the stations in play";
  EXPECT_EQ(Level()->lstHolder.size(), 1u);
  EXPECT_EQ(Level()->toppings.size(), 2u);
  EXPECT_EQ(Level()->GetFoddOnPlate(), nullptr);
  Put(2, kBread);
  ASSERT_NE(Level()->GetFoddOnPlate(), nullptr);
  EXPECT_EQ(Level()->GetFoddOnPlate()->FoodId(), kBread);
}

TEST_F(ComboGoalTest, AFourthWinLeavesTheTriesAlone) {
  KitchenSetup setup = LoopLevel(1, 10, 1, 15, 0);
  setup.player = [](DataController& hub) { hub.SetLevelState(1, 6, 3); };
  engine::Prefs::SetInt("1.64", 4);
  Open(setup);
  h.Advance(2.9);
  Level()->IncreaseGold(10, false);
  // 10 gold meets the goal and 17 s outlasts the limit of 15 s, so the attempt ends as a win. The
  // panel is asserted first, since an unchanged 4 would prove nothing without a finished win.
  h.Advance(17);
  ASSERT_TRUE(Find("Panels/WinPanel")->activeSelf());
  EXPECT_EQ(Level()->LevelName(), "1_6_3");
  EXPECT_EQ(engine::Prefs::GetInt("1.64"), 4);
}

}  // namespace
}  // namespace kitchentest
