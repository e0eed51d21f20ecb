#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/EngineFixtures.h"

using namespace engine;
using enginetest::Events;
using enginetest::Recorder;

namespace {

// Keeps the log entries that end in the given text, in log order. With ":Start", the entry
// "b1:Start" is compared from index 8 - 6 = 2 and kept. The length check must come first, because
// the unsigned subtraction would wrap for an entry shorter than the suffix.
std::vector<std::string> Only(const std::string& what) {
  std::vector<std::string> out;
  for (auto& e : Events())
    if (e.size() >= what.size() && e.compare(e.size() - what.size(), what.size(), what) == 0) out.push_back(e);
  return out;
}

// The label is set only after AddComponent returns. On an active object Awake and OnEnable have by
// then been logged under the default label "r"; on an inactive one they come later and carry the
// given label.
Recorder* Add(Object* o, const std::string& label) {
  auto* r = o->AddComponent<Recorder>();
  r->label = label;
  return r;
}

class Lifecycle : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so each gets its own harness. Tests that
  // compare the whole log count on it being empty when they begin.
  enginetest::AssetsHarness h;
};

}  // namespace

TEST_F(Lifecycle, StartRunsOnceAfterInitAndBeforeTheFirstUpdate) {
  Object* o = Object::Create("A");
  auto* r = o->AddComponent<Recorder>();  // Awake and OnEnable run here, with the default label
  r->label = "a";
  // Init is called by hand before any frame, so its entry lands between OnEnable, logged when the
  // component was added, and Start, which waits for the first Step.
  r->Init();
  h.Step(3);
  EXPECT_EQ(Events(), (std::vector<std::string>{"r:Awake", "r:OnEnable", "a:Init", "a:Start", "a:Update", "a:Update",
                                                "a:Update"}));
  // A pooled object that is hidden and shown again does not start again.
  Events().clear();
  // OnDisable is logged for the hide, and the Step that follows adds nothing. After the show, one
  // Step gives one Update and no second Start.
  o->SetActive(false);
  h.Step();
  o->SetActive(true);
  h.Step();
  EXPECT_EQ(Events(), (std::vector<std::string>{"a:OnDisable", "a:OnEnable", "a:Update"}));
}

TEST_F(Lifecycle, FrameOrderIsTreeOrderThenCreationOrder) {
  // B is made before A, so sorting by name would give a different order. B1 is made after A yet
  // runs before it, since a child follows its parent ahead of the parent's next sibling.
  Object* root = Object::Create("Root");
  Object* b = Object::Create("B", root);
  Object* a = Object::Create("A", root);
  Add(root, "root");
  Add(b, "b");
  Add(Object::Create("B1", b), "b1");
  Add(a, "a");
  Add(Object::Create("Later"), "later");
  h.Step();
  EXPECT_EQ(Only(":Start"), (std::vector<std::string>{"root:Start", "b:Start", "b1:Start", "a:Start", "later:Start"}));
  EXPECT_EQ(Only(":Update"),
            (std::vector<std::string>{"root:Update", "b:Update", "b1:Update", "a:Update", "later:Update"}));
}

TEST_F(Lifecycle, InactiveObjectsGetNoStartNorFramesUntilActivated) {
  Object* parent = Object::Create("P");
  Object* child = Object::Create("C", parent);
  // The parent must be hidden before the component is added: Awake is then held back until
  // activation, and the label "c" is already set when it is logged.
  parent->SetActive(false);
  Recorder* r = Add(child, "c");
  h.Step(5);
  EXPECT_EQ(r->updates, 0);
  EXPECT_TRUE(Events().empty()) << "no Awake while the parent is inactive";
  parent->SetActive(true);
  h.Step();
  EXPECT_EQ(Events(), (std::vector<std::string>{"c:Awake", "c:OnEnable", "c:Start", "c:Update"}));
  // Disabling the component alone stops its updates while the object stays active, so the count
  // remains at the 1 from the Step above.
  r->SetEnabled(false);
  h.Step(2);
  EXPECT_EQ(r->updates, 1);
}

