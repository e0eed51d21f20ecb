// The key box: the key of a level just won flying in, the count panel of a box
// short of keys, opening a ready box for its reward and the next section, and
// the last box starting the restaurant's completion.
#include <gtest/gtest.h>

#include "LevelMapFixture.h"
#include "engine/Nrbf.h"
#include "level/KitchenFixture.h"
#include "menu/KeyPanelController.h"
#include "tutorials/MenuPointers.h"

namespace menutest {
namespace {

using engine::Prefs;

class KeyBoxTest : public LevelMapTest {
 public:
  size_t FlyingKeys() const {
    size_t n = 0;
    for (auto* s : engine::Object::FindObjectsOfType<engine::SkeletonAnimation>())
      if (s->gameObject()->name().rfind("FlyingKey", 0) == 0) ++n;
    return n;
  }
  std::string Count() const { return Box()->keyCountText->text; }
  // Back in the menu after winning restaurant 1's level `id`: the menu raises
  // the level, then opens the panel on the map by itself.
  void BackFromWin(int id) {
    Passed(1, id, 20);
    hub().currentChapter = 1;
    OpenMenu();
    for (int i = 0; i < 100 && !panel()->isOpened; ++i) world.h().Advance(0.05);
    ASSERT_TRUE(panel()->isOpened);
    world.h().Advance(0.45);
  }
};

TEST_F(KeyBoxTest, TheKeyOfALevelJustWonFliesIntoTheBox) {
  kitchentest::MessageLog focus(BraskoMessageType::OnFocusLevel);
  WinAll(1, 2, 1);
  BackFromWin(3);
  EXPECT_TRUE(Box()->isCollectingKey);
  EXPECT_EQ(Count(), "2/10");
  EXPECT_EQ(FlyingKeys(), 1u);
  // Taps wait for the key.
  Box()->OnClickBox();
  EXPECT_EQ(engine::Object::FindObjectOfType<KeyPanelController>(), nullptr);
  world.h().Advance(1.4);
  EXPECT_EQ(FlyingKeys(), 0u);
  world.h().Advance(2);
  EXPECT_EQ(Count(), "3/10");
  EXPECT_FALSE(Box()->isCollectingKey);
  EXPECT_FALSE(levels().lastestPassedLevel().has_value());
  // Not ready: the map turns to the first keyless level.
  ASSERT_EQ(focus.got.size(), 1u);
  EXPECT_EQ(engine::Object::FindObjectsOfType<MysteryBoxTutorialPanel>().size(), 0u);
}

TEST_F(KeyBoxTest, AWinWithoutAKeyShowsTheCountAtOnce) {
  WinAll(1, 3, 1);  // the coming win is the second: the key came with the first
  BackFromWin(3);
  EXPECT_EQ(FlyingKeys(), 0u);
  EXPECT_EQ(Count(), "3/10");
  EXPECT_FALSE(Box()->isCollectingKey);
  EXPECT_FALSE(levels().lastestPassedLevel().has_value());
}

TEST_F(KeyBoxTest, ABoxShortOfKeysShowsTheCountAndContinueSelectsTheNextKeyLevel) {
  WinAll(1, 8, 1);  // level 5 still owes its key
  OpenRestaurant(1);
  world.h().Advance(0.5);
  ASSERT_TRUE(engine::testing::TapObject(Box()->gameObject()));
  auto* count = engine::Object::FindObjectOfType<KeyPanelController>();
  ASSERT_NE(count, nullptr);
  EXPECT_EQ(count->gameObject()->parent()->name(), "CanvasCamera");
  EXPECT_EQ(count->keyCount->text, "7/10");
  EXPECT_EQ(menu->tabIndex, 5);
  ASSERT_TRUE(engine::testing::TapObject(count->gameObject()->Find("Page/Window/Continue")));
  EXPECT_EQ(map()->currentLevelBtn->index, 5);
  world.h().Advance(0.3);
  EXPECT_EQ(engine::Object::FindObjectOfType<KeyPanelController>(), nullptr);
}

TEST_F(KeyBoxTest, TheSectionsLastKeyReadiesTheBoxWhoseRewardOpensTheNextSection) {
  WinAll(1, 9, 1);
  hub().SetLevelState(1, 5, 2);
  const int rubies = hub().Ruby();
  const int boosters = hub().GetItemQuantity(100000);
  BackFromWin(10);
  // The map stays on the finished section while its last key flies in.
  EXPECT_EQ(Rows(), "1 2 3|4 5 6|7 8 9|10 box");
  world.h().Advance(4);
  EXPECT_EQ(Count(), "10/10");
  EXPECT_EQ(engine::Object::FindObjectsOfType<MysteryBoxTutorialPanel>().size(), 1u);
  EXPECT_EQ(std::count(hub().GetTutorialData().begin(), hub().GetTutorialData().end(), 6000), 1);

  ASSERT_TRUE(engine::testing::TapObject(Box()->gameObject()));
  ASSERT_TRUE(engine::testing::TapObject(Box()->gameObject()));  // once only
  world.h().Advance(0.9);
  ASSERT_TRUE(reward->canClaimReward);
  reward->OnClickClaim();
  world.h().Advance(1);
  EXPECT_EQ(hub().Ruby(), rubies + 10);
  EXPECT_EQ(hub().GetItemQuantity(100000), boosters + 1);
  EXPECT_EQ(Rows(), "1 2 3|4 5 6|7 8 9|10 11 12|box");
  EXPECT_EQ(Count(), "10/12");
  EXPECT_EQ(map()->currentLevelBtn->index, 11);
}

TEST_F(KeyBoxTest, WithThePointerDoneTheIdleHandComesAfterTenSeconds) {
  for (const char* abTesting : {"1", "0"}) {
    SCOPED_TRACE(abTesting);
    Prefs::SetString("ABtesting_data", abTesting);
    Prefs::SetInt("key_box", 1);
    WinAll(1, 10, 0);
    WinAll(1, 9, 1);
    hub().SetLevelState(1, 5, 2);
    BackFromWin(10);
    world.h().Advance(4);
    EXPECT_EQ(engine::Object::FindObjectsOfType<MysteryBoxTutorialPanel>().size(), 0u);
    EXPECT_FALSE(Box()->hand->activeSelf());
    world.h().Advance(10);
    EXPECT_EQ(Box()->hand->activeSelf(), std::string(abTesting) == "1");
    engine::Object::Destroy(menu->gameObject());
    engine::Object::Destroy(panel()->gameObject());
    world.h().Step();
  }
}

TEST_F(KeyBoxTest, TheLastBoxCompletesTheRestaurant) {
  WinAll(1, 15, 1);
  hub().SetLevelState(1, 5, 2);
  BackFromWin(16);
  world.h().Advance(4);
  ASSERT_EQ(Count(), "16/16");
  ASSERT_TRUE(engine::testing::TapObject(Box()->gameObject()));
  world.h().Advance(1.2);
  EXPECT_FALSE(reward->canClaimReward);
  EXPECT_FALSE(panel()->isOpened);
  EXPECT_TRUE(hub().HasRestaurantRewarded(1));
}

// A box with all its keys stays ready until it is opened, whether the map is
// built again or the game restarted; opened, it is kept in the saved record.
TEST_F(KeyBoxTest, AReadyBoxWaitsForItsTapHoweverOftenTheMapIsBuilt) {
  WinAll(1, 9, 1);
  hub().SetLevelState(1, 5, 2);
  const int rubies = hub().Ruby();
  BackFromWin(10);
  world.h().Advance(4);
  ASSERT_EQ(Count(), "10/10");
  // The map built again, twice: the box is still there with all its keys.
  for (int rebuild = 1; rebuild <= 2; ++rebuild) {
    SCOPED_TRACE(rebuild);
    panel()->OnHide();
    world.h().Advance(0.5);
    OpenRestaurant(1);
    world.h().Advance(0.5);
    EXPECT_EQ(Rows(), "1 2 3|4 5 6|7 8 9|10 box");
    ASSERT_TRUE(Box());
    EXPECT_EQ(Count(), "10/10");
  }
  world.h().Advance(0.2);
  EXPECT_NE(world.SavedText().find(R"("openedKeyBoxes":[],"keyBoxesRecorded":true)"), std::string::npos);

  ASSERT_TRUE(engine::testing::TapObject(Box()->gameObject()));
  world.h().Advance(0.9);
  ASSERT_TRUE(reward->canClaimReward);
  reward->OnClickClaim();
  world.h().Advance(1);
  EXPECT_EQ(hub().Ruby(), rubies + 10);
  EXPECT_NE(world.SavedText().find(R"("openedKeyBoxes":[{"chapterId":1,"id":10}])"), std::string::npos)
      << world.SavedText();
  panel()->OnHide();
  world.h().Advance(0.5);
  OpenRestaurant(1);
  world.h().Advance(0.5);
  EXPECT_EQ(Rows(), "1 2 3|4 5 6|7 8 9|10 11 12|box") << "opened once only";
  EXPECT_EQ(Count(), "10/12");
}

// A record saved before the opened boxes were kept: the boxes of the sections
// whose keys are all in count as opened, the others wait for their keys.
TEST_F(KeyBoxTest, ARecordFromBeforeTheOpenedBoxesCountsTheFullSectionsAsOpened) {
  struct Case {
    const char* name;
    int won;           // levels 1..won won once
    int levelFive;     // the state of level 5, which gives its key with its second win
    const char* rows;  // the map once the record is read
    const char* count;
  };
  for (const Case c : {Case{"the first section full", 10, 2, "1 2 3|4 5 6|7 8 9|10 11 12|box", "10/12"},
                       Case{"a key of it missing", 10, 1, "1 2 3|4 5 6|7 8 9|10 box", "9/10"},
                       Case{"two sections full", 12, 2, "1 2 3|4 5 6|7 8 9|10 11 12|13 14 15|16 box", "12/16"}}) {
    SCOPED_TRACE(c.name);
    std::string states;
    for (int id = 1; id <= 16; ++id) {
      const int state = id == 5 && id <= c.won ? c.levelFive : id <= c.won ? 1 : 0;
      states += std::string(states.empty() ? "" : ",") + R"({"chapterId":1,"id":)" + std::to_string(id) +
                R"(,"level":)" + std::to_string(state) + "}";
    }
    world.WriteSaveFile(engine::EncodeNrbfString(R"({"ruby":3,"levelStates":[)" + states + "]}"));
    hub().LoadLocalData();
    EXPECT_EQ(hub().IsKeyBoxOpened(1, 10), c.levelFive == 2);
    EXPECT_EQ(hub().IsKeyBoxOpened(1, 12), c.levelFive == 2 && c.won >= 12);
    EXPECT_FALSE(hub().IsKeyBoxOpened(1, 16));
    OpenRestaurant(1);
    world.h().Advance(0.5);
    EXPECT_EQ(Rows(), c.rows);
    ASSERT_TRUE(Box());
    EXPECT_EQ(Count(), c.count);
    panel()->OnHide();
    world.h().Advance(0.5);
  }
}

}  // namespace
}  // namespace menutest
