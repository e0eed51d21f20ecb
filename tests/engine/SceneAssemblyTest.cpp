// How a scene file becomes a tree: every root in place before any Awake,
// loading over frames, templates with per-instance values, lookups by name,
// and data errors that fail the load instead of the game.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/EngineFixtures.h"

using namespace engine;

namespace {

// What an early root can see of the rest of its scene when it wakes.
struct Seeker : Behaviour {
  // Read from the scene file, being listed in the macro. The two flags are left out of that list,
  // as they hold results and not data.
  std::string lookFor;
  TV_BEHAVIOUR(Seeker, Behaviour, lookFor)
  bool foundByPath = false;
  bool foundByType = false;
  void Awake() override;
};

// A component with values of several kinds, to be set per instance.
struct Dial : Behaviour {
  int count = 0;
  float speed = 1;
  std::string label = "dial";
  // A scene file gives this as a path, which the loader turns into a reference to the object found
  // there.
  Ref<Object> target;
  TV_BEHAVIOUR(Dial, Behaviour, count, speed, label, target)
};

// A second kind, for components added to a template's copy.
struct Badge : Behaviour {
  std::string text;
  TV_BEHAVIOUR(Badge, Behaviour, text)
};

// Defined down here because the search by type needs Dial to be complete. Both lookups record what
// exists at the moment of waking; made any later, they would succeed even if roots were built and
// woken one by one.
void Seeker::Awake() {
  foundByPath = Object::FindByPath(lookFor) != nullptr;
  foundByType = Object::FindObjectOfType<Dial>() != nullptr;
}

// Scene files name component types by these names. A type that is not registered fails the load as
// an unknown component type.
TV_REGISTER_BEHAVIOUR(Seeker);
TV_REGISTER_BEHAVIOUR(Dial);
TV_REGISTER_BEHAVIOUR(Badge);

class SceneAssembly : public ::testing::Test {
 protected:
  // Files written through it are the ones that scenes and templates are then loaded from by name.
  enginetest::AssetsHarness h;

  // A scene of `roots` roots with `children` children each, every object with a Dial.
  std::string WideScene(int roots, int children) {
    // Each cell's count is its own index, so a test can tell that a value reached the right
    // object; the rows set no count and keep 0. The text must end in "]}" with nothing after it,
    // since one test inserts a further root just before those two characters.
    std::string text = R"({"objects": [)";
    for (int r = 0; r < roots; ++r) {
      text += (r ? "," : "") + std::string(R"({"name": "Row)") + std::to_string(r) +
              R"(", "components": [{"type": "Dial"}], "children": [)";
      for (int c = 0; c < children; ++c)
        text += (c ? "," : "") + std::string(R"({"name": "Cell)") + std::to_string(c) +
                R"(", "components": [{"type": "Dial", "count": )" + std::to_string(c) + "}]}";
      text += "]}";
    }
    return text + "]}";
  }

  // Steps frames until the operation is ready or done; the progress seen after each.
  std::vector<float> ProgressUntilReady(AsyncOperation& op) {
    std::vector<float> seen;
    // A load that fails ends the loop through isDone, one that succeeds is ready at 0.9, and the
    // limit of 200 frames keeps a load that is stuck from hanging the test.
    for (int frame = 0; frame < 200 && !op.isDone() && op.progress() < 0.9f; ++frame) {
      h.Step();
      seen.push_back(op.progress());
    }
    return seen;
  }
};

}  // namespace

TEST_F(SceneAssembly, EveryRootIsInPlaceBeforeTheFirstAwake) {
  // First looks for something two roots further on, which would not exist yet if each root woke as
  // soon as it was built.
  h.Write("Scenes/Early.json", R"({"objects": [
    {"name": "First", "components": [{"type": "Seeker", "lookFor": "Last/Knob"}]},
    {"name": "Middle"},
    {"name": "Last", "children": [{"name": "Knob", "components": [{"type": "Dial"}]}]}]})");
  // Loading at once and loading over frames must give the same result, so both run on the same
  // file. The second load replaces the scene left by the first, and its Seeker is a new one with
  // its flags unset.
  for (bool async : {false, true}) {
    SCOPED_TRACE(async ? "loaded over frames" : "loaded at once");
    if (async) {
      auto op = SceneManager::LoadSceneAsync("Early");
      h.Step(10);
      ASSERT_TRUE(op->isDone());
    } else {
      ASSERT_TRUE(SceneManager::LoadScene("Early"));
    }
    auto* seeker = h.Find("First")->GetComponent<Seeker>();
    EXPECT_TRUE(seeker->foundByPath) << "a later root is found by path";
    EXPECT_TRUE(seeker->foundByType) << "a later root's component is found by type";
  }
}

