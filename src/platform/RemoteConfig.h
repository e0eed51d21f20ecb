// The hosted backend's remote configuration: string values by key, fetched from
// the server and made visible only once activated. Every completion runs from
// Update, on the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/DelayedCalls.h"

namespace platform {

enum class DependencyStatus { Available, Unavailable };

// String values by key, as the remote configuration serves them.
using RemoteValues = std::map<std::string, std::string, std::less<>>;

// A remote configuration is a few kilobytes of definitions; a file much larger than this
// is a mistake, and reading it would stall the start and fill the device cache.
inline constexpr std::uintmax_t kMaxRemoteFileBytes = 4u << 20;

// The values of a JSON object of key -> value kept in a file (the stand-in's server file
// and the device cache); values that are not strings stand as their JSON text. Only a
// regular file of at most kMaxRemoteFileBytes is read, and never waited on: a folder, a
// pipe or device, a larger file, text that is not JSON, nests too deep or is not an object
// give none, with the reason (to follow the file's name in a log line) in error.
std::optional<RemoteValues> ReadRemoteValues(const std::string& path, std::string& error);
enum class FetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { None, Error, Throttled };

std::string_view ToString(DependencyStatus status);
std::string_view ToString(FetchStatus status);
std::string_view ToString(FetchFailureReason reason);

class IRemoteConfig {
 public:
  struct Info {
    // Pending before the first fetch has ended and while one runs.
    FetchStatus lastFetchStatus = FetchStatus::Pending;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::None;
    double fetchTime = 0;         // seconds since 1970-01-01 UTC of the last successful fetch; 0 if none
    double throttledEndTime = 0;  // seconds since 1970-01-01 UTC; meaningful after a throttled fetch
  };

  // How the fetch task ended. A faulted fetch carries the fault's text; the
  // service's Info still says what became of the fetch.
  struct FetchOutcome {
    bool completed = false;
    bool faulted = false;
    std::string error;
  };

  virtual ~IRemoteConfig() = default;

  virtual void CheckDependencies(std::function<void(DependencyStatus)> done) = 0;
  // Values read when a key has no activated value; takes effect at once.
  virtual void SetDefaults(std::map<std::string, std::string> defaults) = 0;
  // Always asks the server; the service keeps no cache of its own.
  virtual void FetchAsync(std::function<void(const FetchOutcome&)> done) = 0;
  // Makes the last fetched values visible; true when there were fetched values to activate.
  virtual void ActivateAsync(std::function<void(bool activated)> done) = 0;
  // The activated value of key, else its default, else none.
  virtual std::optional<std::string> GetValue(std::string_view key) const = 0;
  virtual Info info() const = 0;
  virtual void Update(double realDeltaSeconds) = 0;
};

// Remote configuration served from a local JSON file of key -> string, with the
// server's behaviour and latency set by options. Other JSON values are served as
// their JSON text. Without a path there are no remote values; a file that
// cannot be read, or is not such a table, fails the fetch.
class FileRemoteConfig final : public IRemoteConfig {
 public:
  enum class FetchBehaviour { Succeed, Fail, Throttle, StayPending };

  struct Options {
    std::string path;
    DependencyStatus dependencies = DependencyStatus::Available;
    FetchBehaviour fetch = FetchBehaviour::Succeed;
    bool faultOnFailure = true;  // Fail and Throttle end the fetch task faulted, as the hosted service does
    double throttleSeconds = 3600;
    // Real seconds from each call to its completion (0: the next Update).
    double dependencyLatency = 0;
    double fetchLatency = 0;
    double activateLatency = 0;
    // Seconds since 1970-01-01 UTC; the system clock when empty.
    std::function<double()> wallClock;
  };

  FileRemoteConfig();
  explicit FileRemoteConfig(Options options);
  // Pending completions refer to this object.
  FileRemoteConfig(const FileRemoteConfig&) = delete;
  FileRemoteConfig& operator=(const FileRemoteConfig&) = delete;

  // Names of the calls made, in order: "CheckDependencies", "SetDefaults",
  // "FetchAsync", "ActivateAsync".
  const std::vector<std::string>& calls() const { return calls_; }

  void CheckDependencies(std::function<void(DependencyStatus)> done) override;
  void SetDefaults(std::map<std::string, std::string> defaults) override;
  void FetchAsync(std::function<void(const FetchOutcome&)> done) override;
  void ActivateAsync(std::function<void(bool activated)> done) override;
  std::optional<std::string> GetValue(std::string_view key) const override;
  Info info() const override { return info_; }
  void Update(double realDeltaSeconds) override { pending_.Advance(realDeltaSeconds); }

 private:
  using Values = RemoteValues;

  double Now() const;
  // None, with the reason, when the file cannot be read or holds no table of values.
  std::optional<Values> ReadFile(std::string& error) const;
  FetchOutcome FinishFetch();
  void Fail(FetchOutcome& outcome, const std::string& error);

  Options options_;
  DelayedCalls pending_;
  Values defaults_;
  Values active_;
  std::optional<Values> fetched_;  // fetched and not yet activated
  Info info_;
  std::vector<std::string> calls_;
};

}  // namespace platform
