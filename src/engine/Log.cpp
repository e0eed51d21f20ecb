/*
 * Sends each message to up to three places: stderr, the log file and a capped list in memory. All
 * of them live in one shared state behind one mutex, so lines from different threads do not
 * interleave and the places agree on their order. Settings and the list's readers take the same
 * mutex.
 */
#include "engine/Log.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>

namespace engine {

namespace {

struct LogState {
  std::mutex mutex;
  LogLevel minLevel = LogLevel::Info;
  std::ofstream file;
  std::vector<std::string> lines;
};

// Built on first use, so static initialisers in other files can log before main starts.
LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

std::string_view LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "debug";
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "?";
}

void Log::Debug(std::string_view message) { Write(LogLevel::Debug, message); }
void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, std::string_view message) {
  LogState& state = State();
  std::string line;
  // The longest prefix, "[warning] ", takes 10 characters and the newline one more, so 12 avoids a
  // second allocation.
  line.reserve(message.size() + 12);
  line += '[';
  line += LogLevelName(level);
  line += "] ";
  line += message;
  line += '\n';

  std::lock_guard lock(state.mutex);
  // The level filters stderr alone; the file and the list below get the message regardless.
  if (level >= state.minLevel) {
    std::fwrite(line.data(), 1, line.size(), stderr);
  }
  if (state.file.is_open()) {
    state.file << line;
    // Flushed per line so the file still tells what happened after a crash.
    state.file.flush();
  }
  // Dropping a tenth at a time keeps the cost of the cap off every single line.
  if (state.lines.size() >= MaxKeptLines) {
    // At 10000 lines the oldest 1000 go, leaving 9001 after the append below.
    state.lines.erase(state.lines.begin(), state.lines.begin() + MaxKeptLines / 10);
  }
  state.lines.emplace_back(message);
}

void Log::SetFile(const std::string& fileName) {
  const std::filesystem::path file(fileName);
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  if (state.file.is_open()) state.file.close();
  // Drops error flags left by the previous file, such as a failed write.
  state.file.clear();
  if (file.empty()) return;
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  state.file.open(file, std::ios::out | std::ios::app | std::ios::binary);
  if (!state.file.is_open()) {
    // Written straight to stderr: Log::Error would lock the mutex this method already holds and
    // deadlock.
    std::string line = "[error] Cannot open log file " + file.string() + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
  }
}

void Log::SetMinLevel(LogLevel level) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.minLevel = level;
}

std::vector<std::string> Log::Lines() {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  return state.lines;
}

void Log::ClearLines() {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.lines.clear();
}

bool Log::Contains(std::string_view substring) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  // Searches the messages as given, without the "[error] " prefix, and only those not yet dropped
  // by the cap.
  for (const std::string& line : state.lines) {
    if (line.find(substring) != std::string::npos) return true;
  }
  return false;
}

}  // namespace engine
