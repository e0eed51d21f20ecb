/*
 * Stores typed values by key, reopens the store on the same folder and checks what comes back,
 * along with the JSON file behind it. Prefs is one process-wide store: Open attaches it to a
 * folder and Close ends the run, so files are planted only while it is closed. Changes stay in
 * memory until Save or Close, and files that can't be read are moved aside.
 */
#include "engine/Prefs.h"

#include <bit>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/TempFolder.h"
#include "support/DeepJson.h"

using namespace engine;

namespace {

class PrefsTest : public ::testing::Test {
 protected:
  // Each test has its own temporary folder, and closing at the end keeps its values from showing
  // up in the next test.
  void SetUp() override { Prefs::Open(dir.path()); }
  void TearDown() override { Prefs::Close(); }
  // Ends this run and starts the next one on the same folder.
  void Restart() {
    // Close writes pending changes, which is why tests can restart without calling Save first.
    Prefs::Close();
    Prefs::Open(dir.path());
  }
  // The marker tells a missing file from an empty one.
  std::string FileText() { return ReadFile(dir / "prefs.json").value_or("<none>"); }

  engine_test::TempFolder dir;
};

}  // namespace

TEST_F(PrefsTest, ValuesSurviveARestartExactly) {
  // Values that are easily lost in text: a negative zero, the largest and the smallest positive
  // float, and infinity, which JSON has no number for. 16777217 is 2^24 + 1 and is already rounded
  // to 16777216 as a float.
  const float floats[] = {
      0.1f, 1.0f / 3.0f, -0.0f, 3.4028235e38f, 1.4e-45f, 16777217.0f, std::numeric_limits<float>::infinity()};
  for (size_t i = 0; i < std::size(floats); ++i) Prefs::SetFloat("f" + std::to_string(i), floats[i]);
  Prefs::SetFloat("nan", std::nanf(""));
  Prefs::SetInt("min", std::numeric_limits<int>::min());
  Prefs::SetInt("max", std::numeric_limits<int>::max());
  Prefs::SetString("text", "caf\xc3\xa9 \"quoted\"\n{json}");
  Prefs::SetString("empty", "");
  Restart();

  for (size_t i = 0; i < std::size(floats); ++i) {
    const float back = Prefs::GetFloat("f" + std::to_string(i), 99.0f);
    // Compares bits because == treats -0.0f and 0.0f as equal and would miss a lost sign.
    EXPECT_EQ(std::bit_cast<uint32_t>(back), std::bit_cast<uint32_t>(floats[i])) << floats[i];
  }
  EXPECT_TRUE(std::isnan(Prefs::GetFloat("nan")));
  EXPECT_EQ(Prefs::GetInt("min"), std::numeric_limits<int>::min());
  EXPECT_EQ(Prefs::GetInt("max"), std::numeric_limits<int>::max());
  EXPECT_EQ(Prefs::GetString("text"), "caf\xc3\xa9 \"quoted\"\n{json}");
  // A stored empty string counts as present, so the getter must not fall back to the default.
  EXPECT_TRUE(Prefs::HasKey("empty"));
  EXPECT_EQ(Prefs::GetString("empty", "def"), "");
}

TEST_F(PrefsTest, WrongTypeOrMissingKeyGivesTheDefault) {
  Prefs::SetInt("i", 5);
  Prefs::SetFloat("f", 2.5f);
  Prefs::SetString("s", "7");
  Restart();
  // Nothing is converted between types: the int 5 is not read as a float, nor the text "7" as an
  // int.
  EXPECT_EQ(Prefs::GetFloat("i", -1.0f), -1.0f);
  EXPECT_EQ(Prefs::GetString("i", "d"), "d");
  EXPECT_EQ(Prefs::GetInt("f", -1), -1);
  EXPECT_EQ(Prefs::GetInt("s", -1), -1);
  EXPECT_EQ(Prefs::GetInt("missing", 4), 4);
  EXPECT_FALSE(Prefs::HasKey("missing"));
  // Setting another type replaces the key's type.
  Prefs::SetString("i", "now text");
  EXPECT_EQ(Prefs::GetInt("i", -1), -1);
  EXPECT_EQ(Prefs::GetString("i"), "now text");
}

