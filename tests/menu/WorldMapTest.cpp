// The globe of the main menu: the drag and its snap, the switch-zone button's
// panels and the zone turn after Go, the locked-restaurant panels and their
// find button, the switch-zone tutorial and the buttons' colours.
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "data/PlayerClassifyController.h"
#include "engine/Log.h"
#include "engine/anim/SkeletonAnimation.h"
#include "menu/EarthController.h"
#include "menu/RestaurantUnlockPanel.h"
#include "menu/ZoneUnlockPanelController.h"
#include "platform/Localization.h"

namespace menutest {
namespace {

using engine::Prefs;

// Fixture for the globe tests. It gives the globe known settings and attaches a globe and
// switch-zone buttons to the menu that Open builds. The tests then act through taps, drags and the
// back key, and read the outcome from Prefs, the panel stack and the globe's angle. State passes
// between globe and menu mainly through the stored keys zone_index, switch_zone_index and
// Is_Unlock, so a test that sets one of them by hand is setting the input of the next tap or drag.
class WorldTest : public MenuTest {
 public:
  WorldTest() {
    ManyKeyLevels(600);
    // Only restaurant 17 gets a text here; the test of the locked panels relies on restaurant 16
    // having none and showing its key res_name_16 instead.
    world.WriteAsset("Localization/en", R"({"res_name_17": "Grand Banquet"})");
    Localization::Reset();
    // In order: degrees turned per pixel dragged, degrees per second of the snap, and the pixels a
    // drag must exceed to change zone. The angles, times and drag lengths in the tests below are
    // worked out from these three numbers.
    PlayerClassifyController::Instance()->earthData = {1, 50, 900};
  }
  // The menu with its globe (the pivot is the globe itself) and a switch-zone
  // button on every zone.
  void OpenGlobe() {
    // The menu has to exist first, because the globe is handed to it and the buttons are hung on
    // its restaurant collections.
    Open();
    engine::Object* earthObject = engine::Object::Create("Earth");
    earth = earthObject->AddComponent<EarthController>();
    earth->horizontalPivot = earthObject;
    menu->earth = earthObject;
    for (auto& collection : menu->restaurantCollections) {
      RestaurantCollection* c = collection.get();
      // The height depends on the zone, -400 for zone 0 up to -100 for zone 3, so that the four
      // buttons do not lie on one another and a tap reaches the intended one.
      c->switchZone =
          Button("SwitchZone", c->gameObject(), {800, -400 + 100.0f * c->zoneID}, [c] { c->OnClickSwitchZone(); });
    }
    Settle();
  }
  // The globe's angle in degrees; zone z rests at 90 * z. The value is not folded into 0 to 360
  // during a drag, so comparisons across a full turn go through AngleBetween.
  float Turn() const { return earth->gameObject()->localEulerAngles().z; }
  // The zone panel on top of the stack, by its template's name; "" for none.
  std::string TopPanel() const {
    UIView* top = stack->GetCurrentUi();
    return top ? top->gameObject()->name() : "";
  }
  // Closes the top panel as a player would, with the back key, then gives it 0.3 s to leave the
  // stack. It needs a stack that accepts the back key.
  void CloseTop() {
    engine::testing::PressBack();
    world.h().Advance(0.3);
  }
  // Starts near the edge opposite to the direction of travel, so a drag of 1000 pixels has room:
  // 1130 to 130 leftwards, 150 to 1150 rightwards. At 1000 the drag is past the 900 pixel limit
  // and changes zone by one.
  void DragBy(float dx) {
    const float from = dx > 0 ? 150.0f : 1130.0f;
    engine::testing::Drag({from, 650}, {from + dx, 650}, 10);
  }

