/*
 * Turns the run's settings into a file-backed remote configuration, wraps it in a device cache and
 * registers the wrapper with platform::Services. Until an activation reports true, a lookup tries
 * the cached values first and the inner service second; after that only the inner service answers.
 * A successful fetch reads the file again into a snapshot, and a true activation writes that
 * snapshot to the cache file, which the constructor loads on the next run.
 */
#include "services/Backend.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "platform/RemoteConfig.h"
#include "platform/Services.h"

namespace services {

namespace {

using Fetch = platform::FileRemoteConfig::FetchBehaviour;
using Values = platform::RemoteValues;

constexpr const char* kCacheFileName = "remote_config_cache.json";

// The hosted service keeps its last activated values on the device. The
// stand-in keeps what its file held when the last successful fetch ended, and
// serves that until this run's fetch is activated.
class DeviceCachedRemoteConfig final : public platform::IRemoteConfig {
 public:
  // A cache file that does not exist is the normal first run and passes silently. One that cannot
  // be read is logged and leaves cached_ empty, so each lookup falls through to the inner service.
  // The error_code overload keeps a failing existence check from throwing; it then counts as no
  // file.
  DeviceCachedRemoteConfig(std::unique_ptr<platform::FileRemoteConfig> inner, std::filesystem::path remoteFile,
                           std::filesystem::path cacheFile)
      : inner_(std::move(inner)), remoteFile_(std::move(remoteFile)), cacheFile_(std::move(cacheFile)) {
    std::error_code ec;
    if (!std::filesystem::exists(cacheFile_, ec)) return;
    std::string error;
    if (auto values = platform::ReadRemoteValues(cacheFile_, error)) {
      cached_ = std::move(*values);
      engine::Log::Info("Remote configuration: " + std::to_string(cached_.size()) + " values kept from the last run");
    } else {
      engine::Log::Warning("Remote configuration cache " + cacheFile_.string() + " " + error + "; not used");
    }
  }

  void CheckDependencies(std::function<void(platform::DependencyStatus)> done) override {
    inner_->CheckDependencies(std::move(done));
  }
  void SetDefaults(std::map<std::string, std::string> defaults) override { inner_->SetDefaults(std::move(defaults)); }
  void FetchAsync(std::function<void(const FetchOutcome&)> done) override {
    // The completion holds a raw this, so this object has to live until the inner service has
    // delivered it.
    inner_->FetchAsync([this, done = std::move(done)](const FetchOutcome& outcome) {
      // Dropped before the status is looked at, so that after a failed fetch a later activation
      // cannot store the snapshot of an earlier one.
      fetched_.reset();
      if (inner_->info().lastFetchStatus == platform::FetchStatus::Success && !remoteFile_.empty()) {
        std::string error;
        fetched_ = platform::ReadRemoteValues(remoteFile_, error);
      }
      if (done) done(outcome);
    });
  }
  void ActivateAsync(std::function<void(bool activated)> done) override {
    inner_->ActivateAsync([this, done = std::move(done)](bool activated) {
      if (activated) {
        // Set before done runs, so a caller that reads values in its callback already gets the
        // activated ones. It is not reset, so the cache stays out of use for the rest of the run.
        activated_ = true;
        // The file may have changed since the fetch read it; then the cache keeps the last good values.
        if (fetched_ || remoteFile_.empty()) Keep(fetched_.value_or(Values{}));
      }
      if (done) done(activated);
    });
  }
  // Before activation a cached key hides whatever the inner service holds for it. With "a" cached
  // as "1", a lookup of "a" gives "1" until activation and the inner service's answer afterwards;
  // a key that is not cached goes to the inner service at both times.
  std::optional<std::string> GetValue(std::string_view key) const override {
    if (!activated_)
      if (auto it = cached_.find(key); it != cached_.end()) return it->second;
    return inner_->GetValue(key);
  }
  Info info() const override { return inner_->info(); }
  void Update(double realDeltaSeconds) override { inner_->Update(realDeltaSeconds); }

