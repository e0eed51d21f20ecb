// What a finished run leaves in its data folder: the log and the saved record.
#pragma once
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/GameData.h"
#include "engine/Fields.h"
#include "engine/Files.h"
#include "engine/Nrbf.h"

namespace runfiles {

// Each step is found in the log after the one before.
inline void ExpectInOrder(const std::string& log, const std::vector<std::string>& steps) {
  size_t at = 0;
  for (const std::string& step : steps) {
    SCOPED_TRACE(step);
    const size_t found = log.find(step, at);
    ASSERT_NE(found, std::string::npos) << log.substr(at, 4000);
    at = found;
  }
}

inline std::string ReadLog(const std::filesystem::path& dir) {
  std::ifstream in(dir / "log.txt");
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The record in "data.dat" (or the event restaurants' "event_data.dat"), or
// none (with why in `error`).
inline std::optional<GameData> ReadSaved(const std::filesystem::path& dir, std::string& error,
                                         const std::string& file = "data.dat") {
  auto bytes = engine::ReadFile(dir / file);
  if (!bytes) {
    error = "no " + file;
    return std::nullopt;
  }
  auto json = engine::DecodeNrbfString(*bytes, &error);
  GameData saved;
  if (!json || !engine::TryFromJsonText(*json, saved, &error)) return std::nullopt;
  return saved;
}

}  // namespace runfiles