  EarthController* earth = nullptr;
};

// The rows sit on both sides of the thresholds 125, 265 and 435, which open zones 1, 2 and 3. The
// offer is the highest open zone above the current one, so 300 keys in zone 0 skip zone 1 and
// offer 2. An absent zone_index gives the same panels as zone 3 in each row.
TEST_F(WorldTest, TheSwitchZoneButtonOffersTheHighestZoneTheKeysOpen) {
  OpenGlobe();
  struct Case {
    int keys;
    const char* panels[5];  // for zones 0 to 3 and an absent zone: panel name and the zone it offers
  };
  // L stands for the locked panel, N for the next-zone panel and B for the building panel; the
  // digit is the zone index that the tap must store.
  const Case cases[] = {
      {124, {"L", "L", "L", "L", "L"}},      {125, {"N1", "L", "L", "L", "L"}},     {264, {"N1", "L", "L", "L", "L"}},
      {265, {"N2", "N2", "L", "L", "L"}},    {300, {"N2", "N2", "L", "L", "L"}},    {434, {"N2", "N2", "L", "L", "L"}},
      {435, {"N3", "N3", "N3", "B4", "B4"}}, {500, {"N3", "N3", "N3", "B4", "B4"}},
  };
  const int zones[] = {0, 1, 2, 3, -1};
  for (const Case& c : cases) {
    Keys(c.keys);
    for (int i = 0; i < 5; ++i) {
      SCOPED_TRACE(std::to_string(c.keys) + " keys in zone " + std::to_string(zones[i]));
      // Prefs keep their values from one round to the next, so the absent zone needs the key
      // deleted; leaving it unset would test zone 3 a second time.
      if (zones[i] < 0) Prefs::DeleteKey("zone_index");
      else Prefs::SetInt("zone_index", zones[i]);
      // 99 is no zone, so finding it unchanged after the tap shows that the locked panel stores no
      // offer.
      Prefs::SetInt("switch_zone_index", 99);
      Prefs::SetInt("Is_Unlock", 0);
      // Put back to 0 each round, so that the 5 checked below must come from this tap and not from
      // the one before.
      menu->tabIndex = 0;
      // The button of collection 0 serves for each zone tested: the current zone is taken from
      // zone_index, not from the collection that owns the button.
      ASSERT_TRUE(engine::testing::TapObject(menu->restaurantCollections[0]->switchZone.get()));
      world.h().Step();
      const std::string want = c.panels[i];
      const char* names[] = {"ZoneLockedPanel", "NextZonePanel", "ZoneBuildingPanel"};
      // The first letter picks the panel name. For example N2 gives kind 1, NextZonePanel, and its
      // digit gives a stored index of 2.
      const int kind = want[0] == 'L' ? 0 : want[0] == 'N' ? 1 : 2;
      EXPECT_EQ(TopPanel(), names[kind]);
      EXPECT_EQ(Prefs::GetInt("switch_zone_index", 0), kind == 0 ? 99 : want[1] - '0');
      EXPECT_EQ(Prefs::GetInt("Is_Unlock", 0), 0) << "pending only once Go is tapped";
      EXPECT_EQ(menu->tabIndex, 5);
      CloseTop();
      // The next round reads the top of the stack, so a panel left over here would be mistaken for
      // the result of the next tap.
      EXPECT_EQ(stack->StackLenght(), 0);
    }
  }
  // Nothing while a collection or reward runs.
  menu->isRewarding = true;
  ASSERT_TRUE(engine::testing::TapObject(menu->restaurantCollections[0]->switchZone.get()));
  world.h().Step();
  EXPECT_EQ(TopPanel(), "");
}

// The limit is exclusive: 901 pixels change the zone, 900 do not. Dragging left goes up one zone
// and dragging right goes down one, wrapping from 3 to 0 and from 0 to 3.
TEST_F(WorldTest, ALongDragTurnsToTheNextZoneRoundTheGlobeAndAShortOneSnapsBack) {
  struct Case {
    int zone;
    float dx;  // screen pixels, negative to the left
    int chosen;
  };
  for (const Case c :
       {Case{3, -901, 0}, Case{0, 901, 3}, Case{1, -901, 2}, Case{2, 901, 1}, Case{1, -900, 1}, Case{1, 900, 1}}) {
    SCOPED_TRACE(std::to_string(c.zone) + " by " + std::to_string(c.dx));
    Prefs::SetInt("zone_index", c.zone);
    // -1 is no chapter, so it shows whether the drag wrote one. A change of zone stores the new
    // zone plus one; a snap back must leave the -1 alone.
    hub().currentChapter = -1;
    OpenGlobe();
    EXPECT_FLOAT_EQ(Turn(), 90.0f * c.zone);
    const float from = c.dx > 0 ? 150.0f : 1130.0f;
    // Press, drag and release are separate here, unlike in DragBy, because the angle has to be
    // read while the finger is still down. For zone 3 and -901 it reads 270 + 901 = 1171.
    engine::testing::PressAt({from, 650});
    engine::testing::DragTo({from + c.dx, 650}, 10);
    // One degree per pixel, the other way from the finger.
    EXPECT_NEAR(Turn(), 90.0f * c.zone - c.dx, 0.01f);
    engine::testing::ReleaseAt({from + c.dx, 650});
    EXPECT_EQ(Prefs::GetInt("zone_index", -1), c.chosen);
    EXPECT_EQ(hub().currentChapter, c.chosen != c.zone ? c.chosen + 1 : -1);
    // The snap takes the angle left over at 50 degrees a second.
    const float left = EarthController::AngleBetween(90.0f * c.zone - c.dx, 90.0f * c.chosen);
    // Stopping at nine tenths of the time shows that the snap is not faster than 50 degrees a
    // second; the rest of the time plus a 0.05 s margin shows that it is not slower.
    world.h().Advance(left / 50 * 0.9);
    EXPECT_GT(EarthController::AngleBetween(Turn(), 90.0f * c.chosen), 0.01f);
    world.h().Advance(left / 50 * 0.1 + 0.05);
    EXPECT_NEAR(EarthController::AngleBetween(Turn(), 90.0f * c.chosen), 0, 0.01f);
    // Each case opens its own menu and globe, so the old pair must be gone, or two globes would
    // answer the same drag.
    engine::Object::Destroy(menu->gameObject());
    engine::Object::Destroy(earth->gameObject());
    world.h().Step();
  }
}

// Three separate conditions must each hold the globe still. Each is switched on, tried with a drag
// that would otherwise change zone, and switched off again, so that the next one is tested alone.
TEST_F(WorldTest, TheGlobeStaysStillUnderAPanelTheDetailPanelOrAPendingSwitch) {
  OpenGlobe();
  Prefs::SetInt("zone_index", 1);
  // Each entry has a name for the failure trace and a function that sets the condition with true
  // and lifts it with false.
  const std::vector<std::pair<const char*, std::function<void(bool)>>> blockers = {
      {"panel on the stack",
       [this](bool on) {
         if (on) reward->Init(0, 5, 0, {}, {}, false, "", [] {});
         else CloseTop();
       }},
      {"detail panel open", [this](bool on) { menu->detailPanel->isOpened = on; }},
      {"switch pending", [](bool on) { Prefs::SetInt("Is_Unlock", on ? 1 : 0); }},
  };
  for (const auto& [name, block] : blockers) {
    SCOPED_TRACE(name);
    // Sets the rest angle of zone 1 by hand, because the globe was opened before zone_index was
    // set to 1.
    earth->gameObject()->SetLocalEulerAngles({0, 0, 90});
    block(true);
    world.h().Step();
    DragBy(-1000);
    EXPECT_FLOAT_EQ(Turn(), 90);
    EXPECT_FALSE(earth->isTouch);
    EXPECT_EQ(Prefs::GetInt("zone_index", -1), 1);
    block(false);
    world.h().Step();
  }
  // The control for the loop: the same drag with nothing in its way goes from zone 1 to 2, so the
  // stillness above came from the blockers.
  DragBy(-1000);
  EXPECT_EQ(Prefs::GetInt("zone_index", -1), 2) << "free again";
}

// Each of the three values is judged by itself against zero. In the second case 0, -1 and 0 are
// all refused, and the globe keeps its own 1, 50 and 900.
TEST_F(WorldTest, EarthDataReplacesTheSceneValuesUnlessAValueIsNotAboveZero) {
  struct Case {
    EarthData remote;
    float speed, ratio, distance;
  };
  for (const Case c : {Case{{0.5f, 60, 400}, 0.5f, 60, 400}, Case{{0, -1, 0}, 1, 50, 900}}) {
    PlayerClassifyController::Instance()->earthData = c.remote;
    auto* globe = engine::Object::Create("Globe")->AddComponent<EarthController>();
    world.h().Step();
    EXPECT_FLOAT_EQ(globe->horizontalRotateSpeed, c.speed);
    EXPECT_FLOAT_EQ(globe->ratio, c.ratio);
    EXPECT_FLOAT_EQ(globe->distance, c.distance);
  }
  // A refused value is logged with its field name, so a bad remote setting leaves a trace even
  // though the globe works on.
  EXPECT_TRUE(engine::Log::Contains("earth_data returnSpeed -1"));
}

// Go stores the new zone at once and only then turns the globe. Is_Unlock is 1 during the turn,
// which keeps drags out, and returns to 0 when the turn ends.
TEST_F(WorldTest, GoTurnsTheGlobeToTheOfferedZoneInASecondAndUnderConstructionOnlyCloses) {
  Keys(300);
  Prefs::SetInt("zone_index", 0);
  OpenGlobe();
  // Gives the hub a last passed level, so that the check after Go can show that it was cleared.
  Passed(1, 3, 0);
  ASSERT_TRUE(engine::testing::TapObject(menu->restaurantCollections[0]->switchZone.get()));
  world.h().Step();
  ASSERT_EQ(TopPanel(), "NextZonePanel");
  ASSERT_TRUE(engine::testing::TapObject("CanvasCamera/NextZonePanel/Board/GoButton"));
  // Checked before any time passes: 300 keys reach 265 but not 435, so zone 2 is chosen, and its
  // chapter is the zone plus one.
  EXPECT_EQ(Prefs::GetInt("zone_index", -1), 2);
  EXPECT_EQ(hub().currentChapter, 3);
  EXPECT_FALSE(levels().lastestPassedLevel().has_value());
  EXPECT_EQ(menu->activeRestaurantCollection.get(), menu->restaurantCollections[0].get()) << "kept for the visit";
  // Halfway through the one second turn the globe must be clear of both ends, which rules out a
  // jump at the start or at the end.
  world.h().Advance(0.5);
  EXPECT_GT(EarthController::AngleBetween(Turn(), 0), 10);
  EXPECT_GT(EarthController::AngleBetween(Turn(), 180), 10);
  EXPECT_EQ(Prefs::GetInt("Is_Unlock", 0), 1);
  // Brings the total to 1.05 s, just past the end of the turn.
  world.h().Advance(0.55);
  EXPECT_NEAR(EarthController::AngleBetween(Turn(), 180), 0, 0.01f);
  EXPECT_EQ(Prefs::GetInt("Is_Unlock", 0), 0);
  EXPECT_EQ(stack->StackLenght(), 0);
  DragBy(-1000);
  EXPECT_EQ(Prefs::GetInt("zone_index", -1), 3) << "the globe drags again";

  // 500 keys in zone 3: the zone after the last is not built; Go just closes.
  Keys(500);
  world.h().Advance(3);
  ASSERT_TRUE(engine::testing::TapObject(menu->restaurantCollections[0]->switchZone.get()));
  world.h().Step();
  ASSERT_EQ(TopPanel(), "ZoneBuildingPanel");
  // The building panel stores index 4, one past the last zone. Go must not copy it to zone_index,
  // so zone 3 and chapter 4, both set by the drag before, are still there afterwards.
  EXPECT_EQ(Prefs::GetInt("switch_zone_index", 0), 4);
  ASSERT_TRUE(engine::testing::TapObject("CanvasCamera/ZoneBuildingPanel/Board/GoButton"));
  world.h().Advance(0.3);
  EXPECT_EQ(stack->StackLenght(), 0);
  EXPECT_EQ(Prefs::GetInt("zone_index", -1), 3);
  EXPECT_EQ(hub().currentChapter, 4);
  EXPECT_TRUE(engine::Log::Contains("4zoneIndex"));
}

// Opening the panel must not mark a switch as pending, since a stored mark would block the globe.
// The save and restart check that no such mark reaches the disk either.
TEST_F(WorldTest, ClosingTheNextZonePanelWithoutGoLeavesTheGlobeFreeAcrossARestart) {
  Keys(125);
  Prefs::SetInt("zone_index", 0);
  OpenGlobe();
  ASSERT_TRUE(engine::testing::TapObject(menu->restaurantCollections[0]->switchZone.get()));
  world.h().Step();
  ASSERT_EQ(TopPanel(), "NextZonePanel");
  CloseTop();
  EXPECT_EQ(Prefs::GetInt("Is_Unlock", 0), 0);
  DragBy(-1000);
  EXPECT_EQ(Prefs::GetInt("zone_index", -1), 1) << "the globe drags";
  Prefs::Save();
  world.Restart();
  EXPECT_EQ(Prefs::GetInt("Is_Unlock", 0), 0);
}

// A switch stored as pending by an earlier build, or by a visit that ended
// during the globe's turn, does not keep the next visit's globe still.
TEST_F(WorldTest, ASwitchLeftPendingByAnEarlierVisitFreesTheNextGlobe) {
  Prefs::SetInt("zone_index", 1);
  // Saved before the restart so that the new visit starts with the flag set, as if the turn had
  // never finished; opening the globe is what has to clear it.
  Prefs::SetInt("Is_Unlock", 1);
  Prefs::Save();
  world.Restart();
  OpenGlobe();
  EXPECT_EQ(Prefs::GetInt("Is_Unlock", 0), 0);
  DragBy(-1000);
  EXPECT_EQ(Prefs::GetInt("zone_index", -1), 2);
}

// Restaurant 1 is open without keys and n keys open 2 to n + 1. With 0 keys the button falls back
// to 1, with 5 keys it gives 6, and with 11 keys the run reaches 12 but the answer is held at 10.
TEST_F(WorldTest, FindOpensTheNewestRestaurantOfTheRunFromTwoCappedAtTen) {
  struct Case {
    int keys;      // restaurants 2..keys+1 open
    int locked;    // the button tapped
    int expected;  // the restaurant the find button opens
  };
  for (const Case c : {Case{0, 3, 1}, Case{11, 13, 10}, Case{5, 8, 6}}) {
    SCOPED_TRACE(c.locked);
    Keys(c.keys);
    OpenGlobe();
    // Restaurants 1 to 4 lie in zone 0, 5 to 8 in zone 1 and the next ones in zone 2, which is
    // enough for the three tapped here.
    const int zone = c.locked <= 4 ? 0 : c.locked <= 8 ? 1 : 2;
    ASSERT_TRUE(engine::testing::TapObject(menu->restaurantCollections[zone]->GetRestaurantById(c.locked)));
    world.h().Advance(0.3);
    ASSERT_EQ(TopPanel(), "RestaurantUnlockPanel");
    world.h().Advance(0.3);
    ASSERT_TRUE(engine::testing::TapObject("CanvasCamera/RestaurantUnlockPanel/Board/FindButton"));
    EXPECT_EQ(hub().currentChapter, c.expected);
    EXPECT_EQ(menu->tabIndex, 1);
    world.h().Advance(0.3);
    EXPECT_EQ(engine::Object::FindObjectOfType<RestaurantUnlockPanel>(), nullptr);
    // The find button is looked up by a path from the canvas, so the canvas has to go along with
    // the menu and the globe, or the next case could find the old one.
    engine::Object::Destroy(menu->cameraCanvas.get());
    engine::Object::Destroy(menu->gameObject());
    engine::Object::Destroy(earth->gameObject());
    world.h().Step();
  }
}

// Restaurant n needs n - 1 keys, hence 16 for restaurant 17. Restaurant 18 is past the last one
// with a panel of its own and shows only the coming-soon text with an empty condition.
TEST_F(WorldTest, ALockedRestaurantShowsItsNameKeysAndPictureAndLaterOnesComeSoon) {
  Keys(5);
  OpenGlobe();
  struct Case {
    int chapter;
    const char* name;
    const char* condition;
    const char* picture;  // "" when the picture is not set
  };
  for (const Case c :
       {Case{17, "Grand Banquet", "You have 5/16 keys.", "Restaurant17"},
        Case{16, "res_name_16", "You have 5/15 keys.", "Restaurant16"}, Case{18, "Coming soon", "", ""}}) {
    SCOPED_TRACE(c.chapter);
    world.h().Advance(0.6);
    menu->OnSelectRestaurant(c.chapter);
    world.h().Advance(0.3);
    auto* panel = engine::Object::FindObjectOfType<RestaurantUnlockPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->chapter, c.chapter);
    EXPECT_EQ(panel->resName->text, c.name);
    EXPECT_EQ(panel->unlockCondition->text, c.condition);
    if (*c.picture) {
      EXPECT_EQ(panel->resImage->sprite, c.picture);
    }
    EXPECT_EQ(stack->GetCurrentUi(), panel);
    // Closed by its own button this time, not the back key. It must be gone before the next case,
    // which finds its panel by type.
    ASSERT_TRUE(engine::testing::TapObject(panel->gameObject()->Find("Board/CloseButton")));
    world.h().Advance(0.3);
    EXPECT_EQ(engine::Object::FindObjectOfType<RestaurantUnlockPanel>(), nullptr);
  }
  EXPECT_TRUE(engine::Log::Contains("18chapter"));
}

TEST_F(WorldTest, ARestaurantWithoutADefinitionOrPictureComesSoon) {
  // The empty file replaces restaurant 15's definition and must be written before LoadLocalData
  // reads the definitions again.
  world.WriteAsset("RestaurantsData/res_config_15", "");
  hub().LoadLocalData();
  OpenGlobe();
  // A definition without a picture: this unlock panel lists none.
  menu->restaurantUnlockTemplate->GetComponent<RestaurantUnlockPanel>()->resSprites.resize(10);
  // Both end in the same panel for different reasons: 15 has no definition, while 13 has one but
  // lies beyond the ten pictures kept. The two log lines at the end tell the reasons apart.
  for (int chapter : {15, 13}) {
    SCOPED_TRACE(chapter);
    world.h().Advance(0.6);
    menu->OnSelectRestaurant(chapter);
    world.h().Advance(0.3);
    auto* panel = engine::Object::FindObjectOfType<RestaurantUnlockPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->resName->text, "Coming soon");
    EXPECT_EQ(panel->unlockCondition->text, "");
    CloseTop();
  }
  EXPECT_TRUE(engine::Log::Contains("restaurant 15 has no definition; shown as coming soon"));
  EXPECT_TRUE(engine::Log::Contains("restaurant 13 has no picture; shown as coming soon"));
}

