/*
 * Loads small scenes and templates and checks the resulting objects: resolved references, replaced
 * and added scenes, the moment a load takes effect, error messages and dumped fields. SetUp writes
 * the files before each test, which then loads them by name and inspects the live tree. Linker
 * carries the kinds of value a file can set, and Recorder reports its life cycle to the shared
 * event list, which has to be emptied before a test counts what a frame adds.
 */
#include <gtest/gtest.h>

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/EngineFixtures.h"

using namespace engine;
using enginetest::Events;

namespace {

struct Linker : Behaviour {
  Ref<Object> target;
  // The file gives the path of an object, here "Customer/Seat", and the reference ends at the
  // Recorder on that object.
  Ref<enginetest::Recorder> recorder;
  Ref<Object> outside;
  // The "@" in "@Coin" makes this point to the template itself and not to an object in the scene.
  Ref<Object> coinTemplate;
  std::vector<int> numbers;
  Vec3 offset;
  Color tint;
  float speed = 1;
  TV_BEHAVIOUR(Linker, Behaviour, target, recorder, outside, coinTemplate, numbers, offset, tint, speed)
};
TV_REGISTER_BEHAVIOUR(Linker);
TV_REGISTER_BEHAVIOUR(enginetest::Recorder);

class Scenes : public ::testing::Test {
 protected:
  enginetest::AssetsHarness h;
  void SetUp() override {
    h.Write("Templates/Coin.json",
            R"({"object": {"name": "Coin", "components": [{"type": "Recorder", "label": "coin"}]}})");
    // Paths inside a template begin with its root's name. They are resolved within the template,
    // so a copy has to turn them towards its own Seat.
    h.Write("Templates/Customer.json", R"({"object": {"name": "Customer",
      "components": [{"type": "Linker", "target": "Customer/Seat", "recorder": "Customer/Seat", "outside": null,
                      "numbers": [1, 2, 3], "offset": [1, 2, 3], "tint": "#FF000080", "speed": 2.5}],
      "children": [{"name": "Seat", "components": [{"type": "Recorder", "label": "seat"}]}]}})");
    // Level has a reference to a nested object, one to a template, and an inactive template copy
    // that lookups by path must skip.
    h.Write("Scenes/Level.json", R"({"objects": [
      {"name": "Game", "components": [{"type": "Linker", "target": "Board/Cell", "coinTemplate": "@Coin"}]},
      {"name": "Board", "children": [{"name": "Cell", "position": [1, 2, 0]}]},
      {"name": "Pooled", "template": "Coin", "active": false}]})");
    h.Write("Scenes/Menu.json",
            R"({"objects": [{"name": "Menu", "components": [{"type": "Recorder", "label": "menu"}]}]})");
    h.Write("Scenes/Loading.json", R"({"objects": [{"name": "Bar"}]})");
    // This file and the ones below have one fault each, so the logged message can be tied to it.
    h.Write("Scenes/BadType.json",
            R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Nope"}]}]}]})");
    h.Write("Scenes/BadRef.json",
            R"({"objects": [{"name": "A", "components": [{"type": "Linker", "target": "A/Missing"}]}]})");
    h.Write("Scenes/BadValue.json",
            R"({"objects": [{"name": "A", "components": [{"type": "Linker", "speed": "fast"}]}]})");
    h.Write("Scenes/Broken.json", R"({"objects": [)");
  }
};

}  // namespace