// A component reads its object's activity from the transform it holds; moving
// the object under an inactive parent and out again must reach it.
TEST_F(Lifecycle, MovingUnderAnInactiveParentPausesUpdatesUntilMovedOut) {
  Object* o = Object::Create("O");
  Object* hidden = Object::Create("Hidden");
  hidden->SetActive(false);
  Recorder* r = Add(o, "o");
  EXPECT_EQ(r->transform(), o->transform());
  h.Step();
  // No SetActive call touches the moved object itself; its activity changes only through its new
  // parent. The two frames spent there leave the count at 1.
  o->SetParent(hidden);
  h.Step(2);
  EXPECT_EQ(r->updates, 1);
  EXPECT_FALSE(r->isActiveAndEnabled());
  // A null parent makes it a root object again, and the next frame brings the count to 2.
  o->SetParent(nullptr);
  h.Step();
  EXPECT_EQ(r->updates, 2);
}

TEST_F(Lifecycle, UpdatesRunAtTimeScaleZeroWithZeroDelta) {
  // Stores the delta seen by each update, so the test can tell an update with zero delta from an
  // update that never ran.
  struct DeltaProbe : Behaviour {
    std::vector<float> deltas;
    void Update() override { deltas.push_back(Time::deltaTime()); }
  };
  auto* p = Object::Create("P")->AddComponent<DeltaProbe>();
  Time::SetTimeScale(0);
  // Frames still run while game time stands still: three updates arrive and time() stays at 0.
  // Unscaled time reaches 3/60 = 0.05, since one Step is a sixtieth of a second.
  h.Step(3);
  ASSERT_EQ(p->deltas.size(), 3u);
  EXPECT_EQ(p->deltas[2], 0.0f);
  EXPECT_DOUBLE_EQ(Time::time(), 0.0);
  EXPECT_NEAR(Time::unscaledTime(), 3.0 / 60, 1e-9);
}

TEST_F(Lifecycle, DestroyHappensAtTheEndOfTheFrameAndRefsReadNull) {
  // The pointer is cleared right after the request, so that later updates don't hand Destroy an
  // object that has been freed.
  struct Killer : Behaviour {
    Object* victim = nullptr;
    void Update() override {
      if (victim) Object::Destroy(victim);
      victim = nullptr;
    }
  };
  Object* v = Object::Create("V");
  Recorder* r = Add(v, "v");
  Add(Object::Create("VChild", v), "vc");
  Object* k = Object::Create("K");
  // The refs are taken while the targets live. They must read null afterwards, where the raw
  // pointers v and r would dangle.
  Ref<Object> ref(v);
  Ref<Recorder> rref(r);
  // This frame uses up the Start calls, so the log of the next frame holds only updates and the
  // teardown.
  h.Step();
  Events().clear();
  k->AddComponent<Killer>()->victim = v;
  h.Step();
  // V updates before the killer in tree order, is marked, and goes at the end of the frame.
  EXPECT_EQ(Events(), (std::vector<std::string>{"v:Update", "vc:Update", "v:OnDisable", "v:OnDestroy", "vc:OnDisable",
                                                "vc:OnDestroy"}));
  EXPECT_FALSE(ref);
  EXPECT_FALSE(rref);
  EXPECT_EQ(Object::FindByPath("V"), nullptr);
  Events().clear();
  h.Step();
  EXPECT_TRUE(Events().empty());
}

TEST_F(Lifecycle, DelayedDestroyWaitsInGameTime) {
  Object* v = Object::Create("V");
  Ref<Object> ref(v);
  // The delay runs out at 0.5 of game time. The first advance reaches 0.4, the full second at
  // scale 0 adds nothing, and the last 0.2 brings it to 0.6, past the limit.
  Object::Destroy(v, 0.5f);
  h.Advance(0.4);
  EXPECT_TRUE(ref);
  Time::SetTimeScale(0);
  h.Advance(1.0);
  EXPECT_TRUE(ref) << "frozen game time holds a delayed destroy";
  Time::SetTimeScale(1);
  h.Advance(0.2);
  EXPECT_FALSE(ref);
}

namespace {

// Two kinds behind one base, and a second base on one of them, so that a
// search by type spans several concrete types and a cast that moves the pointer.
struct Marker {
  virtual ~Marker() = default;
  int mark = 7;
};
struct Seen : Behaviour {
  std::string label;
};
struct SeenLeft : Seen {};
struct SeenRight : Marker, Seen {};

std::vector<std::string> SeenLabels(bool includeInactive = false) {
  std::vector<std::string> out;
  for (Seen* s : Object::FindObjectsOfType<Seen>(includeInactive)) out.push_back(s->label);
  return out;
}

}  // namespace

