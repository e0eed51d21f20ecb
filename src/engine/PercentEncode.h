// Percent-encoding of text for links and file names: letters and digits stay,
// as do the characters the caller keeps; every other byte becomes "%XX".
#pragma once
#include <string>
#include <string_view>

namespace engine {

std::string PercentEncode(std::string_view text, std::string_view kept);

}  // namespace engine