// The first part reaches the tutorial through the reward for restaurant 4, the last of zone 0; the
// second calls it directly. Having been seen in the first part, zone 0 must not show it again in
// the second.
TEST_F(WorldTest, TheSwitchZoneTutorialComesOnceInTheFirstTwoZonesAndEveryTimeLater) {
  Keys(130);
  Prefs::SetInt("zone_index", 0);
  OpenGlobe();
  // The reward for the zone's last restaurant leads to it.
  hub().currentChapter = 4;
  menu->DelayUnlockAndCollectReward();
  world.h().Advance(1);
  engine::testing::PressBack();
  world.h().Advance(0.5);
  engine::Object* overlay = engine::Object::FindByPath("CanvasCamera/SwitchZoneTutorial");
  ASSERT_NE(overlay, nullptr);
  // While the overlay is up the back key is off, so the focus button is the way out; tapping it
  // must turn the key on again.
  EXPECT_FALSE(stack->CanBack());
  engine::testing::PressBack();
  EXPECT_NE(engine::Object::FindByPath("CanvasCamera/SwitchZoneTutorial"), nullptr) << "the back key is locked";
  ASSERT_TRUE(engine::testing::TapObject("CanvasCamera/SwitchZoneTutorial/Focus/Button"));
  world.h().Step();
  EXPECT_TRUE(stack->CanBack());
  EXPECT_EQ(engine::Object::FindByPath("CanvasCamera/SwitchZoneTutorial"), nullptr);
  EXPECT_EQ(TopPanel(), "NextZonePanel") << "its button is the switch-zone button";
  int events = 0;
  // Adds one for each event of that name, so a tutorial reported twice would show as 2.
  for (const auto& e : analytics->events()) events += e.name == "tut_switch_zone";
  EXPECT_EQ(events, 1);
  CloseTop();

  struct Case {
    int zone;
    bool shown;
  };
  // The order matters: zone 1 shows the tutorial on its first call and not on its second, while
  // zone 2 shows it both times.
  for (const Case c : {Case{0, false}, Case{1, true}, Case{1, false}, Case{2, true}, Case{2, true}, Case{3, true}}) {
    SCOPED_TRACE(c.zone);
    Prefs::SetInt("zone_index", c.zone);
    menu->ShowSwitchZoneTutorial();
    world.h().Step();
    EXPECT_EQ(engine::Object::FindByPath("CanvasCamera/SwitchZoneTutorial") != nullptr, c.shown);
    EXPECT_EQ(stack->CanBack(), !c.shown);
    if (c.shown) {
      ASSERT_TRUE(engine::testing::TapObject("CanvasCamera/SwitchZoneTutorial/Focus/Button"));
    }
    world.h().Step();
    // Tapping the focus button opens a switch-zone panel, which must be closed before the next
    // call; where no tutorial was shown there may be nothing to close.
    if (stack->StackLenght() > 0) CloseTop();
  }
  const auto& done = hub().GetTutorialData();
  // Repeated showings must not add a second entry to the stored list, so each of these ids is
  // counted, not merely looked for.
  EXPECT_EQ(std::count(done.begin(), done.end(), 205), 1);
  EXPECT_EQ(std::count(done.begin(), done.end(), 207), 1);
}

