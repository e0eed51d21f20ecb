// The "Zones" scene as shipped: the carousel's opening and layout, selecting
// and leaving toward a zone by its keys, the back key, the islands' key
// counters, the clouds and the aeroplane.
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "app/SceneController.h"
#include "engine/Log.h"
#include "engine/anim/Animator.h"
#include "menu/AirPlaneAnimationController.h"
#include "menu/CloudMovementController.h"
#include "menu/IslandPanelController.h"

namespace menutest {
namespace {

using engine::Prefs;

// Fixture that runs the shipped Zones scene, so names, timings and layout come from the real
// asset. The tests drive the carousel by tapping islands or by setting the scroller's position,
// and read the result from its context, the pool cells and the scene last asked for.
class ZonesTest : public MenuTest {
 public:
  ZonesTest() {
    world.WriteAsset("Scenes/Zones", Shipped("Scenes/Zones"));
    world.WriteAsset("Scenes/Loading", R"({"objects":[]})");
    ManyKeyLevels(300);
  }
  // Can be called several times in one test. Each call loads the scene anew and fetches the
  // carousel again, so cells taken before a call must not be used after it.
  void OpenZones() {
    ASSERT_TRUE(world.h().LoadScene("Zones"));
    world.h().Step(2);
    carousel = engine::Object::FindObjectOfType<IslandPanelController>();
    ASSERT_NE(carousel, nullptr);
  }
  // The argument is a place in the pool, not an island number. The two agree while the carousel
  // rests on islands 2 or 3, but scrolling can give a cell another data index.
  IslandElement* Cell(int i) const { return carousel->pool[i].get(); }
  // Where a cell was last placed along the carousel (0 to 1).
  float Placed(int i) const { return Cell(i)->currentPosition; }
  bool TapIsland(int i) { return engine::testing::TapObject(Cell(i)->button->gameObject()); }
  // Counts the loads written to the log, which shows a repeated load that the name of the last
  // requested scene would hide.
  int MenuLoads() const {
    int n = 0;
    for (const std::string& line : engine::Log::Lines())
      if (line.find("Loading scene \"MainMenu\"") != std::string::npos) ++n;
    return n;
  }

