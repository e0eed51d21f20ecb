#include "platform/RemoteConfig.h"

#include <chrono>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/PlatformLog.h"

namespace platform {

using detail::LogLevel;
using detail::LogLine;

std::string_view ToString(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::Unavailable: return "Unavailable";
    }
    return "Unknown";
}

std::string_view ToString(FetchStatus status) {
    switch (status) {
        case FetchStatus::Success: return "Success";
        case FetchStatus::Failure: return "Failure";
        case FetchStatus::Pending: return "Pending";
    }
    return "Unknown";
}

std::string_view ToString(FetchFailureReason reason) {
    switch (reason) {
        case FetchFailureReason::None: return "None";
        case FetchFailureReason::Error: return "Error";
        case FetchFailureReason::Throttled: return "Throttled";
    }
    return "Unknown";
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
    defaults_ = Values(defaults.begin(), defaults.end());
}

void FileRemoteConfig::FetchAsync(std::function<void(const FetchOutcome&)> done) {
    calls_.push_back("FetchAsync");
    info_.lastFetchStatus = FetchStatus::Pending;
    info_.lastFetchFailureReason = FetchFailureReason::None;
    pending_.Add(options_.fetchLatency, [this, done = std::move(done)] {
        const FetchOutcome outcome = FinishFetch();
        if (done) done(outcome);
    });
}

void FileRemoteConfig::ActivateAsync(std::function<void(bool activated)> done) {
    calls_.push_back("ActivateAsync");
    pending_.Add(options_.activateLatency, [this, done = std::move(done)] {
        const bool activated = fetched_.has_value();
        if (activated) {
            active_ = std::move(*fetched_);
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
    Values values;
    if (options_.path.empty()) return values;
    const std::string where = "Remote configuration file " + options_.path.string();
    std::ifstream in(options_.path);
    if (!in) {
        error = where + " cannot be read";
        return std::nullopt;
    }
    const nlohmann::json root = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) {
        error = where + " is not valid JSON";
        return std::nullopt;
    }
    if (!root.is_object()) {
        error = where + " is not a JSON object of key -> string";
        return std::nullopt;
    }
    for (const auto& [key, value] : root.items()) {
        values[key] = value.is_string() ? value.get<std::string>() : value.dump();
    }
    return values;
}

void FileRemoteConfig::Fail(FetchOutcome& outcome, const std::string& error) {
    info_.lastFetchStatus = FetchStatus::Failure;
    info_.lastFetchFailureReason = FetchFailureReason::Error;
    outcome.faulted = options_.faultOnFailure;
    if (outcome.faulted) outcome.error = error;
}

IRemoteConfig::FetchOutcome FileRemoteConfig::FinishFetch() {
    FetchOutcome outcome;
    outcome.completed = true;
    switch (options_.fetch) {
        case FetchBehaviour::Succeed: {
            // A server that cannot be read fails the fetch as the hosted one
            // does, and the values activated before stay.
            std::string error;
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
            Fail(outcome, "remote configuration fetch failed");
            break;
        case FetchBehaviour::Throttle:
            info_.lastFetchStatus = FetchStatus::Failure;
            info_.lastFetchFailureReason = FetchFailureReason::Throttled;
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
