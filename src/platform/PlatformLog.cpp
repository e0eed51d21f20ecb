#include "platform/PlatformLog.h"

#include <cstdio>

namespace platform::detail {

void LogLine(LogLevel level, std::string_view text) {
    const char* prefix = level == LogLevel::Error     ? "[error] "
                         : level == LogLevel::Warning ? "[warning] "
                                                      : "[info] ";
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
}

}  // namespace platform::detail