 private:
  // Replaces the whole cache file, so a key that is gone from the values is gone from the next run
  // too. An empty map writes an empty object. A failed write costs only the next run's cached
  // values; this run reads on as before.
  void Keep(const Values& values) const {
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [key, value] : values) j[key] = value;
    if (!engine::WriteFileAtomic(cacheFile_, engine::JsonText(j)))
      engine::Log::Warning("Remote configuration: the activated values could not be kept for the next run");
  }

  std::unique_ptr<platform::FileRemoteConfig> inner_;
  std::filesystem::path remoteFile_;
  std::filesystem::path cacheFile_;
  Values cached_;
  // Empty means no successful fetch or an unreadable file, which differs from a file that was read
  // and held no values: the latter is stored, the former leaves the cache file alone unless no
  // remote file is set.
  std::optional<Values> fetched_;
  bool activated_ = false;
};

// The comparison is exact, so "Fail" with a capital is an unknown word: it is logged and the fetch
// succeeds.
Fetch FetchFromSetting(const std::string& value) {
  if (value.empty() || value == "succeed") return Fetch::Succeed;
  if (value == "fail") return Fetch::Fail;
  if (value == "throttle") return Fetch::Throttle;
  if (value == "pending") return Fetch::StayPending;
  engine::Log::Error("Setting remote_config_fetch is \"" + value +
                     "\", not succeed, fail, throttle or pending; the fetch will succeed");
  return Fetch::Succeed;
}

platform::DependencyStatus DependenciesFromSetting(const std::string& value) {
  if (value.empty() || value == "available") return platform::DependencyStatus::Available;
  if (value == "unavailable") return platform::DependencyStatus::Unavailable;
  engine::Log::Error("Setting remote_config_dependencies is \"" + value +
                     "\", not available or unavailable; taken as available");
  return platform::DependencyStatus::Available;
}

// Both sides are converted to double before the division, which keeps fractions of a second: one
// and a half times TicksPerSecond past the epoch gives 1.5.
double SecondsSinceUnixEpoch(engine::DateTime utc) {
  return static_cast<double>(utc.ticks - engine::DateTime::UnixEpochTicks) /
         static_cast<double>(engine::DateTime::TicksPerSecond);
}

}  // namespace

void InstallBackendFromSettings() {
  platform::FileRemoteConfig::Options options;
  options.path = engine::Settings::GetString("remote_config_file", "");
  options.dependencies = DependenciesFromSetting(engine::Settings::GetString("remote_config_dependencies", ""));
  options.fetch = FetchFromSetting(engine::Settings::GetString("remote_config_fetch", ""));
  options.dependencyLatency = engine::Settings::GetDouble("remote_config_dependency_latency", 0);
  options.fetchLatency = engine::Settings::GetDouble("remote_config_fetch_latency", 0);
  options.activateLatency = engine::Settings::GetDouble("remote_config_activate_latency", 0);
  // The fetch and throttle times follow the game's wall clock, so a test's clock moves them too.
  options.wallClock = [] { return SecondsSinceUnixEpoch(engine::Clock::Get().UtcNow()); };
  if (options.path.empty()) engine::Log::Info("Remote configuration: no remote_config_file set, no remote values");
  else engine::Log::Info("Remote configuration from " + options.path);
  // Copied before options is moved from below. The order in which the arguments of that call are
  // evaluated is unspecified, so reading options.path there could find it already emptied.
  std::filesystem::path remoteFile = options.path;
  platform::Services::SetRemoteConfig(std::make_shared<DeviceCachedRemoteConfig>(
      std::make_unique<platform::FileRemoteConfig>(std::move(options)), std::move(remoteFile),
      std::filesystem::path(engine::Application::persistentDataPath()) / kCacheFileName));
}

}  // namespace services
