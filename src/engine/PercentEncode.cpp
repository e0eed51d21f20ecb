/*
 * Works byte by byte, so a multi-byte UTF-8 character becomes several escapes.
 */
#include "engine/PercentEncode.h"

namespace engine {

std::string PercentEncode(std::string_view text, std::string_view kept) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    const bool letterOrDigit = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    // A zero byte is escaped even when kept contains one.
    if (letterOrDigit || (c != 0 && kept.find(static_cast<char>(c)) != std::string_view::npos)) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      // High nibble first: 0x2F gives 2F.
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

}  // namespace engine