// Three keys open restaurants up to 4, so 4 and 5 lie on either side of the limit. The second half
// checks how a collection maps a restaurant number to its button.
TEST_F(WorldTest, ButtonsAreWhiteWhenOpenAndGreyWhenLockedAndFourFallsBackToTheSwitch) {
  Keys(3);
  Open();
  engine::Object* res11 = menu->restaurantCollections[2]->GetRestaurantById(11);
  // Added before Settle so that the skeleton is already there when the buttons get their colours.
  auto* skeleton = engine::Object::Create("Picture", res11)->AddComponent<engine::SkeletonGraphic>();
  Settle();
  const float grey = RestaurantCollection::kLockedGrey;
  // Finds the collection by number: 1 to 4, 5 to 8, 9 to 13, then the rest. The zones are not of
  // equal size, so dividing by four would not do.
  auto colour = [&](int n) {
    const int zone = n <= 4 ? 0 : n <= 8 ? 1 : n <= 13 ? 2 : 3;
    return menu->restaurantCollections[zone]->GetRestaurantById(n)->GetComponent<engine::Image>()->color;
  };
  for (int n : {1, 4}) EXPECT_FLOAT_EQ(colour(n).r, 1) << n;
  for (int n : {5, 9, 17}) EXPECT_FLOAT_EQ(colour(n).r, grey) << n;
  EXPECT_FLOAT_EQ(skeleton->color.r, grey);
  EXPECT_FLOAT_EQ(colour(11).r, 1) << "restaurant 11 tints its skeleton, not its image";
  EXPECT_FLOAT_EQ(colour(5).a, 1);

  RestaurantCollection* zone1 = menu->restaurantCollections[1].get();
  EXPECT_EQ(zone1->GetRestaurantById(4), nullptr);
  // This test opens the menu without the globe, so zone 1 has no switch button yet. Once it has
  // one, number 4, just below the zone's first restaurant 5, returns it; 9 lies above the zone and
  // still gives null, and 6 is the second button, index 1.
  zone1->switchZone = engine::Object::Create("SwitchZone", zone1->gameObject());
  EXPECT_EQ(zone1->GetRestaurantById(4), zone1->switchZone.get());
  EXPECT_EQ(zone1->GetRestaurantById(9), nullptr);
  EXPECT_EQ(zone1->GetRestaurantById(6), zone1->restaurantButtons[1]->gameObject());
}

// Zone_Unlock is the highest open collection, not a count: the value 2 opens 0, 1 and 2 and leaves
// 3 closed.
TEST_F(WorldTest, ZoneCollectionsOpenByTheCompletedZonesAndTheZonesButtonLeavesForTheScene) {
  Prefs::SetInt("Zone_Unlock", 2);
  Open();
  Settle();
  for (int z = 0; z < 4; ++z) EXPECT_EQ(menu->restaurantCollections[z]->isUnlock, z <= 2) << z;
  // A running reward must hold the scene change back; the same click without it then goes through.
  menu->isRewarding = true;
  menu->OnClickZoneBtn();
  EXPECT_EQ(SceneController::Instance()->lastRequestedScene(), "");
  menu->isRewarding = false;
  menu->OnClickZoneBtn();
  EXPECT_EQ(SceneController::Instance()->lastRequestedScene(), "Zones");
}

}  // namespace
}  // namespace menutest
