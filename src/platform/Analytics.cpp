/*
 * Records events, user properties and the user id in memory and, when a log file is open, writes
 * each call to it first as one JSON line. The file pointer doubles as the switch: null means
 * memory only. The lines are built before the arguments are moved into the records, so that order
 * must stay.
 */
#include "platform/Analytics.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/Json.h"
#include "platform/PlatformLog.h"

namespace platform {

using detail::LogLevel;
using detail::LogLine;

RecordingAnalytics::RecordingAnalytics(const std::string& folder) {
  std::error_code error;
  // The error code only keeps this from throwing; a folder that could not be made shows up below,
  // when the file fails to open.
  std::filesystem::create_directories(folder, error);
  const std::filesystem::path path = std::filesystem::path(folder) / "analytics.jsonl";
  file_ = std::make_unique<std::ofstream>(path, std::ios::app);
  if (!*file_) {
    LogLine(LogLevel::Error, "Analytics: cannot open " + path.string() + "; recording in memory only");
    file_.reset();
  }
}

// Defined here because the header only forward-declares std::ofstream, and the unique_ptr needs
// the complete type to destroy it.
RecordingAnalytics::RecordingAnalytics() = default;
RecordingAnalytics::~RecordingAnalytics() = default;

void RecordingAnalytics::LogEvent(std::string name, std::vector<AnalyticsParam> params) {
  if (file_) {
    nlohmann::json line{{"event", name}, {"params", nlohmann::json::array()}};
    for (const AnalyticsParam& param : params) {
      std::visit(
          [&](const auto& value) {
            // Each parameter becomes a [name, value] pair in an array, which keeps order and
            // repeated names as a JSON object would not; visiting the variant keeps numbers as
            // numbers.
            line["params"].push_back(nlohmann::json::array({param.name, value}));
          },
          param.value);
    }
    WriteLine(engine::JsonText(line));
  }
  events_.push_back({std::move(name), std::move(params)});
}

void RecordingAnalytics::SetUserProperty(std::string name, std::string value) {
  if (file_) WriteLine(engine::JsonText(nlohmann::json{{"user_property", name}, {"value", value}}));
  userProperties_.push_back({std::move(name), std::move(value)});
}

void RecordingAnalytics::SetUserId(std::string id) {
  if (file_) WriteLine(engine::JsonText(nlohmann::json{{"user_id", id}}));
  userId_ = std::move(id);
}

std::optional<std::string> RecordingAnalytics::userProperty(std::string_view name) const {
  // Every set is kept, so the search runs from the newest back and the last value wins.
  auto it = std::find_if(userProperties_.rbegin(), userProperties_.rend(),
                         [name](const RecordedUserProperty& p) { return p.name == name; });
  if (it == userProperties_.rend()) return std::nullopt;
  return it->value;
}

void RecordingAnalytics::WriteLine(const std::string& line) {
  // Flushed per line so that a crash keeps everything sent before it.
  *file_ << line << '\n' << std::flush;
}

}  // namespace platform