TEST_F(SceneAssembly, ALargeSceneIsBuiltInSlicesAndAppearsWhole) {
  h.Write("Scenes/Menu.json", R"({"objects": [{"name": "Menu"}]})");
  h.Write("Scenes/Wide.json", WideScene(10, 11));  // 120 objects
  ASSERT_TRUE(h.LoadScene("Menu"));
  auto op = SceneManager::LoadSceneAsync("Wide");
  // Set before the first step, so that the load stops at 0.9 and the state just before activation
  // can be looked at.
  op->allowSceneActivation = false;
  EXPECT_FLOAT_EQ(op->progress(), 0.0f);

  std::vector<float> seen;
  for (int frame = 0; frame < 200 && op->progress() < 0.9f; ++frame) {
    h.Step();
    seen.push_back(op->progress());
    EXPECT_EQ(h.Find("Row0"), nullptr) << "nothing of the scene shows before it is activated";
    EXPECT_NE(h.Find("Menu"), nullptr);
  }
  ASSERT_FALSE(seen.empty());
  EXPECT_FLOAT_EQ(seen.back(), 0.9f);
  EXPECT_GE(seen.size(), 3u) << "the objects are built over several frames: " << ::testing::PrintToString(seen);
  // Strictly greater: each frame of the load has to move it forward, so a frame that builds
  // nothing shows up here.
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_GT(seen[i], seen[i - 1]) << "frame " << i;
  EXPECT_GT(seen.front(), 0.0f) << "the first frame parses and builds";

  h.Step(3);
  EXPECT_FALSE(op->isDone()) << "held while activation is not allowed";
  op->allowSceneActivation = true;
  // One step is enough once activation is allowed, as the objects are already built. The old scene
  // leaves and the new one appears within that same frame.
  h.Step();
  ASSERT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(h.Find("Menu"), nullptr);
  // 10 rows and 10 * 11 cells, each with one Dial.
  EXPECT_EQ(Object::FindObjectsOfType<Dial>().size(), 120u);
  EXPECT_EQ(h.Find("Row9/Cell10")->GetComponent<Dial>()->count, 10);
}

TEST_F(SceneAssembly, AnErrorLateInASlicedLoadFailsItAndKeepsTheCurrentScene) {
  h.Write("Scenes/Menu.json", R"({"objects": [{"name": "Menu"}]})");
  std::string text = WideScene(10, 11);
  // Puts one more root before the closing "]}". Its fault, a string where an integer belongs,
  // comes after 120 good objects, so there is much half-built work to discard when it is met.
  text.insert(
      text.size() - 2,
      R"(, {"name": "Tail", "children": [{"name": "Bad", "components": [{"type": "Dial", "count": "many"}]}]})");
  h.Write("Scenes/LateError.json", text);
  ASSERT_TRUE(h.LoadScene("Menu"));
  auto op = SceneManager::LoadSceneAsync("LateError");
  ProgressUntilReady(*op);
  // The loop may stop at 0.9 or at the failure itself; one more frame lets the operation finish in
  // either case.
  h.Step();
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(op->failed());
  EXPECT_TRUE(
      Log::Contains("Scene load failed: Scenes/LateError: object \"Tail/Bad\": Dial.count: expected an integer"));
  EXPECT_NE(h.Find("Menu"), nullptr);
  // None of the Dials built before the fault may be left behind.
  EXPECT_TRUE(Object::FindObjectsOfType<Dial>(true).empty());
}