TEST_F(Lifecycle, FindingByTypeFollowsTheTreeAsItChanges) {
  Object* root = Object::Create("Root");
  Object* x = Object::Create("X", root);
  Object* y = Object::Create("Y", root);
  x->AddComponent<SeenRight>()->label = "x";
  y->AddComponent<SeenLeft>()->label = "y";
  Object* z = Object::Create("Z", x);
  z->AddComponent<SeenLeft>()->label = "z";
  // Tree order across the kinds: X, its child Z, then Y.
  EXPECT_EQ(SeenLabels(), (std::vector<std::string>{"x", "z", "y"}));
  ASSERT_NE(Object::FindObjectOfType<Marker>(), nullptr);
  EXPECT_EQ(Object::FindObjectOfType<Marker>()->mark, 7);
  EXPECT_EQ(Object::FindObjectOfType<Seen>()->label, "x");

  // Shown and hidden between two searches, with nothing else changed.
  x->SetActive(false);
  EXPECT_EQ(SeenLabels(), (std::vector<std::string>{"y"}));
  EXPECT_EQ(SeenLabels(true), (std::vector<std::string>{"x", "z", "y"}));
  EXPECT_EQ(Object::FindObjectOfType<Marker>(), nullptr);
  x->SetActive(true);

  // Components and objects that come, move and go.
  Object::Create("W")->AddComponent<SeenRight>()->label = "w";
  z->SetParent(y);
  EXPECT_EQ(SeenLabels(), (std::vector<std::string>{"x", "y", "z", "w"}));
  Object::Destroy(y);
  h.Step();
  EXPECT_EQ(SeenLabels(), (std::vector<std::string>{"x", "w"}));
  EXPECT_EQ(Object::FindObjectsOfType<Marker>().size(), 2u);
}

// A search by a type remembers which concrete kinds it takes; a kind that had
// left the tree when the type was first looked for is taken once it is back,
// and the typed list follows the tree however often it is read in between.
TEST_F(Lifecycle, FindingByTypeTakesKindsThatComeBack) {
  Object* gone = Object::Create("Gone");
  gone->AddComponent<SeenRight>()->label = "old";
  Object::Create("Other")->AddComponent<SeenLeft>()->label = "left";
  EXPECT_EQ(Object::FindObjectsOfType<Recorder>().size(), 0u);  // the world has met both kinds
  Object::Destroy(gone);
  h.Step();
  EXPECT_EQ(SeenLabels(), (std::vector<std::string>{"left"}));
  EXPECT_EQ(Object::FindObjectOfType<Marker>(), nullptr);
  Object* back = Object::Create("Back");
  back->AddComponent<SeenRight>()->label = "back";
  EXPECT_EQ(SeenLabels(), (std::vector<std::string>{"left", "back"}));
  ASSERT_NE(Object::FindObjectOfType<Marker>(), nullptr);
  EXPECT_EQ(Object::FindObjectOfType<Marker>()->mark, 7);
  auto all = Object::AllObjectsOfType<Seen>();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[1]->label, "back");
  back->SetActive(false);
  EXPECT_EQ(SeenLabels(), (std::vector<std::string>{"left"}));
  EXPECT_EQ(Object::AllObjectsOfType<Seen>().size(), 2u) << "active or not";
}

TEST_F(Lifecycle, FindsByTypeNameAndPathInStableOrder) {
  Object* a = Object::Create("A");
  Object* b = Object::Create("B", a);
  Add(a, "a");
  Add(b, "b");
  Object* hidden = Object::Create("Hidden");
  Add(hidden, "h");
  hidden->SetActive(false);
  // Without an argument the search skips the component on the hidden object and finds two; passing
  // true includes it, for three. FindByPath also passes over the hidden object.
  auto found = Object::FindObjectsOfType<Recorder>();
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0]->label, "a");
  EXPECT_EQ(Object::FindObjectsOfType<Recorder>(true).size(), 3u);
  EXPECT_EQ(Object::FindByPath("A/B"), b);
  EXPECT_EQ(Object::FindByPath("Hidden"), nullptr);
  EXPECT_EQ(a->Find("B"), b);
  // The upward search begins at the object itself, so B gives its own component and not its
  // parent's. The downward search from A likewise gives A's own first.
  EXPECT_EQ(b->GetComponentInParent<Recorder>()->label, "b");
  EXPECT_EQ(a->GetComponentInChildren<Recorder>()->label, "a");
  EXPECT_EQ(a->GetComponentsInChildren<Recorder>().size(), 2u);
}

