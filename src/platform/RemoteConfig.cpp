/*
 * Serves configuration values from a local JSON file in two steps: a fetch puts the file's values
 * in fetched_, and an activation moves them to active_, where GetValue looks before it tries the
 * defaults. The asynchronous calls record their name and queue the work in pending_ with its
 * configured latency; the file is read and the final status set when that work runs. Fetched
 * values stay invisible until activated, so a caller fetches, waits for the completion, activates,
 * and reads once that has completed.
 */
#include "platform/RemoteConfig.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/Json.h"
#include "platform/PlatformLog.h"

namespace platform {

using detail::LogLevel;
using detail::LogLine;

std::string_view ToString(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available:
      return "Available";
    case DependencyStatus::Unavailable:
      return "Unavailable";
  }
  // Reached by a value that no case names; without a default label, compilers can warn when a new
  // enumerator is left out.
  return "Unknown";
}

std::string_view ToString(FetchStatus status) {
  switch (status) {
    case FetchStatus::Success:
      return "Success";
    case FetchStatus::Failure:
      return "Failure";
    case FetchStatus::Pending:
      return "Pending";
  }
  return "Unknown";
}

std::string_view ToString(FetchFailureReason reason) {
  switch (reason) {
    case FetchFailureReason::None:
      return "None";
    case FetchFailureReason::Error:
      return "Error";
    case FetchFailureReason::Throttled:
      return "Throttled";
  }
  return "Unknown";
}

namespace {

// Reads errno, so it must run straight after the failing call, before another call can change it.
std::string CannotRead() { return std::string("cannot be read (") + std::strerror(errno) + ")"; }

std::string TooLarge(std::uintmax_t maxBytes) { return "is larger than " + std::to_string(maxBytes) + " bytes"; }

// The bytes of a regular file of at most maxBytes, or none with the reason in error. Opened
// without blocking, so a pipe with no writer is refused instead of waited on; the type and
// size checked are those of the file opened, not of whatever the name pointed at before.
std::optional<std::string> ReadSmallRegularFile(const std::filesystem::path& path, std::uintmax_t maxBytes,
                                                std::string& error) {
  // O_CLOEXEC keeps the descriptor out of programs this process starts.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = CannotRead();
    return std::nullopt;
  }
  std::optional<std::string> bytes;
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    error = CannotRead();
  } else if (!S_ISREG(info.st_mode)) {
    error = "is not a regular file";
  } else if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
    error = TooLarge(maxBytes);
  } else {
    bytes.emplace();
    char buffer[64 * 1024];
    // Up to one byte past the cap: the file may have grown since fstat.
    while (bytes && bytes->size() <= maxBytes) {
      // Each pass adds at most 64 KiB, so the bytes held never exceed the cap by more than one
      // buffer, even if the file keeps growing.
      const ssize_t got = ::read(fd, buffer, sizeof buffer);
      if (got == 0) break;
      // A signal interrupted the read before any data came; it is tried again.
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) {
        error = CannotRead();
        // Drops what was read so far, which ends the loop and keeps a partial file from passing as
        // a whole one.
        bytes.reset();
      } else {
        bytes->append(buffer, static_cast<size_t>(got));
      }
    }
    // A file of exactly maxBytes passes: the loop reads once more at the cap, gets 0 and stops.
    if (bytes && bytes->size() > maxBytes) {
      error = TooLarge(maxBytes);
      bytes.reset();
    }
  }
  ::close(fd);
  return bytes;
}

}  // namespace

// On failure, error holds a phrase without the file's name, such as "is not valid JSON", for the
// caller to put after the name.
std::optional<RemoteValues> ReadRemoteValues(const std::string& fileName, std::string& error) {
  const std::filesystem::path path(fileName);
  const std::optional<std::string> text = ReadSmallRegularFile(path, kMaxRemoteFileBytes, error);
  if (!text) return std::nullopt;
  // Tested on the raw text, so a document nested too deeply is refused before a tree is built from
  // it.
  if (engine::JsonNestsDeeperThan(*text)) {
    error = engine::JsonTooDeepReason();
    return std::nullopt;
  }
  const nlohmann::json root = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded()) {
    error = "is not valid JSON";
    return std::nullopt;
  }
  if (!root.is_object()) {
    error = "is not a JSON object of key -> value";
    return std::nullopt;
  }
  RemoteValues values;
  for (const auto& [key, value] : root.items()) {
    // Strings lose their quotes and other values become JSON text: "x" is stored as x, 5 as 5,
    // true as true and null as null.
    values[key] = value.is_string() ? value.get<std::string>() : value.dump();
  }
  return values;
}

FileRemoteConfig::FileRemoteConfig() : FileRemoteConfig(Options{}) {}

