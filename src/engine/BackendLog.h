// Where the drawing and audio backends report problems. Kept apart so that
// moving them onto the engine log is a change of these bodies only.
#pragma once
#include <iostream>
#include <string_view>

namespace engine::backend_log {

inline void Write(std::string_view level, std::string_view message) {
  std::cerr << level << ": " << message << '\n';
}

inline void Info(std::string_view message) { Write("Info", message); }
inline void Warning(std::string_view message) { Write("Warning", message); }
inline void Error(std::string_view message) { Write("Error", message); }

}  // namespace engine::backend_log