TEST_F(Scenes, TemplateCopiesRemapInnerReferencesAndKeepOuterOnes) {
  Object* outside = Object::Create("Outside");
  Object* proto = Templates::Get("Customer");
  ASSERT_NE(proto, nullptr);
  proto->GetComponent<Linker>()->outside = outside;  // a reference that leaves the template
  Object* a = Object::Instantiate(proto, nullptr, {5, 0, 0});
  Object* b = Object::Instantiate(proto, nullptr);
  auto* la = a->GetComponent<Linker>();
  auto* lb = b->GetComponent<Linker>();
  // Each copy points to its own Seat, neither to the template's nor to the other copy's.
  EXPECT_EQ(la->target.get(), a->Find("Seat"));
  EXPECT_EQ(lb->target.get(), b->Find("Seat"));
  EXPECT_EQ(la->recorder.get(), a->Find("Seat")->GetComponent<enginetest::Recorder>());
  EXPECT_EQ(la->outside.get(), outside);
  EXPECT_EQ(la->numbers, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(la->offset, Vec3(1, 2, 3));
  // The last two hex digits are alpha: 80 is 128 of 255.
  EXPECT_FLOAT_EQ(la->tint.a, 128.0f / 255.0f);
  EXPECT_FLOAT_EQ(la->speed, 2.5f);
  EXPECT_FLOAT_EQ(a->position().x, 5.0f);
  // The prototype itself never takes part in the frame.
  Events().clear();
  h.Step();
  // Two copies give two entries of each kind, with both Starts before the first Update. The
  // template's own Seat would add a third.
  EXPECT_EQ(Events(), (std::vector<std::string>{"seat:Start", "seat:Start", "seat:Update", "seat:Update"}));
}

TEST_F(Scenes, SingleLoadReplacesAdditiveAddsSurvivorsStay) {
  ASSERT_TRUE(h.LoadScene("Level"));
  Object* game = h.Find("Game");
  ASSERT_NE(game, nullptr);
  auto* link = game->GetComponent<Linker>();
  EXPECT_EQ(link->target.get(), h.Find("Board/Cell"));
  // The very object that Templates::Get returns, not a copy of it.
  EXPECT_EQ(link->coinTemplate.get(), Templates::Get("Coin"));
  EXPECT_FLOAT_EQ(h.Find("Board/Cell")->localPosition().y, 2.0f);
  EXPECT_EQ(h.Find("Pooled"), nullptr) << "inactive objects are not found by path";

  Object* keeper = Object::Create("Keeper");
  Object::DontDestroyOnLoad(keeper);
  // Tells later whether the object still exists; the plain pointer must not be used once its scene
  // has been unloaded.
  Ref<Object> gameRef(game);
  ASSERT_TRUE(SceneManager::LoadScene("Loading", LoadSceneMode::Additive));
  EXPECT_TRUE(gameRef);
  EXPECT_NE(h.Find("Bar"), nullptr);
  // Without a mode the load replaces what is there, both Level and the scene added to it. The
  // keeper alone stays.
  ASSERT_TRUE(SceneManager::LoadScene("Menu"));
  EXPECT_FALSE(gameRef);
  EXPECT_EQ(h.Find("Bar"), nullptr);
  EXPECT_NE(h.Find("Menu"), nullptr);
  EXPECT_EQ(h.Find("Keeper"), keeper);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Menu");
}

TEST_F(Scenes, LoadDuringAFrameHappensAtItsEnd) {
  struct Changer : Behaviour {
    void Update() override {
      // Asked for in the middle of an update, so the swap waits until the frame is over and the
      // objects being updated are not removed under it.
      if (Time::frameCount() == 2) SceneManager::LoadScene("Menu");
    }
  };
  h.LoadScene("Level");
  Object* k = Object::Create("K");
  Object::DontDestroyOnLoad(k);
  k->AddComponent<Changer>();
  h.Step();
  // Frame 1 passes without a request. The load asked for in frame 2 is complete when the second
  // step returns.
  EXPECT_NE(h.Find("Game"), nullptr);
  h.Step();
  EXPECT_EQ(h.Find("Game"), nullptr);
  EXPECT_NE(h.Find("Menu"), nullptr);
}

TEST_F(Scenes, AsyncLoadReportsProgressAndWaitsForActivation) {
  h.LoadScene("Level");
  auto op = SceneManager::LoadSceneAsync("Menu");
  op->allowSceneActivation = false;
  EXPECT_FLOAT_EQ(op->progress(), 0.0f);
  h.Step(3);
  // 0.9 means that the scene is built and waits for permission; until then the old one stays in
  // place.
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_NE(h.Find("Game"), nullptr);
  bool completed = false;
  // Added while the load is held, so it is in place before the step that completes it.
  op->completed.AddListener(nullptr, [&] { completed = true; });
  op->allowSceneActivation = true;
  h.Step();
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(completed);
  EXPECT_NE(h.Find("Menu"), nullptr);
}

TEST_F(Scenes, BadFilesAreErrorsThatNameFileAndObjectAndUnloadNothing) {
  h.LoadScene("Menu");
  // The messages lead from file to object to field. A file that is malformed or absent has no
  // object to name, so there the fault follows the file directly.
  struct Case {
    const char* scene;
    const char* expected;
  } cases[] = {
      {"BadType", "Scenes/BadType: object \"A/B\": unknown component type \"Nope\""},
      {"BadRef", "Scenes/BadRef: object \"A\": Linker.target: no object at \"A/Missing\""},
      {"BadValue", "Scenes/BadValue: object \"A\": Linker.speed: expected a number"},
      {"Broken", "Scenes/Broken: malformed JSON"},
      {"Missing", "Scenes/Missing: not found"},
  };
  for (const Case& c : cases) {
    // Emptied for each case, so that an earlier message cannot match.
    Log::ClearLines();
    EXPECT_FALSE(SceneManager::LoadScene(c.scene)) << c.scene;
    EXPECT_TRUE(Log::Contains(c.expected)) << c.scene << ": " << (Log::Lines().empty() ? "" : Log::Lines().back());
    EXPECT_NE(h.Find("Menu"), nullptr) << c.scene;
  }
  // An absent file fails within the call itself, before a frame is stepped.
  EXPECT_TRUE(SceneManager::LoadSceneAsync("Missing")->failed());
}

TEST_F(Scenes, DumpShowsFieldsAndReferencePaths) {
  h.LoadScene("Level");
  Json d = h.Find("Game")->Dump();
  EXPECT_EQ(d["components"][0]["type"], "Linker");
  // References are written as paths, the same form in which the scene file gives them.
  EXPECT_EQ(d["components"][0]["target"], "Board/Cell");
  // Level sets no speed, so this is the field's initial value.
  EXPECT_EQ(d["components"][0]["speed"], 1);
}