TEST_F(SceneAssembly, EntriesFromATemplateSetItsValuesAndAddTheirOwn) {
  // Slot/Lamp lies two levels down and Sign has no components, so overrides are tried on a deep
  // object and on a bare one.
  h.Write("Templates/Station.json", R"({"object": {"name": "Station",
    "components": [{"type": "Dial", "count": 1, "speed": 2, "label": "stove"}],
    "children": [{"name": "Slot", "children": [{"name": "Lamp", "components": [{"type": "Dial", "label": "lamp"}]}]},
                 {"name": "Sign", "position": [0, 1, 0]}]}})");
  // Left uses each way of departing from a template: values for a component it has, a component it
  // lacks, overrides by path from the instance's root, and an added child. Right uses none and
  // serves as the comparison. Left's target lies inside Right, which comes later in the file, so
  // it cannot be resolved while Left is being built.
  h.Write("Scenes/Kitchen.json", R"({"objects": [
    {"name": "Left", "template": "Station", "position": [-2, 0, 0],
     "components": [{"type": "Dial", "count": 3, "target": "Right/Slot"}, {"type": "Badge", "text": "new"}],
     "overrides": {"Slot/Lamp": {"components": [{"type": "Dial", "label": "red", "enabled": false}]},
                   "Sign": {"active": false, "position": [0, 2, 0]}},
     "children": [{"name": "Extra"}]},
    {"name": "Right", "template": "Station"}]})");
  ASSERT_TRUE(h.LoadScene("Kitchen"));

  Object* left = h.Find("Left");
  ASSERT_NE(left, nullptr);
  ASSERT_EQ(left->components().size(), 2u) << "the template's Dial is set, not joined by a second one";
  auto* dial = left->GetComponent<Dial>();
  EXPECT_EQ(dial->count, 3);
  EXPECT_FLOAT_EQ(dial->speed, 2.0f) << "values the entry does not set stay the template's";
  EXPECT_EQ(dial->label, "stove");
  EXPECT_EQ(dial->target.get(), h.Find("Right/Slot")) << "references reach the rest of the scene";
  EXPECT_EQ(left->GetComponent<Badge>()->text, "new");
  EXPECT_FLOAT_EQ(left->position().x, -2.0f);

  auto* lamp = left->Find("Slot/Lamp")->GetComponent<Dial>();
  EXPECT_EQ(lamp->label, "red");
  // "enabled" is accepted beside a component's own values though Dial does not list it.
  EXPECT_FALSE(lamp->enabled());
  EXPECT_EQ(left->Find("Slot/Lamp")->components().size(), 1u);
  EXPECT_FALSE(left->Find("Sign")->activeSelf());
  EXPECT_FLOAT_EQ(left->Find("Sign")->localPosition().y, 2.0f);
  // Slot and Sign come from the template, so the added child is the third, at index 2.
  ASSERT_EQ(left->childCount(), 3u);
  EXPECT_EQ(left->GetChild(2)->name(), "Extra") << "added children come after the template's";

  // The other instance and the template itself keep the template's values.
  Object* right = h.Find("Right");
  EXPECT_EQ(right->GetComponent<Dial>()->count, 1);
  EXPECT_EQ(right->GetComponent<Badge>(), nullptr);
  EXPECT_EQ(right->Find("Slot/Lamp")->GetComponent<Dial>()->label, "lamp");
  EXPECT_TRUE(right->Find("Sign")->activeSelf());
  // Copies are made from this one shared object. An override written into it instead of into the
  // copy would show up in later instances.
  EXPECT_EQ(Templates::Get("Station")->GetComponent<Dial>()->count, 1);
  EXPECT_EQ(Templates::Get("Station")->Find("Slot/Lamp")->GetComponent<Dial>()->label, "lamp");
}