  IslandPanelController* carousel = nullptr;
};

// Without a stored zone the carousel selects island 0. Otherwise the stored one is selected at
// once and the scroll to it follows, ending between 0.3 and 0.4 s after the opening steps.
TEST_F(ZonesTest, OpensOnTheStoredZoneOrTheFirstAndScrollsToIt) {
  struct Case {
    int stored;  // -1: absent
    int selected;
  };
  for (const Case c : {Case{-1, 0}, Case{2, 2}, Case{3, 3}}) {
    SCOPED_TRACE(c.stored);
    if (c.stored < 0) Prefs::DeleteKey("zone_index");
    else Prefs::SetInt("zone_index", c.stored);
    OpenZones();
    auto* root = carousel->rootZone->GetComponent<engine::Animator>();
    EXPECT_EQ(root->calls().front(), "Play(Appear)");
    EXPECT_EQ(carousel->GetContext()->SelectedIndex, c.selected);
    EXPECT_EQ(carousel->scroller->itemCount, IslandPanelController::kItemCount);
    world.h().Advance(0.3);
    // Opening on island 0 has no distance to cover, so no scroll is expected there.
    EXPECT_TRUE(carousel->scroller->isScrolling() || c.selected == 0);
    world.h().Advance(0.1);
    EXPECT_FLOAT_EQ(carousel->scroller->position(), static_cast<float>(c.selected));
    EXPECT_EQ(carousel->GetContext()->SelectedIndex, c.selected);
    EXPECT_EQ(SceneController::Instance()->lastRequestedScene(), "") << "opening is not a second tap";
  }
}

// Four cells are reused for whatever lies in view. A data index goes to the cell given by its
// remainder modulo 4, and its place is 0.5 + 0.2 * (index - position), so the selected island sits
// in the middle.
TEST_F(ZonesTest, CellsTakeTheirPlacesFromTheFirstIndexAtOrAfterThePositionLessTheOffset) {
  OpenZones();
  struct Case {
    float position;
    bool loop;
    int index[4];    // data index of each pool cell
    float place[4];  // its place along the carousel
  };
  // At position 2.75, p is 0.25, so the first index is 1 and it sits at 0.2 * 0.75 = 0.15. Indices
  // 2, 3 and 4 follow in steps of 0.2, and 4 falls to cell 0 at 0.75. Looping changes that index
  // to 0 but not its place.
  const Case cases[] = {
      // p = position - 2.5; the first cell sits 0.2 x (ceil(p) - p) in.
      {0, false, {0, 1, -2, -1}, {0.5f, 0.7f, 0.1f, 0.3f}},
      {0, true, {0, 1, 2, 3}, {0.5f, 0.7f, 0.1f, 0.3f}},
      {2, false, {0, 1, 2, 3}, {0.1f, 0.3f, 0.5f, 0.7f}},
      {2.25f, false, {0, 1, 2, 3}, {0.05f, 0.25f, 0.45f, 0.65f}},
      {2.75f, false, {4, 1, 2, 3}, {0.75f, 0.15f, 0.35f, 0.55f}},
      {2.75f, true, {0, 1, 2, 3}, {0.75f, 0.15f, 0.35f, 0.55f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.position) + (c.loop ? " looping" : ""));
    carousel->loop = c.loop;
    // Applies the changed loop setting to the cells before the position is set.
    carousel->Refresh();
    carousel->scroller->SetPosition(c.position);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(Cell(i)->Index, c.index[i]) << i;
      EXPECT_NEAR(Placed(i), c.place[i], 1e-5f) << i;
      EXPECT_TRUE(Cell(i)->IsVisible());
    }
  }
  // The place also serves as the time within the scroll animation. The last case left cell 2 at
  // 0.35, so that is where its clip must stand.
  EXPECT_EQ(Cell(2)->animator->calls().back(), "Play(scroll,0,0.35)");
  // The plain C++ remainder of -1 by 4 is -1, which is no valid index, so negative numbers have to
  // wrap upwards. A size of 0 gives 0 instead of a division by zero.
  EXPECT_EQ(IslandPanelController::CircularIndex(-1, 4), 3);
  EXPECT_EQ(IslandPanelController::CircularIndex(-4, 4), 0);
  EXPECT_EQ(IslandPanelController::CircularIndex(5, 4), 1);
  EXPECT_EQ(IslandPanelController::CircularIndex(3, 0), 0);
}

// 200 keys lie between the 125 of island 1 and the 265 of island 2, so one total covers both the
// open and the locked case.
TEST_F(ZonesTest, ASecondTapLeavesTowardTheZoneOnlyWithItsKeysAndALockedIslandBounces) {
  Keys(200);
  Prefs::SetInt("zone_index", 0);
  // A passed level and a chapter other than 0 are set so that leaving can be seen to clear them.
  Passed(1, 3, 0);
  hub().currentChapter = 5;
  OpenZones();
  world.h().Advance(0.5);
  // Island 2 needs 265: selected, then a second tap only bounces it.
  ASSERT_TRUE(TapIsland(2));
  EXPECT_EQ(carousel->GetContext()->SelectedIndex, 2);
  world.h().Advance(0.4);
  EXPECT_FLOAT_EQ(carousel->scroller->position(), 2);
  ASSERT_TRUE(TapIsland(2));
  // The bounce is caught while it is growing; 0.4 s later the scale must be back at exactly 1, or
  // repeated taps would leave the island larger.
  world.h().Advance(0.05);
  EXPECT_GT(Cell(2)->gameObject()->localScale().x, 1.01f);
  world.h().Advance(0.4);
  EXPECT_FLOAT_EQ(Cell(2)->gameObject()->localScale().x, 1);
  EXPECT_EQ(SceneController::Instance()->lastRequestedScene(), "");
  // Island 1 needs 125: the second tap goes back to the menu on zone 1.
  ASSERT_TRUE(TapIsland(1));
  world.h().Advance(0.5);
  EXPECT_EQ(Cell(1)->gameObject()->localScale().x, 1) << "the first tap only selects";
  ASSERT_TRUE(TapIsland(1));
  // 0.1 s is inside the delay before the scene change: the Disappear animation is already playing
  // but no scene has been asked for. The next 0.15 s go past the 0.2 s mark.
  world.h().Advance(0.1);
  EXPECT_EQ(Cell(1)->gameObject()->localScale().x, 1) << "an open island does not bounce";
  EXPECT_EQ(SceneController::Instance()->lastRequestedScene(), "") << "after 0.2 s";
  EXPECT_EQ(carousel->rootZone->GetComponent<engine::Animator>()->currentState(), "Disappear");
  world.h().Advance(0.15);
  EXPECT_EQ(SceneController::Instance()->lastRequestedScene(), "MainMenu");
  EXPECT_EQ(Prefs::GetInt("zone_index", -1), 1);
  EXPECT_EQ(hub().currentChapter, 0);
  EXPECT_FALSE(levels().lastestPassedLevel().has_value());
}

TEST_F(ZonesTest, SelectingIgnoresIndicesOutsideThePoolAndIslandZeroAlwaysLeaves) {
  OpenZones();
  world.h().Advance(0.5);
  // The pool has indices 0 to 3, so these are the nearest values outside it on each side. They
  // must neither move the selection nor count as a second tap.
  carousel->SelectCell(-1);
  carousel->SelectCell(4);
  world.h().Advance(0.5);
  EXPECT_EQ(carousel->GetContext()->SelectedIndex, 0);
  EXPECT_EQ(SceneController::Instance()->lastRequestedScene(), "");
  // Opening has already selected island 0, so one tap counts as the second and leaves. Its
  // threshold is 0 keys, which any total meets.
  ASSERT_TRUE(TapIsland(0));
  world.h().Advance(0.3);
  EXPECT_EQ(SceneController::Instance()->lastRequestedScene(), "MainMenu");
  EXPECT_EQ(Prefs::GetInt("zone_index", -1), 0);
}

// This user id is granted 645 keys, more than the 435 of the last island, so zone 3 passes the
// ordinary key check. Two taps are still needed, one to select and one to leave.
TEST_F(ZonesTest, ATesterGoesToAnyZone) {
  hub().GetGameData().userID = "tester-account";
  ASSERT_EQ(hub().GetTotalKeyGranted(), 645);
  OpenZones();
  ASSERT_TRUE(TapIsland(3));
  world.h().Advance(0.4);
  ASSERT_TRUE(TapIsland(3));
  world.h().Advance(0.3);
  EXPECT_EQ(SceneController::Instance()->lastRequestedScene(), "MainMenu");
  EXPECT_EQ(Prefs::GetInt("zone_index", -1), 3);
}

// The scene handles the back key itself, so a locked stack does not stop it. Unlike leaving by an
// island, it keeps the stored zone and the chapter.
TEST_F(ZonesTest, TheBackKeyReturnsOnceAndChangesNothingWhateverCanBackSays) {
  Prefs::SetInt("zone_index", 2);
  hub().currentChapter = 7;
  OpenZones();
  world.h().Advance(0.5);
  stack->SetCanBack(false);
  // The second press comes before the scene has changed; isQuit marks that leaving has begun, and
  // the two presses must lead to a single load.
  engine::testing::PressBack();
  engine::testing::PressBack();
  EXPECT_TRUE(carousel->isQuit);
  world.h().Advance(2);
  EXPECT_EQ(MenuLoads(), 1);
  // A second request would be turned down and logged, so the missing line shows that it was not
  // made at all.
  EXPECT_FALSE(engine::Log::Contains("the change to \"MainMenu\" is ignored")) << "asked for once";
  EXPECT_EQ(Prefs::GetInt("zone_index", -1), 2);
  EXPECT_EQ(hub().currentChapter, 7);
  EXPECT_NE(engine::SceneManager::GetSceneByName("MainMenu"), nullptr);
}

// The two limits differ at equality. The counter stays while the total is at or below the
// threshold, but the locked look needs a total below it, so 0/0 on island 0 is shown in the open
// look.
TEST_F(ZonesTest, KeyCountersShowUntilTheTotalPassesTheThresholdAndLockedIslandsLookLocked) {
  struct Case {
    int keys;
    const char* text[4];  // "" when hidden
    bool locked[4];
  };
  const Case cases[] = {
      {0, {"0/0", "0/125", "0/265", "0/435"}, {false, true, true, true}},
      {200, {"", "", "200/265", "200/435"}, {false, false, true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    // The total is set before the scene loads, so the cells are built with it.
    Keys(c.keys);
    OpenZones();
    for (int i = 0; i < 4; ++i) {
      IslandElement* cell = Cell(i);
      EXPECT_EQ(cell->textKey->gameObject()->activeSelf(), *c.text[i] != 0) << i;
      if (*c.text[i]) {
        EXPECT_EQ(cell->textKey->text, c.text[i]) << i;
      }
      // Of the two island materials, index 0 is the open look and index 1 the locked one.
      EXPECT_EQ(cell->imageElements[0]->GetComponent<engine::Image>()->material, cell->islandMats[c.locked[i] ? 1 : 0])
          << i;
    }
  }
  // A threshold equal to the total shows the count, in the open look.
  Keys(125);
  OpenZones();
  IslandElement* cell = Cell(1);
  EXPECT_TRUE(cell->textKey->gameObject()->activeSelf());
  EXPECT_EQ(cell->textKey->text, "125/125");
  EXPECT_EQ(cell->imageElements[0]->GetComponent<engine::Image>()->material, cell->islandMats[0]);
}

TEST_F(ZonesTest, CloudsDriftLeftAndComeBackFromTheRight) {
  OpenZones();
  auto clouds = engine::Object::FindObjectsOfType<CloudMovementController>();
  ASSERT_FALSE(clouds.empty());
  CloudMovementController* cloud = clouds.front();
  cloud->speed = 2;
  cloud->gameObject()->SetPosition({0, 3, 0});
  // Thirty steps make half a second, so at speed 2 the cloud moves one unit to the left.
  world.h().Step(30);
  EXPECT_NEAR(cloud->gameObject()->position().x, -1, 0.02f);
  EXPECT_FLOAT_EQ(cloud->gameObject()->position().y, 3);
  // Just past the left limit the cloud is placed at exactly 15 and keeps its height. The second
  // placing, at -15 itself, checks that the limit belongs to the side that wraps.
  cloud->gameObject()->SetPosition({-15.01f, 2.5f, 0});
  world.h().Step();
  EXPECT_FLOAT_EQ(cloud->gameObject()->position().x, 15);
  EXPECT_FLOAT_EQ(cloud->gameObject()->position().y, 2.5f);
  cloud->gameObject()->SetPosition({-15, 2.5f, 0});
  world.h().Step();
  EXPECT_FLOAT_EQ(cloud->gameObject()->position().x, 15) << "-15 is not above -15";
}

// The cycle goes from idle to on, off and back to idle. It needs both conditions, isPlanesRuning
// and being in view, and each is taken away in turn.
TEST_F(ZonesTest, TheAeroplaneCyclesOnlyWhileRunningAndInView) {
  OpenZones();
  auto* plane = engine::Object::FindObjectOfType<AirPlaneAnimationController>();
  ASSERT_NE(plane, nullptr);
  engine::SkeletonGraphic* skeleton = plane->skeletonAnimation.get();
  // Counts the animations started on track 0 so far. Searching backwards from position 0 can match
  // only at the start of the call's text, so it works as a prefix test.
  auto played = [&] {
    int n = 0;
    for (const auto& call : skeleton->calls()) n += call.rfind("SetAnimation(0,", 0) == 0;
    return n;
  };
  auto current = [&] { return skeleton->state().GetCurrent(0)->animationName(); };
  // The 6 s wait is longer than the 5 s idle phase, so a plane that ran out of view would have
  // started an animation by then.
  const int before = played();
  world.h().Advance(6);
  EXPECT_EQ(played(), before) << "out of view at the first island";
  // The carousel at its last island brings the plane into view.
  carousel->scroller->SetPosition(3);
  EXPECT_TRUE(plane->isVisible);
  // Brackets the change from idle to on, which must fall between 4.9 and 5.1 s after the plane
  // comes into view.
  world.h().Advance(4.9);
  EXPECT_EQ(plane->currentAnim, "idle");
  world.h().Advance(0.2);
  EXPECT_EQ(plane->currentAnim, "on");
  EXPECT_EQ(current(), "on");
  EXPECT_FALSE(skeleton->state().GetCurrent(0)->loop);
  // The on and off phases get slightly more than 12 and 7 s, which carries the plane into the next
  // phase without running past it.
  world.h().Advance(12.1);
  EXPECT_EQ(plane->currentAnim, "off");
  world.h().Advance(7.1);
  EXPECT_EQ(plane->currentAnim, "idle");
  EXPECT_EQ(current(), "idle");
  plane->isPlanesRuning = false;
  // Taken after the flag is cleared, so the comparison covers just the 6 s in which a running
  // plane would have left idle again.
  const int stopped = played();
  world.h().Advance(6);
  EXPECT_EQ(played(), stopped);
  carousel->scroller->SetPosition(1);
  EXPECT_FALSE(plane->isVisible);
}

}  // namespace
}  // namespace menutest
