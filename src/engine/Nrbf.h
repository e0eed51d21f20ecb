// The save files' container: a .NET BinaryFormatter (MS-NRBF) stream whose only content is
// one string, so records written by the original game and by us read the same.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Header record, the string record (object id 1) holding utf8, end record.
std::string EncodeNrbfString(std::string_view utf8);

// The string of a stream of exactly that form. Anything else (another record, id or version,
// a bad length prefix, a short stream, invalid UTF-8, bytes after the end record) is rejected
// with a one-line reason in *error.
std::optional<std::string> DecodeNrbfString(std::string_view bytes, std::string* error = nullptr);

}  // namespace engine
