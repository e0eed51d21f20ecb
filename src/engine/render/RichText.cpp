/*
 * Turns label markup into styled text runs in one left-to-right scan. Open colours and sizes sit
 * on two stacks and bold is a depth count, so the style at a point is the top of each stack plus
 * whether the depth is above zero. A tag that applies first flushes the text before it under the
 * old style; a rejected one stays in the pending text. The run builder drops empty pieces and
 * joins equal neighbours.
 */
#include "engine/render/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <utility>

namespace engine {

namespace {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Strips one matching pair of quotes. The length test keeps a lone quote from counting as both
// ends, and mismatched quotes stay, which makes the value unreadable later.
std::string_view Unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
    return v.substr(1, v.size() - 2);
  }
  return v;
}

std::optional<float> ParseSize(std::string_view v) {
  float size = 0;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), size);
  // The whole value must be consumed, so "12px" is refused although 12 parses. Writing the test as
  // !(size > 0) refuses NaN along with zero and negatives.
  if (ec != std::errc() || end != v.data() + v.size() || !(size > 0)) return std::nullopt;
  return size;
}

struct Style {
  Color color;
  float size = 0;
  bool bold = false;
  bool operator==(const Style&) const = default;
};

// Builds the run list, merging text of equal style as it arrives.
class RunBuilder {
 public:
  // Text between tags that cancel out joins up again: "a<b></b>c" appends "a", skips the empty
  // bold piece, then extends the same run to "ac".
  void Append(std::string_view text, const Style& style) {
    if (text.empty()) return;
    if (!runs_.empty()) {
      TextRun& last = runs_.back();
      if (last.color == style.color && last.size == style.size && last.bold == style.bold) {
        last.text += text;
        return;
      }
    }
    runs_.push_back(TextRun{std::string(text), style.color, style.size, style.bold});
  }
  std::vector<TextRun> Take() { return std::move(runs_); }

 private:
  std::vector<TextRun> runs_;
};

}  // namespace

std::optional<Color> ParseTagColor(std::string_view value) {
  if (!value.empty() && value.front() == '#') {
    std::string_view digits = value.substr(1);
    bool hex = (digits.size() == 6 || digits.size() == 8) && std::all_of(digits.begin(), digits.end(), [](char c) {
                 return std::isxdigit(static_cast<unsigned char>(c));
               });
    if (!hex) return std::nullopt;
    return Color::FromHex(value);
  }
  struct Named {
    std::string_view name;
    std::string_view hex;
  };
  static constexpr Named kNames[] = {
      {"aqua", "#00FFFF"},    {"black", "#000000"},    {"blue", "#0000FF"},      {"brown", "#A52A2A"},
      {"cyan", "#00FFFF"},    {"darkblue", "#0000A0"}, {"fuchsia", "#FF00FF"},   {"green", "#008000"},
      {"grey", "#808080"},    {"gray", "#808080"},     {"lightblue", "#ADD8E6"}, {"lime", "#00FF00"},
      {"magenta", "#FF00FF"}, {"maroon", "#800000"},   {"navy", "#000080"},      {"olive", "#808000"},
      {"orange", "#FFA500"},  {"purple", "#800080"},   {"red", "#FF0000"},       {"silver", "#C0C0C0"},
      {"teal", "#008080"},    {"white", "#FFFFFF"},    {"yellow", "#FFFF00"},
  };
  for (const Named& n : kNames) {
    if (EqualsIgnoreCase(n.name, value)) return Color::FromHex(n.hex);
  }
  return std::nullopt;
}

std::vector<TextRun> ParseRichText(std::string_view text, Color base, float baseSize) {
  // The bottom entries are the base style and are never popped, so back() is valid throughout; a
  // size of 1 means no tag is open.
  std::vector<Color> colors{base};
  std::vector<float> sizes{baseSize};
  int boldDepth = 0;
  auto current = [&] { return Style{colors.back(), sizes.back(), boldDepth > 0}; };

  // Reads one tag body (between '<' and '>'); false leaves it as text.
  auto applyTag = [&](std::string_view tag) {
    if (EqualsIgnoreCase(tag, "b")) {
      ++boldDepth;
      return true;
    }
    if (EqualsIgnoreCase(tag, "/b")) {
      if (boldDepth == 0) return false;
      --boldDepth;
      return true;
    }
    if (EqualsIgnoreCase(tag, "/color")) {
      if (colors.size() == 1) return false;
      colors.pop_back();
      return true;
    }
    if (EqualsIgnoreCase(tag, "/size")) {
      if (sizes.size() == 1) return false;
      sizes.pop_back();
      return true;
    }
    size_t eq = tag.find('=');
    if (eq == std::string_view::npos) return false;
    std::string_view name = tag.substr(0, eq);
    std::string_view value = Unquote(tag.substr(eq + 1));
    if (EqualsIgnoreCase(name, "color")) {
      std::optional<Color> c = ParseTagColor(value);
      if (!c) return false;
      // Scales by base.a, not by the enclosing tag's alpha, so nested colours do not compound the
      // fade.
      c->a *= base.a;
      colors.push_back(*c);
      return true;
    }
    if (EqualsIgnoreCase(name, "size")) {
      std::optional<float> s = ParseSize(value);
      if (!s) return false;
      sizes.push_back(*s);
      return true;
    }
    return false;
  };

  RunBuilder runs;
  size_t textStart = 0;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '<') {
      ++i;
      continue;
    }
    size_t close = text.find('>', i + 1);
    if (close == std::string_view::npos) break;
    // Taken before applyTag, which changes the stacks: the pending text belongs to the style in
    // force ahead of the tag.
    Style before = current();
    if (applyTag(text.substr(i + 1, close - i - 1))) {
      runs.Append(text.substr(textStart, i - textStart), before);
      i = close + 1;
      textStart = i;
    } else {
      // Steps past the '<' alone, so a real tag inside the rejected span is still found: in
      // "a<<b>x" the body "<b" fails, then "b" applies and "a<" is flushed as text.
      ++i;
    }
  }
  // Writes the tail, including any '<' that has no '>' after it. Tags left open simply last to the
  // end.
  runs.Append(text.substr(textStart), current());
  return runs.Take();
}

}  // namespace engine
