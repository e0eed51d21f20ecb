/*
 * Sends taps at world areas and checks who hears them, in what order and why. A tap goes from a
 * screen point to the front collider there, then to a handler on that object or above it, which
 * becomes the selection until another tap ends it. TapLog handlers write to the shared Heard list,
 * which the fixture empties before each test and longer tests clear between taps. Lower down, the
 * tests question Input and Physics2D directly, and the last one binds handlers from a scene file.
 */
#include <gtest/gtest.h>

#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/Log.h"
#include "engine/EngineFixtures.h"
#include "engine/present/PresentFixtures.h"

using namespace presenttest;
using engine::testing::PressAt;
using engine::testing::ReleaseAt;
using engine::testing::TapAt;
using engine::testing::TapObject;

namespace {

using Taps = PresentTest;

TEST_F(Taps, ReachTheTopmostEnabledAreaOnly) {
  Area("Back", {0, 0, 0}, 0);
  Object* front = Area("Front", {0.5f, 0, 0}, 5);
  // Back covers x -1 to 1 and Front -0.5 to 1.5, so 0.2 lies in both and only the sorting order
  // decides.
  TapAt(ScreenOf({0.2f, 0}));
  EXPECT_EQ(Heard(), (std::vector<std::string>{"Front:select", "Front:up"}));

  Heard().clear();
  // Only the collider goes off. Front is still the selection, so its handler hears the deselect
  // before Back is selected.
  front->GetComponent<BoxCollider2D>()->SetEnabled(false);
  TapAt(ScreenOf({0.2f, 0}));
  EXPECT_EQ(Heard(), (std::vector<std::string>{"Front:deselect", "Back:select", "Back:up"}));

  Heard().clear();
  // Still on the screen, which reaches about 8.9 units sideways and 5 up, but outside both areas.
  TapAt(ScreenOf({6, 3}));  // nothing there: the last selection ends
  EXPECT_EQ(Heard(), (std::vector<std::string>{"Back:deselect"}));
}

// Which of two overlapping areas is on top, and why.
struct StackCase {
  const char* name;
  const char* what;
  std::string layerA, layerB;
  int orderA, orderB;
  float zA, zB;
  // The name of the area that must hear the tap.
  const char* expected;  // B is later in the tree
};

class Stacking : public Taps, public ::testing::WithParamInterface<StackCase> {};

TEST_P(Stacking, PicksTheFrontArea) {
  const StackCase& c = GetParam();
  // Same place and size for both. A is made first, so B wins whenever nothing else tells them
  // apart.
  Object* a = Area("A", {0, 0, c.zA}, c.orderA);
  Object* b = Area("B", {0, 0, c.zB}, c.orderB);
  // Area takes only an order, so the layers are written afterwards, before the tap.
  a->GetComponent<SpriteRenderer>()->sortingLayer = c.layerA;
  b->GetComponent<SpriteRenderer>()->sortingLayer = c.layerB;
  TapAt(ScreenOf({0, 0}));
  // Stops here when nothing was hit, as front() on an empty list is undefined.
  ASSERT_FALSE(Heard().empty());
  EXPECT_EQ(Heard().front(), std::string(c.expected) + ":select") << c.what;
}

// Each case gives A the rule under test and B the advantage in a weaker one: in "Order", A has
// order 3 against 1 but lies farther back at z 5. "Tree" ties everything, leaving the later B.
INSTANTIATE_TEST_SUITE_P(
    Order, Stacking,
    ::testing::Values(StackCase{"Layer", "higher layer wins over order", "Foreground", "Default", 0, 9, 0, 0, "A"},
                      StackCase{"Order", "higher order wins over z", "Default", "Default", 3, 1, 5, 0, "A"},
                      StackCase{"Depth", "nearer z wins over tree order", "Default", "Default", 0, 0, -1, 0, "A"},
                      StackCase{"Tree", "later in the tree wins a tie", "Default", "Default", 0, 0, 0, 0, "B"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Taps, ShapesTakeOnlyPointsInsideThem) {
  Object* circle = Object::Create("Circle");
  circle->AddComponent<CircleCollider2D>()->radius = 1;
  Object* poly = Object::Create("Triangle");
  poly->SetLocalPosition({4, 0, 0});
  poly->AddComponent<PolygonCollider2D>()->points = {{-1, -1}, {1, -1}, {0, 1}};
  Object* box = Object::Create("Box");
  box->SetLocalPosition({-4, 0, 0});
  box->SetLocalEulerAngles({0, 0, 45});
  box->AddComponent<BoxCollider2D>()->size = {2, 2};
  struct Probe {
    // In world units, as OverlapPoint takes them; a null hit means that no area may be found.
    Vec2 at;
    const char* hit;
  };
  // The misses lie inside each shape's plain bounds, so a box test would not pass. (0.7, 0.7) is
  // 0.99 from the circle's centre and (0.8, 0.8) is 1.13. At height 0.8 the triangle is only 0.1
  // wide to each side. The box turned by 45 degrees reaches 1.41 straight up, so 1.3 is in, while
  // its old corner near (-0.9, 0.9) is cut off.
  for (const Probe& p : {Probe{{0.7f, 0.7f}, "Circle"}, Probe{{0.8f, 0.8f}, nullptr},  // just outside the circle
                         Probe{{4, 0.5f}, "Triangle"}, Probe{{4.8f, 0.8f}, nullptr},   // beside the apex
                         Probe{{-4, 1.3f}, "Box"}, Probe{{-4.9f, 0.9f}, nullptr}}) {   // turned box
    Collider2D* c = Physics2D::OverlapPoint(p.at);
    EXPECT_EQ(c ? c->gameObject()->name() : std::string("none"), p.hit ? p.hit : "none") << p.at.x << "," << p.at.y;
  }
}

TEST_F(Taps, TriggerAreasCountUnlessTheRunSaysNot) {
  Object* a = Area("A", {0, 0, 0});
  a->GetComponent<BoxCollider2D>()->isTrigger = true;
  TapAt(ScreenOf({0, 0}));
  // Two entries are the select and the up of one full tap.
  EXPECT_EQ(Heard().size(), 2u);
  Physics2D::queriesHitTriggers = false;
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
  // The setting is static and belongs to no object in the scene, so the test puts it back itself.
  Physics2D::queriesHitTriggers = true;
}

TEST_F(Taps, ReachHandlersAboveTheAreaAndTapEventsInOrder) {
  Object* station = Object::Create("Station");
  auto* events = station->AddComponent<TapEvents>();
  std::vector<std::string> order;
  events->onSelect.AddListener(events, [&](const Finger& f) { order.push_back("first " + std::to_string(f.down)); });
  events->onSelect.AddListener(events, [&](const Finger&) { order.push_back("second"); });
  events->onSelectUp.AddListener(events, [&](const Finger& f) { order.push_back("up " + std::to_string(f.down)); });
  Object* area = Object::Create("Area", station);
  // The collider's object has no handler of its own, so the tap has to climb to the station.
  area->AddComponent<BoxCollider2D>();
  EXPECT_TRUE(TapObject("Station/Area"));
  // The finger counts as down during select and as lifted during up; listeners run in the order
  // they were added.
  EXPECT_EQ(order, (std::vector<std::string>{"first 1", "second", "up 0"}));
  // The selection is the object that handled the tap, not the area that was hit.
  EXPECT_EQ(EventSystem::selected(), station);
}

TEST_F(Taps, SelectUpComesWhenTheFingerLiftsEvenIfTheAreaTurnedOff) {
  // A serving plate switches its tap area off as soon as it is tapped.
  Object* plate = Area("Plate", {0, 0, 0});
  PressAt(ScreenOf({0, 0}));
  plate->GetComponent<BoxCollider2D>()->SetEnabled(false);
  EXPECT_EQ(Heard(), (std::vector<std::string>{"Plate:select"}));
  // The point is outside the plate as well, so the up follows the press and is not looked up again
  // by position.
  ReleaseAt(ScreenOf({3, 3}));
  EXPECT_EQ(Heard(), (std::vector<std::string>{"Plate:select", "Plate:up"}));
}

TEST_F(Taps, AQuickClickStillHasAPressedAndAReleasedFrame) {
  Input::PointerDown({10, 10});
  // Both events arrive before any frame has run. The release waits for the second frame; otherwise
  // game code polling once a frame would miss the press or the release.
  Input::PointerUp({10, 10});
  h.Step();
  EXPECT_TRUE(Input::pointerPressedThisFrame());
  EXPECT_FALSE(Input::pointerReleasedThisFrame());
  h.Step();
  EXPECT_TRUE(Input::pointerReleasedThisFrame());
  EXPECT_FALSE(Input::pointerHeld());
  h.Step();
  EXPECT_FALSE(Input::pointerReleasedThisFrame());
}

TEST_F(Taps, BackKeyIsPressedForOneFrame) {
  engine::testing::PressBack();
  // The back key and Escape are two views of the same press.
  EXPECT_TRUE(Input::backKeyPressed());
  EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
  h.Step();
  EXPECT_FALSE(Input::backKeyPressed());
}

// A station whose scene binds its tap area's select event to a method.
class BoundStation : public Behaviour {
 public:
  int taps = 0;
  std::string lastArg;
  TV_BEHAVIOUR(BoundStation, Behaviour)
  void OnSelect(const Finger&) { ++taps; }
  // Receives the binding's "arg" text in place of the finger.
  void Named(std::string s) { lastArg = s; }
};
// Scene files name the type and its methods as text; these registrations tie that text to the
// code.
TV_REGISTER_BEHAVIOUR(BoundStation);
TV_REGISTER_METHOD(BoundStation, OnSelect);
TV_REGISTER_METHOD(BoundStation, Named);

TEST(TapBindings, SceneFilesBindSelectEventsToMethods) {
  enginetest::AssetsHarness h;
  h.Write("Scenes/Shop.json", R"({"objects": [
    {"name": "Grill", "position": [1, 0, 0], "components": [
      {"type": "BoxCollider2D"},
      {"type": "BoundStation"},
      {"type": "TapEvents",
       "onSelect": [{"target": "Grill", "method": "BoundStation.OnSelect"},
                    {"target": "Grill", "method": "BoundStation.Named", "arg": "grill"}]}]}]})");
  ASSERT_TRUE(h.LoadScene("Shop"));
  // The area, the events and the bound behaviour sit on one object here, so nothing has to climb.
  ASSERT_TRUE(TapObject("Grill"));
  auto* s = h.Find("Grill")->GetComponent<BoundStation>();
  EXPECT_EQ(s->taps, 1);
  EXPECT_EQ(s->lastArg, "grill");

  h.Write("Scenes/Bad.json", R"({"objects": [{"name": "G", "components": [
      {"type": "TapEvents", "onSelect": [{"target": "G", "method": "BoundStation.Missing"}]}]}]})");
  // An unknown method makes the whole load fail, rather than leaving a tap that silently does
  // nothing.
  EXPECT_FALSE(h.LoadScene("Bad"));
  EXPECT_TRUE(Log::Contains("no method \"BoundStation.Missing\""));
}

}  // namespace
