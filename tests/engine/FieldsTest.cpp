#include <gtest/gtest.h>

#include <cstring>

#include "engine/Fields.h"
#include "engine/Prefs.h"
#include "support/Harness.h"

using namespace engine;

namespace {

enum class Kind { A = 0, B = 7 };

struct Inner {
  int id = 0;
  std::string tag = "t";
  TV_FIELDS(Inner, id, tag)
};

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
struct Derived : Base {
  std::string screen;
  TV_FIELDS_BASE(Derived, Base, screen)
};

}  // namespace

TEST(JsonRecords, KeysInDeclarationOrderAndExactNumbers) {
  Record r;
  r.ratio = 0.3f;
  r.stamp = 851234567.123456789;
  r.ticks = 638700000000000001LL;
  r.inner = {{5, "x"}};
  EXPECT_EQ(ToJsonText(r),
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
  EXPECT_EQ(r.inner[0].tag, "t");

  const char* bad[] = {"{", "[1,2]", R"({"count":"three"})", R"({"levels":[1,"x"]})", R"({"flag":"yes"})", "",
                       R"({"count":1e300})", R"({"levels":[-3e9]})"};
  for (const char* text : bad) {
    Record x;
    std::string err;
    EXPECT_FALSE(TryFromJsonText(text, x, &err)) << text;
    EXPECT_FALSE(err.empty());
  }
  std::string err;
  Record y;
  TryFromJsonText(R"({"levels":[1,"x"]})", y, &err);
  EXPECT_NE(err.find("levels"), std::string::npos) << err;
}

TEST(JsonRecords, BaseFieldsComeFirst) {
  Derived d;
  d.screen = "MainMenu";
  EXPECT_EQ(ToJsonText(d), R"({"os":"null","version":1,"screen":"MainMenu"})");
}

TEST(Preferences, PersistAcrossTwoRuns) {
  engine::testing::Harness h;
  Prefs::SetInt("LOGIN_TYPE", 2);
  Prefs::SetFloat("stamp", 851234567.0f);
  Prefs::SetString("language_code", "en");
  h.Step();
  h.Restart();
  EXPECT_EQ(Prefs::GetInt("LOGIN_TYPE"), 2);
  EXPECT_EQ(Prefs::GetFloat("stamp"), 851234567.0f);
  EXPECT_EQ(Prefs::GetString("language_code"), "en");
  EXPECT_FALSE(Prefs::HasKey("never"));
}
