/*
 * Feeds marked-up strings to the parser and compares the styled runs that come back, so it records
 * which tags are understood and which stay as literal text. A table pairs each input with its
 * complete run list and drives a single parameterised test, with one base colour and size 20
 * throughout. Two further tests cover what whole-list comparison does not show well: how a tag's
 * alpha combines with the base alpha, and which colour values are accepted or refused.
 */
#include "engine/render/RichText.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

const Color kBase{0.2f, 0.4f, 0.6f, 1};
const Color kRed{1, 0, 0, 1};

struct RichTextCase {
  const char* name;
  const char* text;
  // The full expected result in order, each run giving text, colour, size and bold. An empty list
  // is the expected result for empty text.
  std::vector<TextRun> runs;
};

class RichTextTable : public testing::TestWithParam<RichTextCase> {};

TEST_P(RichTextTable, ParsesIntoRuns) { EXPECT_EQ(ParseRichText(GetParam().text, kBase, 20), GetParam().runs); }

// In Nested, B takes size 30 but keeps the outer red and bold, and C is back to the base colour
// while still bold, so each closing tag undoes its own property alone. The case name becomes part
// of the test name, so it must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Markup, RichTextTable,
    testing::Values(
        RichTextCase{"Plain", "Serve 3 dishes", {{"Serve 3 dishes", kBase, 20, false}}}, RichTextCase{"Empty", "", {}},
        RichTextCase{"HexColour",
                     "Get <color=#FF0000>50</color> gold",
                     {{"Get ", kBase, 20, false}, {"50", kRed, 20, false}, {" gold", kBase, 20, false}}},
        RichTextCase{"HexWithAlpha", "<color=#00FF0080>x</color>", {{"x", {0, 1, 0, 128 / 255.0f}, 20, false}}},
        RichTextCase{"NamedAndQuoted",
                     "<color=red>a</color><color=\"Yellow\">b</color>",
                     {{"a", kRed, 20, false}, {"b", {1, 1, 0, 1}, 20, false}}},
        RichTextCase{"Size",
                     "x<size=40>Big</size>y",
                     {{"x", kBase, 20, false}, {"Big", kBase, 40, false}, {"y", kBase, 20, false}}},
        RichTextCase{"Bold", "<b>Win!</b> now", {{"Win!", kBase, 20, true}, {" now", kBase, 20, false}}},
        RichTextCase{"Nested",
                     "<b><color=red>A<size=30>B</size></color>C</b>",
                     {{"A", kRed, 20, true}, {"B", kRed, 30, true}, {"C", kBase, 20, true}}},
        RichTextCase{"InnerColourWins",
                     "<color=red>a<color=#0000FF>b</color>c</color>",
                     {{"a", kRed, 20, false}, {"b", {0, 0, 1, 1}, 20, false}, {"c", kRed, 20, false}}},
        RichTextCase{"EqualStylesMerge", "<b>a</b><b>b</b>", {{"ab", kBase, 20, true}}},
        RichTextCase{"UnclosedTagRunsToEnd", "<color=red>open", {{"open", kRed, 20, false}}},
        RichTextCase{"UnknownTagStays", "<i>x</i>", {{"<i>x</i>", kBase, 20, false}}},
        RichTextCase{"BadValuesStay",
                     "<color=blurple>a</color><size=-3>b",
                     {{"<color=blurple>a</color><size=-3>b", kBase, 20, false}}},
        RichTextCase{"StrayCloseStays", "a</b> < b", {{"a</b> < b", kBase, 20, false}}},
        RichTextCase{"NewlinesKept", "one\n<b>two</b>", {{"one\n", kBase, 20, false}, {"two", kBase, 20, true}}}),
    [](const testing::TestParamInfo<RichTextCase>& info) { return std::string(info.param.name); });

// The tag's alpha multiplies the base alpha and does not replace it: 0x80 is 128, so 0.5 * 128 /
// 255 gives about 0.25 for x, while y keeps 0.5.
TEST(RichText, TagColourFadesWithTheBase) {
  std::vector<TextRun> runs = ParseRichText("<color=#FF000080>x</color>y", {1, 1, 1, 0.5f}, 10);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_FLOAT_EQ(runs[0].color.a, 0.5f * 128 / 255.0f);
  EXPECT_FLOAT_EQ(runs[1].color.a, 0.5f);
}

TEST(RichText, TagColours) {
  EXPECT_EQ(ParseTagColor("#336699"), Color::FromHex("#336699"));
  EXPECT_EQ(ParseTagColor("GREY"), Color::FromHex("#808080"));
  // Five digits, non-hex digits and an empty value all give no colour.
  EXPECT_FALSE(ParseTagColor("#12345"));
  EXPECT_FALSE(ParseTagColor("#GG0000"));
  EXPECT_FALSE(ParseTagColor(""));
}

}  // namespace
}  // namespace engine