TEST_F(PrefsTest, FileHasSortedTypedEntriesAndIsWrittenOnlyOnChange) {
  Prefs::SetString("b", "x");
  Prefs::SetInt("a", 1);
  Prefs::SetFloat("c", 0.5f);
  EXPECT_EQ(FileText(), "<none>");  // batched until the frame's save
  Prefs::Save();
  const nlohmann::json expected = {
      {"a", {{"t", "int"}, {"v", 1}}}, {"b", {{"t", "string"}, {"v", "x"}}}, {"c", {{"t", "float"}, {"v", 0.5}}}};
  const std::string text = FileText();
  EXPECT_EQ(nlohmann::json::parse(text), expected);
  EXPECT_LT(text.find("\"a\""), text.find("\"b\""));
  EXPECT_LT(text.find("\"b\""), text.find("\"c\""));

  // Same values again and deleting a missing key change nothing: no write.
  std::filesystem::remove(dir / "prefs.json");
  // The file was just removed, so any write, even of the same content, would bring it back and be
  // noticed.
  Prefs::SetInt("a", 1);
  Prefs::SetString("b", "x");
  Prefs::DeleteKey("zzz");
  Prefs::Save();
  EXPECT_EQ(FileText(), "<none>");

  // Deleting a key that exists is a change, so this Save writes the file again.
  Prefs::DeleteKey("a");
  Prefs::Save();
  EXPECT_FALSE(nlohmann::json::parse(FileText()).contains("a"));
  Prefs::DeleteAll();
  Restart();
  EXPECT_FALSE(Prefs::HasKey("b"));
  // Deleting everything leaves a file with an empty object, not a missing file.
  EXPECT_EQ(nlohmann::json::parse(FileText()), nlohmann::json::object());
}

TEST_F(PrefsTest, MalformedFileIsKeptAsideAndStoreStartsEmpty) {
  // The deep one would be dumped entry by entry into the log.
  const std::string deep = "{\"a\": {\"t\":\"int\",\"v\":" + engine::testing::NestedArrays(100'000) + "}}";
  // The cases are an object cut short, valid JSON that is not an object, no content, bytes that
  // are not UTF-8, and arrays nested 100,000 deep.
  for (const std::string& bad : {std::string("{\"a\": {\"t\":\"int\",\"v\":1"), std::string("[1,2]"), std::string(),
                                 std::string("\xff\xfe"), deep}) {
    SCOPED_TRACE(bad.substr(0, 40));
    // Closed before the file is planted, so that no pending write can land on top of it.
    Prefs::Close();
    WriteFileAtomic(dir / "prefs.json", bad);
    Log::ClearLines();
    Prefs::Open(dir.path());
    EXPECT_TRUE(Log::Contains("malformed"));
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_EQ(ReadFile(dir / "prefs.json.bad"), bad);
    EXPECT_FALSE(std::filesystem::exists(dir / "prefs.json"));
  }
  // After the failures the store still takes values and writes a new file in the old place.
  Prefs::SetInt("a", 2);
  Restart();
  EXPECT_EQ(Prefs::GetInt("a"), 2);
}

TEST_F(PrefsTest, MalformedEntriesAreDroppedAndTheRestKept) {
  // Each bad entry breaks one rule: 3000000000 exceeds the int maximum of 2147483647, 1.5 is not
  // whole, "bool" is not an accepted type, the bare 4 has no type at all, and the last two hold
  // values that don't match their type.
  const std::string text = R"({"good": {"t":"int","v":3},
        "big": {"t":"int","v":3000000000}, "frac": {"t":"int","v":1.5},
        "kind": {"t":"bool","v":true}, "bare": 4, "str": {"t":"string","v":5},
        "f": {"t":"float","v":"x"}})";
  Prefs::Close();
  WriteFileAtomic(dir / "prefs.json", text);
  Log::ClearLines();
  Prefs::Open(dir.path());
  EXPECT_EQ(Prefs::GetInt("good"), 3);
  for (const char* key : {"big", "frac", "kind", "bare", "str", "f"}) {
    EXPECT_FALSE(Prefs::HasKey(key)) << key;
    // The log has to name each dropped key in quotes; the quotes keep a short key such as "f" from
    // matching inside another word.
    EXPECT_TRUE(Log::Contains(std::string("\"") + key + "\"")) << key;
  }
  // The original text is kept aside whole, although its good entry was loaded.
  EXPECT_EQ(ReadFile(dir / "prefs.json.bad"), text);
}

TEST(Prefs, WorksInMemoryWithoutAFolder) {
  Prefs::Close();
  Prefs::SetInt("k", 1);
  // With no folder open Save has nowhere to write, yet the value stays readable until Close drops
  // it.
  Prefs::Save();
  EXPECT_EQ(Prefs::GetInt("k"), 1);
  Prefs::Close();
  EXPECT_FALSE(Prefs::HasKey("k"));
}
