// The quest controller's start-up over runs and a stepped wall clock, and the
// quest button, panel, rows, toast and pointer of the main menu, by taps.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "QuestFixture.h"
#include "app/ScriptedPlayer.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "support/Taps.h"

namespace {

using engine::Object;
using engine::testing::TapObject;
using questtest::Definition;
using questtest::QuestTest;

int Logged(const std::string& text) {
  int n = 0;
  for (const auto& line : engine::Log::Lines())
    if (line.find(text) != std::string::npos) ++n;
  return n;
}

// ---- start-up ----

TEST_F(QuestTest, TheFirstOpeningDrawsOneQuestPerTierAndWritesEveryFile) {
  Unlock();
  Quests();
  adsRun->ads->OnWatchAdsCompleted("quest_ads_2");
  ASSERT_EQ(adsRun->ads->WatchedCount("quest_ads_2"), 1);
  engine::Prefs::SetInt(QuestController::REWARD_STATE, 1);
  QuestMenu();
  const double drawnAt = DataController::NowStamp();
  world.h().Step();
  // Nothing is listed before the per-frame steps and the wait.
  EXPECT_TRUE(controller().activeQuests.empty());
  Settle();
  ASSERT_EQ(controller().activeQuests.size(), 3u);
  for (int tier = 1; tier <= 3; ++tier) EXPECT_EQ(controller().activeQuests[tier - 1]->tier, tier);
  EXPECT_TRUE(controller().newQuestActived);
  EXPECT_FALSE(QuestController::ClaimState());
  EXPECT_EQ(adsRun->ads->WatchedCount("quest_ads_2"), 0);
  // The stamp is a single-precision float: the draw time to a multiple of 64 s at these dates.
  const double stamp = engine::Prefs::GetFloat(QuestController::QUEST_TIMESTAMP, 0);
  EXPECT_EQ(std::fmod(stamp, 64.0), 0.0);
  EXPECT_LE(std::abs(stamp - drawnAt), 32.0);
  // A file for every definition; the three chosen are the activated ones.
  int activated = 0;
  const std::vector<int> active = ActiveIds();
  for (const Definition& d : questtest::DefaultSet()) {
    std::string file = d.name;
    std::replace(file.begin(), file.end(), ' ', '_');
    ASSERT_TRUE(std::filesystem::exists(QuestFile(file + ".quest"))) << file;
    const bool on = FileOf(file + ".quest")["isActivated"].get<bool>();
    activated += on;
    EXPECT_EQ(on, std::find(active.begin(), active.end(), d.id) != active.end()) << file;
  }
  EXPECT_EQ(activated, 3);
  // The booster of "Burn Three" is still locked: never chosen.
  EXPECT_EQ(std::find(active.begin(), active.end(), 6), active.end());
  // Unclaimed quests are on the bus.
  Quest* coin = controller().activeQuests[0];
  const int before = coin->count;
  hub().SetGold(hub().Gold() + 25);
  if (coin->messageType == BraskoMessageType::OnCoinChange) EXPECT_EQ(coin->count, before + 25);
}

TEST_F(QuestTest, LockedQuestsShowNoButtonAndDrawNothing) {
  Quests();
  QuestMenu();
  Settle();
  EXPECT_FALSE(questMenu->questBtn->activeSelf());
  EXPECT_FALSE(controller().hasInit);
  EXPECT_TRUE(controller().activeQuests.empty());
  EXPECT_FALSE(std::filesystem::exists(QuestFile("Coin_One.quest")));
  EXPECT_EQ(Object::FindObjectsOfType<QuestMenuController>().size(), 1u);
  EXPECT_EQ(questMenu->tutorialPointer(), nullptr);
}

TEST_F(QuestTest, ASecondOpeningInTheRunDrawsNothingAndTheCountdownGoesNegative) {
  Unlock();
  Quests();
  QuestMenu();
  Settle();
  const std::vector<int> set = ActiveIds();
  const float stamp = engine::Prefs::GetFloat(QuestController::QUEST_TIMESTAMP, 0);
  // 303 s past the end of the set.
  world.h().clock().Advance(static_cast<double>(stamp) + QuestController::kSetSeconds + 303 -
                            DataController::NowStamp());
  ReopenMenu();
  Settle();
  EXPECT_EQ(ActiveIds(), set);
  EXPECT_EQ(engine::Prefs::GetFloat(QuestController::QUEST_TIMESTAMP, 0), stamp);
  ASSERT_TRUE(OpenPanel());
  world.h().Advance(1.1);
  EXPECT_EQ(Panel()->countDownText->text, "0h -5m -3s");
  struct Case {
    double remaining;
    const char* text;
  };
  for (const Case c : {Case{43200, "12h 0m 0s"}, Case{3725.5, "1h 2m 5s"}, Case{90000, "25h 0m 0s"},
                       Case{-303, "0h -5m -3s"}, Case{0, "0h 0m 0s"}})
    EXPECT_EQ(QuestPanelController::CountDownText(c.remaining), c.text) << c.remaining;
}

TEST_F(QuestTest, TheCountdownRefreshesOnceASecondOfGameTime) {
  Unlock();
  Quests();
  QuestMenu();
  Settle();
  ASSERT_TRUE(OpenPanel());
  world.h().Advance(1.1);
  const std::string first = Panel()->countDownText->text;
  world.h().clock().Advance(30);
  world.h().Advance(0.5);
  EXPECT_EQ(Panel()->countDownText->text, first);
  world.h().Advance(0.6);
  EXPECT_NE(Panel()->countDownText->text, first);
  // With the game frozen, no refresh.
  const std::string frozen = Panel()->countDownText->text;
  engine::Time::SetTimeScale(0);
  world.h().clock().Advance(30);
  world.h().Advance(3);
  EXPECT_EQ(Panel()->countDownText->text, frozen);
}

TEST_F(QuestTest, ANewRunWithinTwelveHoursKeepsTheSetAndItsCounts) {
  Unlock();
  Quests();
  QuestMenu();
  Settle();
  const std::vector<int> set = ActiveIds();
  for (Quest* q : controller().activeQuests) q->count = q->id;  // progress that only memory holds
  NewRun(11.9);
  Unlock();
  QuestMenu();
  Settle();
  EXPECT_EQ(ActiveIds(), set);
  EXPECT_FALSE(controller().newQuestActived);
  for (const Quest* q : controller().activeQuests) {
    EXPECT_EQ(q->count, q->id) << q->name;
    EXPECT_EQ(q->tmpCount, q->id) << q->name;
  }
}

TEST_F(QuestTest, PastTwelveHoursANewSetIsDrawnWithNoProgress) {
  Unlock();
  Quests();
  QuestMenu();
  Settle();
  for (Quest* q : controller().activeQuests) q->count = 1;
  QuestController::SetClaimState(true);
  const float firstStamp = engine::Prefs::GetFloat(QuestController::QUEST_TIMESTAMP, 0);
  NewRun(12.01);
  Unlock();
  QuestMenu();
  Settle();
  ASSERT_EQ(controller().activeQuests.size(), 3u);
  EXPECT_TRUE(controller().newQuestActived);
  EXPECT_FALSE(QuestController::ClaimState());
  EXPECT_GT(engine::Prefs::GetFloat(QuestController::QUEST_TIMESTAMP, 0), firstStamp);
  for (const Quest* q : controller().activeQuests) EXPECT_EQ(q->count, 0) << q->name;
  for (const Quest* q : controller().activeQuests) EXPECT_EQ(FileOf(q->name.substr(0, q->name.find(' ')) + "_" +
                                                                    q->name.substr(q->name.find(' ') + 1) + ".quest")["count"],
                                                             0);
}

TEST_F(QuestTest, RefreshesDrawEveryOtherOfferableQuestOfTheTierAlike) {
  Unlock();
  Quests();
  QuestMenu();
  Settle();
  hub().SetRuby(1000);
  ASSERT_TRUE(OpenPanel());
  std::map<int, int> drawn;
  for (int tap = 0; tap < 60; ++tap) {
    const int before = controller().activeQuests[2]->id;
    ASSERT_TRUE(TapObject(Row(2)->rubyRefreshBtn.get()));
    const int after = controller().activeQuests[2]->id;
    EXPECT_NE(after, before);
    ++drawn[after];
  }
  // The booster quest is locked; the two others take turns.
  EXPECT_EQ(drawn.count(6), 0u);
  EXPECT_EQ(drawn[5], 30);
  EXPECT_EQ(drawn[7], 30);
  // Once it opens, each of the three comes about as often.
  Win(2);
  drawn.clear();
  for (int tap = 0; tap < 90; ++tap) {
    ASSERT_TRUE(TapObject(Row(2)->rubyRefreshBtn.get()));
    ++drawn[controller().activeQuests[2]->id];
  }
  for (int id : {5, 6, 7}) EXPECT_GT(drawn[id], 15) << id;
  EXPECT_EQ(hub().Ruby(), 1000 - 150 * 5);
}

TEST_F(QuestTest, FewerThanThreeAuthoredAsActivatedDrawsAgainEachRun) {
  std::vector<Definition> set = questtest::DefaultSet();
  for (Definition& d : set) d.activated = d.tier == 1;
  Unlock();
  Quests(set);
  QuestMenu();
  Settle();
  ASSERT_EQ(controller().activeQuests.size(), 3u);
  NewRun(0.1, set);
  Unlock();
  QuestMenu();
  Settle();
  EXPECT_TRUE(controller().newQuestActived);
  ASSERT_EQ(controller().activeQuests.size(), 3u);
}

TEST_F(QuestTest, ATierWithNoOfferableQuestLeavesTheSetShortAndSaysSo) {
  std::vector<Definition> set = questtest::DefaultSet();
  std::erase_if(set, [](const Definition& d) { return d.tier == 3 && d.kind != "ItemQuest"; });
  Unlock();
  Quests(set);
  QuestMenu();
  Settle();
  ASSERT_EQ(controller().activeQuests.size(), 2u);
  EXPECT_EQ(controller().activeQuests[0]->tier, 1);
  EXPECT_EQ(controller().activeQuests[1]->tier, 2);
  EXPECT_EQ(Logged("no offerable quest of tier 3"), 1);
  // Once its booster opens, the tier has a quest again.
  NewRun(13, set);
  Unlock();
  Win(2);
  QuestMenu();
  Settle();
  ASSERT_EQ(controller().activeQuests.size(), 3u);
  EXPECT_EQ(controller().activeQuests[2]->id, 6);
}

TEST_F(QuestTest, ALaterCopyOfTheControllerRemovesItself) {
  QuestController* first = Quests();
  Quests();
  world.h().Step(2);
  EXPECT_EQ(QuestController::Instance(), first);
  EXPECT_EQ(Object::FindObjectsOfType<QuestController>().size(), 1u);
}

// ---- rows ----

TEST_F(QuestTest, ARowShowsExactlyOneOfItsFourControls) {
  Unlock();
  Win(3);  // videos are offered from level 1-3 on
  Quests();
  QuestMenu();
  Settle();
  struct Case {
    const char* name;
    int count;  // 0: none, 1: the threshold
    bool claimed;
    bool online;
    std::string control;
  };
  const Case cases[] = {
      {"claimed", 1, true, true, "tick"},
      {"complete", 1, false, true, "claim"},
      {"open, a video offered", 0, false, true, "video"},
      {"open, no video", 0, false, false, "ruby"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Quest* quest = controller().activeQuests[1];
    quest->count = c.count * quest->rewardThreshold;
    quest->isClaimed = c.claimed;
    engine::Settings::Set("internet_reachable", c.online);
    ASSERT_TRUE(OpenPanel());
    EXPECT_EQ(Control(Row(1)), c.control);
    EXPECT_EQ(Row(1)->tittle->text, quest->Name());
    EXPECT_EQ(Row(1)->rewardText->text, std::to_string(quest->coinReward));
    EXPECT_EQ(Row(1)->progressText->text, quest->Progress());
    EXPECT_FLOAT_EQ(Row(1)->progressBar->sizeDelta.x, Row(1)->originProgressWidth * c.count);
    Panel()->OnClickClose();
    world.h().Advance(0.6);  // closed, and past the button's half-second guard
    ASSERT_EQ(Panels(), 0);
  }
  engine::Settings::Set("internet_reachable", true);
}

TEST_F(QuestTest, AClaimPaysOnceAndCountsForAnActiveCoinQuest) {
  Unlock();
  Quests();
  QuestMenu();
  Settle();
  Quest* coin = controller().activeQuests[0];
  ASSERT_EQ(coin->name, "Coin One");
  Quest* wins = controller().activeQuests[1];
  ASSERT_EQ(wins->name, "Win Two");
  Send(BraskoMessageType::OnWinGame, {0, 0, 0, 0});
  Send(BraskoMessageType::OnWinGame, {1, 0, 0, 0});
  ASSERT_TRUE(wins->IsCompleted());
  hub().SetGold(1000);
  const int coinBefore = coin->count;
  ASSERT_TRUE(OpenPanel());
  EXPECT_TRUE(questMenu->questCompletedNoti && !questMenu->questCompletedNoti->activeSelf());
  ASSERT_EQ(Control(Row(1)), "claim");
  Object* claim = Row(1)->claimBtn.get();
  ASSERT_TRUE(TapObject(claim));
  TapObject(claim);
  EXPECT_EQ(hub().Gold(), 1000 + wins->coinReward);
  EXPECT_TRUE(wins->isClaimed);
  EXPECT_EQ(Control(Row(1)), "tick");
  EXPECT_EQ(coin->count, coinBefore + wins->coinReward);
  EXPECT_TRUE(FileOf("Win_Two.quest")["isClaimed"].get<bool>());
  world.h().Advance(0.2);  // the record's save
  EXPECT_EQ(engine::ParseJson(world.SavedText())["gold"], 1000 + wins->coinReward);
  EXPECT_EQ(Panel()->questProgressText->text, "Completed 1/3");
  // A claimed quest stays on the bus until the set changes.
  Send(BraskoMessageType::OnWinGame, {0, 0, 0, 0});
  EXPECT_EQ(wins->count, 3);
}

TEST_F(QuestTest, TheRubyRefreshNeedsSixRubiesAndTakesFive) {
  Unlock();
  Quests();
  QuestMenu();
  Settle();
  struct Case {
    int rubies;
    int left;
    bool swapped;
    bool shop;
  };
  for (const Case c : {Case{0, 0, false, true}, Case{5, 5, false, true}, Case{6, 1, true, false},
                       Case{40, 35, true, false}}) {
    SCOPED_TRACE(c.rubies);
    shop->isOpened = false;
    hub().SetRuby(c.rubies);
    Quest* old = controller().activeQuests[0];
    old->count = 1;  // some progress, below either threshold
    ASSERT_TRUE(OpenPanel());
    ASSERT_EQ(Control(Row(0)), "ruby");
    ASSERT_TRUE(TapObject(Row(0)->rubyRefreshBtn.get()));
    EXPECT_EQ(hub().Ruby(), c.left);
    EXPECT_EQ(shop->isOpened, c.shop);
    if (c.shop) EXPECT_EQ(shop->tempPanelIndex, 3);
    Quest* now = controller().activeQuests[0];
    EXPECT_EQ(now != old, c.swapped);
    if (c.swapped) {
      EXPECT_EQ(now->tier, 1);
      EXPECT_EQ(old->count, 0);
      EXPECT_FALSE(old->isActivated);
      EXPECT_FALSE(FileOf(old->name == "Coin One" ? "Coin_One.quest" : "Serve_One.quest")["isActivated"].get<bool>());
      EXPECT_TRUE(now->isActivated);
      EXPECT_EQ(Row(0)->tittle->text, now->Name());
      // The old quest no longer counts; the new one does.
      const int oldCount = old->count, newCount = now->count;
      hub().SetGold(hub().Gold() + 10);
      MessageManager::Instance()->SendMessage(Message(BraskoMessageType::OnFoodServed));
      EXPECT_EQ(old->count, oldCount);
      EXPECT_EQ(now->count, newCount + (now->name == "Coin One" ? 10 : 1));
    }
    Panel()->OnClickClose();
    world.h().Advance(0.6);  // closed, and past the button's half-second guard
  }
}

TEST_F(QuestTest, ARefreshWithNoOtherQuestOfTheTierTakesNothing) {
  std::vector<Definition> set = questtest::DefaultSet();
  std::erase_if(set, [](const Definition& d) { return d.name == "Serve One"; });
  Unlock();
  Quests(set);
  QuestMenu();
  Settle();
  hub().SetRuby(10);
  Quest* only = controller().activeQuests[0];
  only->count = 1;
  ASSERT_TRUE(OpenPanel());
  ASSERT_TRUE(TapObject(Row(0)->rubyRefreshBtn.get()));
  EXPECT_EQ(hub().Ruby(), 10);
  EXPECT_EQ(controller().activeQuests[0], only);
  EXPECT_EQ(only->count, 1);
  EXPECT_TRUE(only->isActivated);
  EXPECT_EQ(Logged("no other offerable quest of tier 1"), 1);
}

TEST_F(QuestTest, TheVideoRefreshSwapsTheQuestOnceTheVideoRewards) {
  Unlock();
  Win(3);
  Quests();
  QuestMenu();
  Settle();
  Quest* old = controller().activeQuests[2];
  ASSERT_TRUE(OpenPanel());
  ASSERT_EQ(Control(Row(2)), "video");
  const int shows = adsRun->mediation->showsRequested(platform::AdFormat::Rewarded);
  ASSERT_TRUE(TapObject(Row(2)->adsRefreshBtn.get()));
  world.h().Step(3);
  EXPECT_EQ(adsRun->mediation->showsRequested(platform::AdFormat::Rewarded), shows + 1);
  world.h().Advance(0.3);
  Quest* now = controller().activeQuests[2];
  EXPECT_NE(now, old);
  EXPECT_EQ(now->tier, 3);
  EXPECT_EQ(adsRun->ads->WatchedCount("quest_ads_3"), 1);
  EXPECT_EQ(Row(2)->tittle->text, now->Name());
}

// ---- the panel and its gift ----

TEST_F(QuestTest, TheGiftIsOfferedOnlyWhenEveryActiveQuestIsClaimedAndUntaken) {
  Unlock();
  Quests();
  QuestMenu();
  Settle();
  struct Case {
    const char* name;
    int claimed;   // the first n quests complete and claimed
    int complete;  // of the rest, this many complete, not claimed
    bool taken;
    const char* shown;  // "gift", "tick" or "guide"
    const char* title;
    int done;
  };
  const Case cases[] = {
      {"nothing done", 0, 0, false, "guide", "MISSION END IN", 0},
      {"two claimed, one open", 2, 0, false, "guide", "MISSION END IN", 2},
      {"two claimed, one to claim", 2, 1, false, "guide", "MISSION END IN", 2},
      {"all claimed", 3, 0, false, "gift", "MISSION END IN", 3},
      {"all claimed, gift taken", 3, 0, true, "tick", "NEXT MISSION IN", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int i = 0; i < 3; ++i) {
      Quest* q = controller().activeQuests[i];
      q->isClaimed = i < c.claimed;
      q->count = i < c.claimed + c.complete ? q->rewardThreshold : 0;
    }
    QuestController::SetClaimState(c.taken);
    ASSERT_TRUE(OpenPanel());
    QuestPanelController* panel = Panel();
    const std::string shown = panel->claimBtn->activeSelf() && !panel->tick->activeSelf() && !panel->guideText->activeSelf()
                                  ? "gift"
                              : panel->tick->activeSelf() && !panel->claimBtn->activeSelf() ? "tick"
                              : panel->guideText->activeSelf() && !panel->claimBtn->activeSelf() ? "guide"
                                                                                               : "?";
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(panel->questTittle->text, c.title);
    EXPECT_EQ(panel->questProgressText->text, "Completed " + std::to_string(c.done) + "/3");
    EXPECT_FLOAT_EQ(panel->progressMask->sizeDelta.x, panel->maskOriginWidth * c.done / 3);
    const std::string loop = std::string(c.shown) == "tick" ? "open" : "idle_click";
    if (std::string(c.shown) != "gift") EXPECT_EQ(panel->giftBox->state().GetCurrent(0)->animationName(), loop);
    panel->OnClickClose();
    world.h().Advance(0.6);  // closed, and past the button's half-second guard
  }
}

TEST_F(QuestTest, TheGiftGivesEnergyAndOneBoosterOnceHoweverFastTheTaps) {
  Unlock();
  Win(2);  // two boosters open
  Quests();
  QuestMenu();
  Settle();
  for (Quest* q : controller().activeQuests) {
    q->count = q->rewardThreshold;
    q->isClaimed = true;
  }
  ASSERT_TRUE(OpenPanel());
  Object* gift = Panel()->claimBtn.get();
  ASSERT_TRUE(gift->activeSelf());
  int boosters = 0;
  for (int id : {100300, 100000, 110000}) boosters += hub().GetItemQuantity(id);
  ASSERT_TRUE(TapObject(gift));
  TapObject(gift);
  EXPECT_TRUE(QuestController::ClaimState());
  EXPECT_EQ(Logged("the set's gift taken"), 1);
  world.h().Advance(0.5);
  EXPECT_EQ(Panels(), 0);
  ASSERT_TRUE(reward->rewardPanel->activeInHierarchy());
  ASSERT_TRUE(TapObject(reward->claimBtn->gameObject()));
  world.h().Advance(1);
  int after = 0;
  for (int id : {100300, 100000, 110000}) after += hub().GetItemQuantity(id);
  EXPECT_EQ(after, boosters + 1);
  EXPECT_EQ(hub().UnlimitedEnergyDuration(), 30 * 60);
  // Opened again: the taken gift.
  ASSERT_TRUE(OpenPanel());
  EXPECT_FALSE(Panel()->claimBtn->activeSelf());
  EXPECT_TRUE(Panel()->tick->activeSelf());
  EXPECT_EQ(Panel()->questTittle->text, "NEXT MISSION IN");
}

TEST_F(QuestTest, APanelOpenedBeforeTheListingHidesItsRowsAndOffersNoGift) {
  Unlock();
  Quests();
  QuestMenu();
  world.h().Step();
  questMenu->OnClickQuestBtn();
  world.h().Step();
  ASSERT_TRUE(Panel());
  EXPECT_TRUE(controller().activeQuests.empty());
  EXPECT_FALSE(Panel()->claimBtn->activeSelf());
  EXPECT_TRUE(Panel()->guideText->activeSelf());
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(Row(i)->gameObject()->activeSelf()) << i;
  Panel()->OnClickClaim();
  EXPECT_FALSE(QuestController::ClaimState());
}

// ---- the button ----

TEST_F(QuestTest, TheButtonClearsItsDotsAndOpensOnePanelPerHalfSecond) {
  Unlock();
  Quests();
  QuestMenu();
  Settle();
  // The dots are drawn at the menu's creation: the new set shows from the next opening.
  EXPECT_FALSE(questMenu->newQuestNoti->activeSelf());
  controller().activeQuests[0]->count = controller().activeQuests[0]->rewardThreshold;
  ReopenMenu();
  world.h().Step();
  EXPECT_TRUE(questMenu->newQuestNoti->activeSelf());
  EXPECT_TRUE(questMenu->questCompletedNoti->activeSelf());
  Settle();
  ASSERT_TRUE(TapObject(questMenu->questBtn.get()));
  EXPECT_FALSE(questMenu->newQuestNoti->activeSelf());
  EXPECT_FALSE(questMenu->questCompletedNoti->activeSelf());
  EXPECT_FALSE(controller().newQuestActived);
  questMenu->OnClickQuestBtn();
  world.h().Step();
  EXPECT_EQ(Panels(), 1);
  world.h().Advance(0.5);
  questMenu->OnClickQuestBtn();
  world.h().Step();
  EXPECT_EQ(Panels(), 2);
  // While the menu grants rewards, nothing opens.
  menu->isRewarding = true;
  world.h().Advance(0.6);
  questMenu->OnClickQuestBtn();
  world.h().Step();
  EXPECT_EQ(Panels(), 2);
  menu->isRewarding = false;
  // The back key leaves the panel alone.
  engine::testing::PressBack();
  world.h().Advance(0.3);
  EXPECT_EQ(Panels(), 2);
}

// ---- the toast ----

TEST_F(QuestTest, TheToastPlaysOnlyQuestsWhoseProgressChanged) {
  Unlock();
  Quests();
  QuestMenu();
  Settle();
  // No toast at the run's first opening: nothing was listed yet.
  EXPECT_FALSE(questMenu->floatUpNotification->gameObject()->activeSelf());
  Quest* first = controller().activeQuests[0];
  Quest* second = controller().activeQuests[1];
  Quest* third = controller().activeQuests[2];
  first->count = 40;   // changed
  second->count = 1;   // changed, but claimed
  second->isClaimed = true;
  third->count = third->tmpCount;  // unchanged
  ReopenMenu();
  world.h().Step(2);
  QuestFloatUpNotification* toast = questMenu->floatUpNotification.get();
  ASSERT_TRUE(toast->gameObject()->activeSelf());
  EXPECT_EQ(toast->tittle->text, first->Name());
  EXPECT_EQ(toast->progressText->text, "0/" + std::to_string(first->rewardThreshold));
  world.h().Advance(0.5 + 0.75 + 0.1);
  EXPECT_EQ(toast->progressText->text, "40/" + std::to_string(first->rewardThreshold));
  EXPECT_FLOAT_EQ(toast->progressBar->sizeDelta.x, toast->originProgressWidth * 40 / first->rewardThreshold);
  EXPECT_FALSE(toast->tickImage->activeSelf());
  EXPECT_EQ(first->tmpCount, 0);
  world.h().Advance(1);
  EXPECT_EQ(first->tmpCount, 40);
  EXPECT_FALSE(toast->gameObject()->activeSelf());
  EXPECT_EQ(second->tmpCount, 0);
  // Seen: no toast at the next opening.
  ReopenMenu();
  world.h().Step(3);
  EXPECT_FALSE(questMenu->floatUpNotification->gameObject()->activeSelf());
}

TEST_F(QuestTest, TheToastRunsItsQuestsInOrderAndTicksACompletedOne) {
  Unlock();
  Quests();
  QuestMenu();
  Settle();
  Quest* first = controller().activeQuests[0];
  Quest* third = controller().activeQuests[2];
  first->count = 10;
  third->count = third->rewardThreshold + 5;
  ReopenMenu();
  world.h().Step(2);
  QuestFloatUpNotification* toast = questMenu->floatUpNotification.get();
  EXPECT_EQ(toast->tittle->text, first->Name());
  world.h().Advance(2.25);
  EXPECT_EQ(toast->tittle->text, third->Name());
  world.h().Advance(1.3);
  EXPECT_TRUE(toast->tickImage->activeSelf());
  EXPECT_EQ(toast->progressText->text, std::to_string(third->count) + "/" + std::to_string(third->rewardThreshold));
  world.h().Advance(1);
  EXPECT_FALSE(toast->gameObject()->activeSelf());
}

// ---- the introduction ----

TEST_F(QuestTest, TheIntroductionPointsAtTheButtonOnceAndItsTapOpensThePanel) {
  Unlock(false);
  Quests();
  QuestMenu();
  world.h().Step();
  auto& done = hub().GetTutorialData();
  EXPECT_NE(std::find(done.begin(), done.end(), QuestMenuController::kQuestTutorial), done.end());
  world.h().Advance(0.9);
  EXPECT_EQ(questMenu->tutorialPointer(), nullptr);
  world.h().Advance(0.2);
  Object* pointer = questMenu->tutorialPointer();
  ASSERT_NE(pointer, nullptr);
  auto* button = pointer->GetComponentInChildren<engine::Button>();
  ASSERT_TRUE(TapObject(button->gameObject()));
  world.h().Step();
  EXPECT_EQ(questMenu->tutorialPointer(), nullptr);
  EXPECT_EQ(Panels(), 1);
  // Saved with the record; not shown again.
  const auto saved = engine::ParseJson(world.SavedText())["completedTutorials"];
  EXPECT_NE(std::find(saved.begin(), saved.end(), QuestMenuController::kQuestTutorial), saved.end());
  ReopenMenu();
  world.h().Advance(1.5);
  EXPECT_EQ(questMenu->tutorialPointer(), nullptr);
}

}  // namespace

namespace {

// ---- the scripted player ----

TEST_F(QuestTest, TheScriptedPlayerClaimsAFinishedQuestClosesThePanelAndPlaysOn) {
  Unlock();
  Quests();
  QuestMenu();
  Settle();
  Quest* wins = controller().activeQuests[1];
  wins->count = wins->rewardThreshold;
  const int gold = hub().Gold();
  Object::Create("Player")->AddComponent<ScriptedPlayer>();
  world.h().Advance(8);
  const std::vector<std::string> lines = engine::Log::Lines();
  auto at = [&](const std::string& text) {
    return std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
  };
  auto opened = at("(opens the quests)");
  auto claimed = at("(claims the quest Win Two)");
  auto closed = at("(closes the quest panel)");
  auto restaurant = at("(opens restaurant");
  ASSERT_NE(opened, lines.end());
  ASSERT_NE(claimed, lines.end());
  ASSERT_NE(closed, lines.end());
  EXPECT_LT(opened, claimed);
  EXPECT_LT(claimed, closed);
  EXPECT_NE(restaurant, lines.end());
  EXPECT_LT(closed, restaurant);
  EXPECT_TRUE(wins->isClaimed);
  EXPECT_EQ(hub().Gold(), gold + wins->coinReward);
  // Nothing more to take: the panel is not opened again.
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("(opens the quests)") != std::string::npos; }),
            1);
}

}  // namespace
