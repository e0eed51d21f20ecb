/*
 * Checks a settings store that is filled from two JSON files and a list of key=value texts, then
 * read back through typed getters with fallbacks. Files are written into two temporary folders
 * first, Load merges them in the order assets, data, overrides, and the assertions read the merged
 * result. The store is reached through static calls, so it outlives a test and the fixture empties
 * it afterwards. Bad input is expected to leave a log line and the lower layers intact.
 */
#include "engine/Settings.h"

#include <gtest/gtest.h>
#include <optional>

#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/TempFolder.h"
#include "support/DeepJson.h"

using namespace engine;

namespace {

class SettingsTest : public ::testing::Test {
 protected:
  // Without this, values loaded by one test would still answer Has and GetString in the next one.
  void TearDown() override { Settings::Clear(); }
  engine_test::TempFolder assets;
  engine_test::TempFolder data;
};

}  // namespace

TEST_F(SettingsTest, LaterLayersWinKeyByKeyAndUnknownKeysStay) {
  WriteFileAtomic(assets / "settings.json",
                  R"({"a": "asset", "b": "asset", "c": "asset", "nested": {"x": 1}, "extra": [1, 2]})");
  WriteFileAtomic(data / "settings.json", R"({"b": "data", "c": "data", "nested": {"y": 2}})");
  // An override is split at its first equals sign, so "d=x=y" gives key d the text "x=y". "e="
  // stores an empty text, which counts as present: Has is true and the fallback "def" is not used.
  Settings::Load(assets.path(), data.path(), {"c=override", "d=x=y", "e="});

  EXPECT_EQ(Settings::GetString("a"), "asset");
  EXPECT_EQ(Settings::GetString("b"), "data");
  EXPECT_EQ(Settings::GetString("c"), "override");
  EXPECT_EQ(Settings::GetString("d"), "x=y");
  EXPECT_TRUE(Settings::Has("e"));
  EXPECT_EQ(Settings::GetString("e", "def"), "");
  EXPECT_EQ(Settings::All()["nested"], nlohmann::json({{"y", 2}}));  // a layer replaces whole values
  EXPECT_EQ(Settings::All()["extra"], nlohmann::json({1, 2}));
  EXPECT_FALSE(Settings::Has("missing"));
  EXPECT_EQ(Settings::GetString("missing", "def"), "def");

  // Loading again starts over.
  Settings::Load(assets.path(), {}, {});
  EXPECT_EQ(Settings::GetString("b"), "asset");
  EXPECT_FALSE(Settings::Has("d"));
}

TEST_F(SettingsTest, MalformedFilesAndOverridesAreLoggedAndSkipped) {
  WriteFileAtomic(assets / "settings.json", R"({"a": 1})");
  // The object is cut off after the comma, so the file cannot be parsed and its value 2 must not
  // replace the 1 from the assets layer.
  WriteFileAtomic(data / "settings.json", R"({"a": 2,)");
  Log::ClearLines();
  Settings::Load(assets.path(), data.path(), {"novalue", "=x"});
  EXPECT_EQ(Settings::GetInt("a"), 1);
  EXPECT_TRUE(Log::Contains((data / "settings.json").string()));
  EXPECT_TRUE(Log::Contains("\"novalue\""));
  EXPECT_TRUE(Log::Contains("\"=x\""));
  EXPECT_EQ(Settings::All().size(), 1u);

  // This parses, but the root is an array and has no keys to merge, so nothing is taken from it.
  WriteFileAtomic(data / "settings.json", "[1]");
  Settings::Load({}, data.path(), {});
  EXPECT_TRUE(Settings::All().empty());
}

TEST_F(SettingsTest, AFileNestedTooDeepIsSkippedWhole) {
  WriteFileAtomic(assets / "settings.json", R"({"a": 1})");
  // The good key stands before the deep one, so a value of 1 afterwards shows that nothing was
  // merged before the file was refused.
  WriteFileAtomic(data / "settings.json", "{\"a\": 2, \"deep\": " + engine::testing::NestedArrays(100'000) + "}");
  Log::ClearLines();
  Settings::Load(assets.path(), data.path(), {});
  EXPECT_EQ(Settings::GetInt("a"), 1);
  EXPECT_FALSE(Settings::Has("deep"));
  EXPECT_TRUE(Log::Contains((data / "settings.json").string() + " nests arrays or objects deeper than"));
}

TEST_F(SettingsTest, TypedGettersConvertTextAndRefuseWhatDoesNotFit) {
  WriteFileAtomic(assets / "settings.json", R"({"jtrue": true, "jone": 1, "jtwo": 2, "jhalf": 2.5,
        "jthree": 3.0, "jbig": 3000000000, "jobj": {"k": 1}})");
  Settings::Load(
      assets.path(), {},
      {"strue=true", "sfalse=false", "sone=1", "szero=0", "sneg=-12", "shalf=2.5", "sword=yes", "sspace= 4"});
  // An empty field means the value does not fit that type and the default comes back.
  struct Case {
    const char* key;
    std::optional<bool> asBool;
    std::optional<int> asInt;
    std::optional<double> asDouble;
  };
  const std::nullopt_t no = std::nullopt;
  // Whole numbers convert between int and double (3.0 reads as 3), 2.5 is refused as an int, and
  // 3000000000 is above the 32-bit int limit of 2147483647 but fits a double. Of the numbers, 0
  // and 1 pass as bools.
  const Case cases[] = {
      {"jtrue", true, no, no},   {"jone", true, 1, 1},  {"jtwo", no, 2, 2},     {"jhalf", no, no, 2.5},
      {"jthree", no, 3, 3},      {"jbig", no, no, 3e9}, {"jobj", no, no, no},   {"strue", true, no, no},
      {"sfalse", false, no, no}, {"sone", true, 1, 1},  {"szero", false, 0, 0}, {"sneg", no, -12, -12},
      {"shalf", no, no, 2.5},    {"sword", no, no, no}, {"sspace", no, no, no}, {"absent", no, no, no},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // Both fallbacks are tried because one alone could hide a failure: a refused "jtrue" would
    // still return true when the fallback is true.
    EXPECT_EQ(Settings::GetBool(c.key, true), c.asBool.value_or(true));
    EXPECT_EQ(Settings::GetBool(c.key, false), c.asBool.value_or(false));
    EXPECT_EQ(Settings::GetInt(c.key, 7), c.asInt.value_or(7));
    EXPECT_EQ(Settings::GetDouble(c.key, 0.25), c.asDouble.value_or(0.25));
  }
  EXPECT_EQ(Settings::GetString("jtwo"), "2");
  Settings::Set("late", true);
  EXPECT_TRUE(Settings::GetBool("late"));
}
