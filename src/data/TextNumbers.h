// Whole numbers inside definition texts ("2_7", "110_2-100_2"): parsed strictly,
// so a typo is reported instead of read as a different number.
#pragma once
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Blanks at both ends are dropped, then the whole rest must be one number that fits an int: " 12 "
// gives 12, while "7x", "1 2", "" and "3000000000" give nullopt.
inline std::optional<int> ParseInt(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  // from_chars takes a minus sign but no plus, so the plus is removed first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Empty parts are kept: "2_7" gives "2" and "7", "2_" gives "2" and "", and an empty text gives
// one empty part. The parts are views into the caller's text and must not outlive it.
inline std::vector<std::string_view> SplitText(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    size_t at = text.find(separator, start);
    parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
  return parts;
}
