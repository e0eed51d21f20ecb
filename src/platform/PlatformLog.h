// The platform layer's one way to write a log line, so that moving it onto the
// engine's log is a change in one function.
#pragma once

#include <string_view>

namespace platform::detail {

enum class LogLevel { Info, Warning, Error };

void LogLine(LogLevel level, std::string_view text);

}  // namespace platform::detail