TEST_F(SceneAssembly, BadDataFailsTheLoadNamingFileAndObject) {
  h.Write("Templates/Station.json", R"({"object": {"name": "Station", "components": [{"type": "Dial"}],
    "children": [{"name": "Slot"}]}})");
  h.Write("Templates/BadName.json", R"({"object": {"name": ["Station"]}})");
  h.Write("Scenes/Menu.json", R"({"objects": [{"name": "Menu"}]})");
  // The first text becomes the content of the scene's "objects" array; the second is what the log
  // must say after the file name. An object without a usable name is reported by its index among
  // its siblings, so "A/#1" is the second child of A.
  struct Case {
    const char* objects;
    const char* expected;
  } cases[] = {
      // Values of the wrong JSON kind.
      {R"({"name": 5})", "object \"#0\": \"name\" is not a string"},
      {R"({"name": "A", "children": [{"name": "B"}, {"name": {"x": 1}}]})",
       "object \"A/#1\": \"name\" is not a string"},
      {R"({"name": "A", "template": 3})", "object \"A\": \"template\" is not a string"},
      {R"({"name": "A", "active": "yes"})", "object \"A\": active: expected a boolean"},
      {R"({"name": "A", "position": "left"})", "object \"A\": position: expected a vector"},
      {R"({"name": "A", "components": [{"type": 7}]})", "object \"A\": a component entry needs a \"type\" name"},
      {R"({"name": "A", "components": [{"type": "Dial", "enabled": "no"}]})",
       "object \"A\": Dial.enabled: expected a boolean"},
      {R"({"name": "A", "components": {"type": "Dial"}})", "object \"A\": \"components\" is not an array"},
      {R"({"name": "A", "children": [7]})", "object \"A/#0\": an object entry is not a JSON object"},
      {R"({"name": "A", "template": "BadName"})", "object \"A\": unknown template \"BadName\""},
      // Overrides of what the template does not have.
      {R"({"name": "A", "template": "Station", "overrides": {"Lid": {"active": false}}})",
       "object \"A\": the template \"Station\" has no \"Lid\""},
      {R"({"name": "A", "template": "Station", "overrides": {"Slot": {"colour": 1}}})",
       "object \"A/Slot\": unknown override \"colour\""},
      {R"({"name": "A", "template": "Station", "overrides": {"Slot": {"components": [{"type": "Nope"}]}}})",
       "object \"A/Slot\": unknown component type \"Nope\""},
      {R"({"name": "A", "template": "Station", "components": [{"type": "Dial", "speeed": 2}]})",
       "object \"A\": Dial has no value \"speeed\""},
      {R"({"name": "A", "template": "Station", "overrides": ["Slot"]})",
       "object \"A\": \"overrides\" is not an object"},
      {R"({"name": "A", "template": "Station", "colour": 1})", "object \"A\": unknown override \"colour\""},
      {R"({"name": "A", "overrides": {"Slot": {}}})", "object \"A\": \"overrides\" need a \"template\""},
  };
  ASSERT_TRUE(h.LoadScene("Menu"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.objects);
    // The same scene file is written anew for each case, so the expected prefix stays the same.
    h.Write("Scenes/Bad.json", std::string(R"({"objects": [)") + c.objects + "]}");
    // Each case starts without templates held over from the case before.
    Templates::Clear();
    for (bool async : {false, true}) {
      // Cleared for each way of loading, or the message of the first load would satisfy the check
      // on the second.
      Log::ClearLines();
      if (async) {
        auto op = SceneManager::LoadSceneAsync("Bad");
        h.Step(3);
        EXPECT_TRUE(op->failed());
      } else {
        EXPECT_FALSE(SceneManager::LoadScene("Bad"));
      }
      EXPECT_TRUE(Log::Contains(std::string("Scene load failed: Scenes/Bad: ") + c.expected))
          << (Log::Lines().empty() ? "" : Log::Lines().back());
      // Menu is loaded once, before the loop, so it has to outlive all of the failed loads.
      EXPECT_NE(h.Find("Menu"), nullptr);
    }
  }
}

TEST_F(SceneAssembly, FindByNameSearchesTheWholeTreeInOrder) {
  // The x positions tell the Jars apart: 1 under Box, 2 under Top, 3 at the root, and 4 for the
  // one added below. The Jar under Hidden has none and would show as 0.
  h.Write("Scenes/Shelves.json", R"({"objects": [
    {"name": "Hidden", "active": false, "children": [{"name": "Jar"}]},
    {"name": "Top", "children": [{"name": "Box", "children": [{"name": "Jar", "position": [1, 0, 0]}]},
                                 {"name": "Jar", "position": [2, 0, 0]}]},
    {"name": "Jar", "position": [3, 0, 0]}]})");
  ASSERT_TRUE(h.LoadScene("Shelves"));
  // Created after the scene's own roots, so its Jar is not the first match until the keeper is
  // made to outlive scenes.
  Object* keeper = Object::Create("Keeper");
  Object::Create("Jar", keeper)->SetLocalPosition({4, 0, 0});

  Object* jar = Object::FindByPath("Jar");
  ASSERT_NE(jar, nullptr);
  EXPECT_FLOAT_EQ(jar->position().x, 1.0f) << "depth first in tree order, active objects only";
  // A name without a slash matches at any depth; Box is not a root.
  EXPECT_EQ(Object::FindByPath("Box"), h.Find("Top/Box"));
  EXPECT_EQ(Object::FindByPath("Nowhere"), nullptr);

  Object::DontDestroyOnLoad(keeper);
  EXPECT_FLOAT_EQ(Object::FindByPath("Jar")->position().x, 4.0f) << "the run-long objects come first";
  h.Find("Top")->SetActive(false);
  keeper->SetActive(false);
  // The Jars at 1, 2 and 4 now sit under inactive parents, as does the one under Hidden, which
  // leaves the root at 3.
  EXPECT_FLOAT_EQ(Object::FindByPath("Jar")->position().x, 3.0f);
}