FileRemoteConfig::FileRemoteConfig(Options options) : options_(std::move(options)) {}

void FileRemoteConfig::CheckDependencies(std::function<void(DependencyStatus)> done) {
  calls_.push_back("CheckDependencies");
  pending_.Add(options_.dependencyLatency, [this, done = std::move(done)] {
    if (done) done(options_.dependencies);
  });
}

void FileRemoteConfig::SetDefaults(std::map<std::string, std::string> defaults) {
  calls_.push_back("SetDefaults");
  // Replaces the earlier defaults instead of merging with them.
  defaults_ = Values(defaults.begin(), defaults.end());
}

void FileRemoteConfig::FetchAsync(std::function<void(const FetchOutcome&)> done) {
  calls_.push_back("FetchAsync");
  info_.lastFetchStatus = FetchStatus::Pending;
  info_.lastFetchFailureReason = FetchFailureReason::None;
  pending_.Add(options_.fetchLatency, [this, done = std::move(done)] {
    // Runs before done, so the callback finds the status and the fetched values up to date and can
    // ask for activation itself.
    const FetchOutcome outcome = FinishFetch();
    if (done) done(outcome);
  });
}

void FileRemoteConfig::ActivateAsync(std::function<void(bool activated)> done) {
  calls_.push_back("ActivateAsync");
  pending_.Add(options_.activateLatency, [this, done = std::move(done)] {
    // Decided when the call runs, so an activation requested during a fetch still picks up its
    // values if the fetch finishes first.
    const bool activated = fetched_.has_value();
    if (activated) {
      // The whole set is replaced: a key the new file lacks falls back to its default, not to its
      // previous value.
      active_ = std::move(*fetched_);
      // A moved-from optional still holds a value; without the reset, a second activation would
      // report true and install whatever the move left.
      fetched_.reset();
    }
    if (done) done(activated);
  });
}

std::optional<std::string> FileRemoteConfig::GetValue(std::string_view key) const {
  if (auto it = active_.find(key); it != active_.end()) return it->second;
  if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
  return std::nullopt;
}

double FileRemoteConfig::Now() const {
  if (options_.wallClock) return options_.wallClock();
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

std::optional<FileRemoteConfig::Values> FileRemoteConfig::ReadFile(std::string& error) const {
  // With no path the fetch succeeds with no values, and activating it leaves just the defaults.
  if (options_.path.empty()) return Values{};
  std::optional<Values> values = ReadRemoteValues(options_.path, error);
  if (!values) error = "Remote configuration file " + options_.path + " " + error;
  return values;
}

void FileRemoteConfig::Fail(FetchOutcome& outcome, const std::string& error) {
  info_.lastFetchStatus = FetchStatus::Failure;
  info_.lastFetchFailureReason = FetchFailureReason::Error;
  outcome.faulted = options_.faultOnFailure;
  // Without faultOnFailure the outcome carries no error text from here, and the failure shows in
  // info_ alone.
  if (outcome.faulted) outcome.error = error;
}

IRemoteConfig::FetchOutcome FileRemoteConfig::FinishFetch() {
  FetchOutcome outcome;
  // Set for every behaviour below, failures and StayPending included: it tells that the call
  // ended, not that values arrived.
  outcome.completed = true;
  switch (options_.fetch) {
    case FetchBehaviour::Succeed: {
      // A server that cannot be read fails the fetch as the hosted one
      // does, and the values activated before stay.
      std::string error;
      // A failed read also clears values fetched earlier but not yet activated.
      fetched_ = ReadFile(error);
      if (!fetched_) {
        LogLine(LogLevel::Warning, error + "; the fetch fails");
        Fail(outcome, error);
        break;
      }
      info_.lastFetchStatus = FetchStatus::Success;
      info_.lastFetchFailureReason = FetchFailureReason::None;
      info_.fetchTime = Now();
      break;
    }
    case FetchBehaviour::Fail:
      // No file is read here, so values from an earlier fetch stay in fetched_ and can still be
      // activated.
      Fail(outcome, "remote configuration fetch failed");
      break;
    case FetchBehaviour::Throttle:
      info_.lastFetchStatus = FetchStatus::Failure;
      info_.lastFetchFailureReason = FetchFailureReason::Throttled;
      // At time 1000 with throttleSeconds 60, the end time is 1060. It is only reported: a later
      // fetch is not held back by it here.
      info_.throttledEndTime = Now() + options_.throttleSeconds;
      outcome.faulted = options_.faultOnFailure;
      if (outcome.faulted) outcome.error = "remote configuration fetch throttled";
      break;
    case FetchBehaviour::StayPending:
      info_.lastFetchStatus = FetchStatus::Pending;
      break;
  }
  return outcome;
}

}  // namespace platform
