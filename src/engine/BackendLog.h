// Where the drawing and audio backends report problems: the engine log.
#pragma once
#include <string_view>

#include "engine/Log.h"

namespace engine::backend_log {

inline void Info(std::string_view message) { Log::Info(message); }
inline void Warning(std::string_view message) { Log::Warning(message); }
inline void Error(std::string_view message) { Log::Error(message); }

}  // namespace engine::backend_log
