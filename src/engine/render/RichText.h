// The label markup: <color=#RRGGBB[AA]>, <color=name>, <size=N>, <b>, each
// closed by its </...> tag and nestable. Anything else in angle brackets,
// including a tag with a value it cannot read or a closing tag with nothing
// open, stays in the text as written.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Color.h"

namespace engine {

struct TextRun {
  std::string text;  // may hold '\n'
  Color color;
  float size = 0;
  bool bold = false;
  bool operator==(const TextRun&) const = default;
};

// Splits text into runs of one style each; neighbouring runs always differ in
// style and none is empty. A tag colour's alpha is multiplied by base.a so
// that fading a label fades its coloured words too.
std::vector<TextRun> ParseRichText(std::string_view text, Color base, float baseSize);

// "#RRGGBB", "#RRGGBBAA" or one of the usual colour names ("red", "grey", ...).
std::optional<Color> ParseTagColor(std::string_view value);

}  // namespace engine
