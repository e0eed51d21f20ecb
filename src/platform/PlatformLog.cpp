/*
 * Passes each line to the engine's log function for its level; levels other than Error and Warning
 * go out as Info.
 */
#include "platform/PlatformLog.h"

#include "engine/Log.h"

namespace platform::detail {

void LogLine(LogLevel level, std::string_view text) {
  switch (level) {
    case LogLevel::Error:
      engine::Log::Error(text);
      break;
    case LogLevel::Warning:
      engine::Log::Warning(text);
      break;
    default:
      engine::Log::Info(text);
      break;
  }
}

}  // namespace platform::detail
