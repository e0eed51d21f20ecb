// Process-wide log: stderr from a chosen level up, an optional append-only file, and an
// in-memory copy of every message that tests read back. Any thread may write and read it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

class Log {
 public:
  static void Debug(std::string_view message);
  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  static void Write(LogLevel level, std::string_view message);

  // Lines are appended to this file ("[info] message"); an empty path closes it.
  static void SetFile(const std::string& file);
  // Messages below this level still go to the file and the capture, just not to stderr.
  static void SetMinLevel(LogLevel level);

  // Plain messages of every level in order; only the newest ones are kept.
  // A copy: other threads may write while it is read.
  static std::vector<std::string> Lines();
  static void ClearLines();
  static bool Contains(std::string_view substring);

  static constexpr size_t MaxKeptLines = 10000;
};

std::string_view LogLevelName(LogLevel level);

}  // namespace engine
