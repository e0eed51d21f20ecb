// Text from outside that nests arrays and objects too deep is refused where it is parsed,
// before anything writes it out or walks it.
#include <gtest/gtest.h>

#include <string>

#include "engine/EngineFixtures.h"
#include "engine/Fields.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "support/DeepJson.h"

using namespace engine;
using engine::testing::NestedArrays;

namespace {

// One text to parse, with the label that names it in a failure and whether the parser must turn it
// down.
struct NestingCase {
  const char* label;
  std::string text;
  bool refused;
};

TEST(DeepJson, RecordTextsDeeperThanTheCapAreRefusedAndBracketsInStringsDoNotCount) {
  // A thousand opening brackets inside quotes are plain characters, so they must add nothing to
  // the depth.
  const std::string deepInString = "\"" + std::string(1000, '[') + "\"";
  // The object case puts an object inside kMaxJsonDepth arrays, so the object itself is already
  // one level too deep. It shows that objects and arrays share one count.
  const NestingCase cases[] = {
      {"at the cap", NestedArrays(kMaxJsonDepth), false},
      {"one past the cap", NestedArrays(kMaxJsonDepth + 1), true},
      {"objects past the cap", std::string(kMaxJsonDepth, '[') + "{\"a\":[]}" + std::string(kMaxJsonDepth, ']'), true},
      {"far past the cap", NestedArrays(100'000), true},
      {"brackets in a string", "[" + deepInString + "]", false},
      {"escaped quote keeps the string open", "[\"\\\"" + std::string(1000, '{') + "\"]", false},
  };
  for (const NestingCase& c : cases) {
    SCOPED_TRACE(c.label);
    std::string error;
    Json parsed;
    // Turns the exception into a result and keeps its message for the checks below. Only JsonError
    // is caught, so another exception type fails the test.
    const bool ok = [&] {
      try {
        parsed = ParseJson(c.text);
        return true;
      } catch (const JsonError& e) {
        error = e.what();
        return false;
      }
    }();
    if (c.refused) {
      EXPECT_FALSE(ok);
      EXPECT_NE(error.find("deeper than 128 levels"), std::string::npos) << error;
    } else {
      EXPECT_TRUE(ok) << error;
      // An accepted text must also survive being written out and parsed again.
      EXPECT_EQ(ParseJson(parsed.dump()), parsed);
    }
  }
}

TEST(DeepJson, ASceneOfObjectsNestedTooDeepFailsToLoadAndUnloadsNothing) {
  enginetest::AssetsHarness h;
  h.Write("Scenes/Menu.json", R"({"objects": [{"name": "Menu"}]})");
  std::string deep;
  // Each round opens an object and an array, 100,000 levels in all. The second loop closes them in
  // matching order, which leaves depth as the only fault.
  for (int i = 0; i < 50'000; ++i) deep += R"({"name": "A", "children": [)";
  for (int i = 0; i < 50'000; ++i) deep += "]}";
  h.Write("Scenes/Deep.json", "{\"objects\": [" + deep + "]}");
  ASSERT_TRUE(h.LoadScene("Menu"));

  Log::ClearLines();
  EXPECT_FALSE(SceneManager::LoadScene("Deep"));
  EXPECT_TRUE(Log::Contains("Scenes/Deep: malformed JSON: nests arrays or objects deeper than 128 levels"));
  // Menu still being there shows that the text is refused before the running scene is torn down.
  EXPECT_NE(h.Find("Menu"), nullptr);
}

}  // namespace
