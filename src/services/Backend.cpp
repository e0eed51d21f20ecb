#include "services/Backend.h"

#include <memory>
#include <string>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "platform/Services.h"

namespace services {

namespace {

using Fetch = platform::FileRemoteConfig::FetchBehaviour;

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
  if (options.path.empty())
    engine::Log::Info("Remote configuration: no remote_config_file set, no remote values");
  else
    engine::Log::Info("Remote configuration from " + options.path.string());
  platform::Services::SetRemoteConfig(std::make_shared<platform::FileRemoteConfig>(std::move(options)));
}

}  // namespace services
