/*
 * Checks how structs listed with the TV_FIELDS macros travel to JSON text and back, and that
 * preferences outlive a restart. The records carry defaults that differ from zero where a test
 * must tell "left alone" from "set to zero". Bad input is tried through TryFromJsonText, which
 * reports failure with a message, and good input mostly through FromJsonText.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "engine/Fields.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "support/Harness.h"

using namespace engine;

namespace {

// The gap between the values shows that an enum is written as its number: B comes out as 7, not as
// its position 1.
enum class Kind { A = 0, B = 7 };

struct Inner {
  int id = 0;
  std::string tag = "t";
  TV_FIELDS(Inner, id, tag)
};

// Holds one field of each kind the tests need: numbers of several widths, a flag, text, an enum,
// lists and nested structs. The order in TV_FIELDS is the order of the keys in the text.
struct Record {
  int count = 3;
  float ratio = 0.1f;
  double stamp = 0;
  int64_t ticks = 0;
  bool flag = true;
  std::string name = "def";
  Kind kind = Kind::B;
  std::vector<int> levels{1, 2, 3};
  std::vector<Inner> inner;
  Vec3 where{1, 2, 3};
  TV_FIELDS(Record, count, ratio, stamp, ticks, flag, name, kind, levels, inner, where)
};

struct Base {
  std::string os = "null";
  int version = 1;
  TV_FIELDS(Base, os, version)
};
// TV_FIELDS_BASE names the parent, whose fields are then written ahead of the struct's own.
struct Derived : Base {
  std::string screen;
  TV_FIELDS_BASE(Derived, Base, screen)
};

}  // namespace

TEST(JsonRecords, KeysInDeclarationOrderAndExactNumbers) {
  Record r;
  // Widened to a double, 0.3f would print as 0.30000001192092896. The text must show the short 0.3
  // and still read back as the same float.
  r.ratio = 0.3f;
  r.stamp = 851234567.123456789;
  // Lies far above 2^53, where a double can no longer hold each whole number, so a detour through
  // double would lose the final 1.
  r.ticks = 638700000000000001LL;
  r.inner = {{5, "x"}};
  EXPECT_EQ(
      ToJsonText(r),
      R"({"count":3,"ratio":0.3,"stamp":851234567.1234568,"ticks":638700000000000001,"flag":true,)"
      R"("name":"def","kind":7,"levels":[1,2,3],"inner":[{"id":5,"tag":"x"}],"where":{"x":1.0,"y":2.0,"z":3.0}})");
  Record back;
  FromJsonText(ToJsonText(r), back);
  EXPECT_EQ(back.ratio, 0.3f);
  EXPECT_EQ(back.stamp, r.stamp);
  EXPECT_EQ(back.ticks, r.ticks);
  EXPECT_EQ(back.inner.size(), 1u);
  EXPECT_EQ(back.inner[0].tag, "x");
}

TEST(JsonRecords, MissingKeysKeepDefaultsUnknownKeysIgnoredBadTextsFail) {
  Record r;
  FromJsonText(R"({"name":"n","unknown":[1,2],"inner":[{"id":2}]})", r);
  EXPECT_EQ(r.name, "n");
  EXPECT_EQ(r.count, 3);
  EXPECT_EQ(r.levels, (std::vector<int>{1, 2, 3}));
  ASSERT_EQ(r.inner.size(), 1u);
  // Defaults hold inside list elements too: the entry gives only an id, so its tag stays "t".
  EXPECT_EQ(r.inner[0].tag, "t");

  // Covers a cut-off text, a list where an object is needed, wrong types at the top and inside a
  // list, an empty text, and numbers too large for an int.
  const char* bad[] = {"{",
                       "[1,2]",
                       R"({"count":"three"})",
                       R"({"levels":[1,"x"]})",
                       R"({"flag":"yes"})",
                       "",
                       R"({"count":1e300})",
                       R"({"levels":[-3e9]})"};
  for (const char* text : bad) {
    Record x;
    std::string err;
    EXPECT_FALSE(TryFromJsonText(text, x, &err)) << text;
    EXPECT_FALSE(err.empty());
  }
  std::string err;
  Record y;
  // The message must name the field, so that a bad text can be traced to its key.
  TryFromJsonText(R"({"levels":[1,"x"]})", y, &err);
  EXPECT_NE(err.find("levels"), std::string::npos) << err;
}

// Odd numbers from another writer or a hand-edited file: each a field error
// (the text does not read) or a value, never a cast out of range.
struct OddNumber {
  const char* text;
  bool reads;
};

TEST(JsonRecords, NumbersOutOfTheirFieldsRangeAreFieldErrors) {
  // Tries both sides of the limits: 2147483647 fits an int and 2147483648 does not. Cut to 32
  // bits, 4294967296 would turn into 0 and pass unnoticed. For floats, 3.4e38 lies just under the
  // largest finite value, while 1e39 lies beyond it.
  const OddNumber cases[] = {
      {R"({"count":2147483647})", true},
      {R"({"count":-2147483648})", true},
      {R"({"count":2147483648})", false},
      {R"({"count":-2147483649})", false},
      {R"({"count":1e10})", false},
      {R"({"count":-1e10})", false},
      {R"({"count":18446744073709551615})", false},
      {R"({"levels":[1,4294967296]})", false},
      {R"({"ticks":9223372036854775807})", true},
      {R"({"ticks":18446744073709551615})", false},
      {R"({"ticks":1e19})", false},
      {R"({"ratio":3.4e38})", true},
      {R"({"ratio":1e39})", false},
      {R"({"ratio":-1e300})", false},
      {R"({"stamp":1e300})", true},
  };
  for (const OddNumber& c : cases) {
    Record r;
    std::string err;
    EXPECT_EQ(TryFromJsonText(c.text, r, &err), c.reads) << c.text << ": " << err;
    if (!c.reads) {
      EXPECT_NE(err.find("out of range"), std::string::npos) << err;
    }
  }
  Record r;
  FromJsonText(R"({"count":-2147483648,"ticks":9223372036854775807,"ratio":3.4e38})", r);
  EXPECT_EQ(r.count, INT32_MIN);
  EXPECT_EQ(r.ticks, INT64_MAX);
  EXPECT_EQ(r.ratio, 3.4e38f);
}

TEST(JsonRecords, NonFiniteNumbersAreWrittenAsZeroAndNullReadsAsTheDefault) {
  Record r;
  r.ratio = std::numeric_limits<float>::infinity();
  r.stamp = std::nan("");
  Log::ClearLines();
  const std::string text = ToJsonText(r);
  // JSON has no way to write infinity or NaN, so a 0 must stand there, with a log line telling of
  // the change.
  EXPECT_EQ(text.find("null"), std::string::npos) << text;
  EXPECT_TRUE(Log::Contains("written as 0"));
  Record back;
  // Set to something other than 0, so that the 0 found afterwards must have come from the text.
  back.ratio = 5;
  FromJsonText(text, back);
  EXPECT_EQ(back.ratio, 0.0f);
  EXPECT_EQ(back.stamp, 0.0);

  // What an older writer left: null in number fields, top level and in arrays.
  Log::ClearLines();
  Record older;
  FromJsonText(R"({"count":null,"ratio":null,"stamp":null,"ticks":null,"levels":[4,null],"name":"kept"})", older);
  EXPECT_EQ(older.count, 3);
  EXPECT_EQ(older.ratio, 0.1f);
  EXPECT_EQ(older.stamp, 0.0);
  // A null in a list becomes 0 and keeps its place, so the list still has two elements. A null in
  // a plain field leaves the default, such as 3 for count.
  EXPECT_EQ(older.levels, (std::vector<int>{4, 0}));
  EXPECT_EQ(older.name, "kept");
  EXPECT_TRUE(Log::Contains("holds null"));
}

TEST(JsonRecords, InvalidUtf8IsReplacedNotThrownOn) {
  Record r;
  // The byte 0xff never occurs in UTF-8, and 0xc3 below opens a two-byte character that is cut
  // short. Each is replaced by U+FFFD, which is EF BF BD in bytes.
  r.name = "Desk\xfftop";
  r.inner = {{1, "\xc3"}};
  std::string text;
  ASSERT_NO_THROW(text = ToJsonText(r));
  Record back;
  FromJsonText(text, back);
  EXPECT_EQ(back.name, "Desk\xEF\xBF\xBDtop");
  EXPECT_EQ(back.inner.at(0).tag, "\xEF\xBF\xBD");
}

TEST(JsonRecords, BaseFieldsComeFirst) {
  Derived d;
  d.screen = "MainMenu";
  EXPECT_EQ(ToJsonText(d), R"({"os":"null","version":1,"screen":"MainMenu"})");
}

TEST(Preferences, PersistAcrossTwoRuns) {
  engine::testing::Harness h;
  Prefs::SetInt("LOGIN_TYPE", 2);
  // The nearest float is 851234560, and the check after the restart compares with the same rounded
  // literal, so the value must come back exactly.
  Prefs::SetFloat("stamp", 851234567.0f);
  Prefs::SetString("language_code", "en");
  h.Step();
  h.Restart();
  EXPECT_EQ(Prefs::GetInt("LOGIN_TYPE"), 2);
  EXPECT_EQ(Prefs::GetFloat("stamp"), 851234567.0f);
  EXPECT_EQ(Prefs::GetString("language_code"), "en");
  EXPECT_FALSE(Prefs::HasKey("never"));
}