TEST_F(Lifecycle, TransformsComposeThroughParents) {
  Object* p = Object::Create("P");
  p->SetLocalPosition({10, 0, 0});
  p->SetLocalScale({2, 2, 1});
  // The child's local (1, 0, 0) is scaled to (2, 0, 0), turned by 90 degrees about z to (0, 2, 0)
  // and then moved by 10 along x, giving (10, 2, 0). Another order of these steps would give
  // another point.
  p->SetLocalEulerAngles({0, 0, 90});
  Object* c = Object::Create("C", p);
  c->SetLocalPosition({1, 0, 0});
  Vec3 w = c->position();
  EXPECT_NEAR(w.x, 10, 1e-5);
  EXPECT_NEAR(w.y, 2, 1e-5);
  // Setting a world position has to undo the parent's transform: (0, 0, 0) becomes (-10, 0, 0)
  // after the move, (0, 10, 0) after the turn and (0, 5, 0) after the scale. Reading it back must
  // compose to the origin again.
  c->SetPosition({0, 0, 0});
  Vec3 back = c->position();
  EXPECT_NEAR(back.x, 0, 1e-5);
  EXPECT_NEAR(back.y, 0, 1e-5);
  // Re-parenting keeps the world position.
  c->SetParent(nullptr);
  EXPECT_NEAR(c->localPosition().x, 0, 1e-5);
}

TEST_F(Lifecycle, ApplicationPauseAndQuitReachActiveBehaviours) {
  struct AppProbe : Behaviour {
    std::vector<std::string> seen;
    void OnApplicationPause(bool p) override { seen.push_back(p ? "pause" : "resume"); }
    void OnApplicationQuit() override { seen.push_back("quit"); }
  };
  auto* probe = Object::Create("P")->AddComponent<AppProbe>();
  // No frame is run here, so the three calls must reach the behaviour directly, even before its
  // first Update.
  Engine::SendApplicationPause(true);
  Engine::SendApplicationPause(false);
  Engine::SendApplicationQuit();
  EXPECT_EQ(probe->seen, (std::vector<std::string>{"pause", "resume", "quit"}));
}

// A Start that shows other objects: one later in the frame's order starts in
// the same pass, one earlier (and any component added meanwhile) in the next.
TEST_F(Lifecycle, AStartThatShowsOthersStartsThoseLaterInTheOrderAtOnce) {
  // Changes the set of startable components while the start pass is under way: it activates the
  // listed objects and may add a component to one.
  struct Shower : Behaviour {
    std::vector<Object*> show;
    Object* addTo = nullptr;
    void Start() override {
      Events().push_back("shower:Start");
      for (Object* o : show) o->SetActive(true);
      if (addTo) addTo->AddComponent<Recorder>()->label = "added";
    }
  };
  Object* early = Object::Create("Early");
  Add(early, "early");
  // Early and Late are hidden after their recorders were added and before any frame, so each still
  // has its Start to come when it is shown.
  early->SetActive(false);
  Object* middle = Object::Create("Middle");
  auto* shower = middle->AddComponent<Shower>();
  Object* late = Object::Create("Late");
  Add(late, "late");
  late->SetActive(false);
  shower->show = {early, late};
  shower->addTo = middle;
  h.Step();
  // Early lies before Middle in tree order, so the pass has gone by it when it is shown; Late
  // still lies ahead and starts in this frame.
  EXPECT_EQ(Only(":Start"), (std::vector<std::string>{"shower:Start", "late:Start"}));
  Events().clear();
  h.Step();
  // In the next frame tree order holds again: Early's component comes before the one added to
  // Middle.
  EXPECT_EQ(Only(":Start"), (std::vector<std::string>{"early:Start", "added:Start"}));
}
