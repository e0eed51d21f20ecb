/*
 * Runs the backend's start-up as a chain in which each step begins when the one before has
 * completed: wait, claim the instance, check dependencies, fetch, activate. A failed dependency
 * check ends the chain without an authentication object or a fetch. A fetch that did not fault
 * also starts the retention report, which carries its state between runs in the preferences
 * "first_date", "days_played" and "retent_date".
 */
#include "services/FirebaseServiceController.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "data/DataController.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Prefs.h"
#include "platform/Analytics.h"
#include "platform/RemoteConfig.h"
#include "platform/Services.h"

TV_REGISTER_BEHAVIOUR(FirebaseServiceController);

FirebaseServiceController* FirebaseServiceController::instance = nullptr;

namespace {

constexpr double kStartDelay = 0.1;
constexpr double kRetentionDelay = 0.5;
constexpr double kSecondsPerDay = 86400;

// Rounds to whole microseconds instead of cutting, so a value stored slightly below its decimal
// form does not lose one: 1.5 becomes 1500000.
std::string FormatUnixSeconds(double seconds) {
  return engine::DateTime::FromUnixMicroseconds(static_cast<int64_t>(std::llround(seconds * 1e6))).ToString();
}

// Without a precision, to_chars writes the shortest text that parses back to the same double, so
// "first_date" survives the trip through ParseDecimal unchanged. That text is at most 24
// characters long, which fits the buffer.
std::string DecimalText(double value) {
  char buf[32];
  auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
  return std::string(buf, end);
}

// Accepts the text only if all of it is a number: "12.5" gives 12.5, while "12.5s" and an empty
// text give none.
std::optional<double> ParseDecimal(const std::string& text) {
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// User properties go straight to the backend's analytics, which is all that
// APIController.SetProperty does; this keeps the report free of a dependency
// on the reporter's start order.
void ReportUserProperty(const std::string& name, const std::string& value) {
  platform::Services::Analytics().SetUserProperty(name, value);
}

}  // namespace

// Compares before clearing, so the end of a copy that did not become the instance leaves the
// pointer to the winner intact.
FirebaseServiceController::~FirebaseServiceController() {
  if (instance == this) instance = nullptr;
}

void FirebaseServiceController::OnDestroy() {
  if (instance == this) instance = nullptr;
}

// ---- start-up ----

void FirebaseServiceController::Start() {
  if (instance) return;
  StartCoroutine(BecomeInstance());
}

engine::Routine FirebaseServiceController::BecomeInstance() {
  co_await engine::WaitForSecondsRealtime(kStartDelay);
  // Two copies started in the same frame both waited; the first one to end wins.
  if (instance) co_return;
  // From here on callers can reach the controller, though GetFirebaseAuth still returns null until
  // the dependency check has succeeded.
  instance = this;
  engine::Object::DontDestroyOnLoad(gameObject());
  // The completion may arrive after this object is destroyed; the Ref is tested first so that this
  // is not used then.
  engine::Ref<engine::Behaviour> self = this;
  platform::Services::RemoteConfig().CheckDependencies([this, self](platform::DependencyStatus status) {
    if (self) OnDependencies(status);
  });
}

void FirebaseServiceController::OnDependencies(platform::DependencyStatus status) {
  if (status != platform::DependencyStatus::Available) {
    engine::Log::Error("Could not resolve all backend dependencies: " + std::string(platform::ToString(status)));
    return;
  }
  firebaseAuth.emplace();
  InitializeFirebase();
}

void FirebaseServiceController::InitializeFirebase() {
  platform::IRemoteConfig& remote = platform::Services::RemoteConfig();
  remote.SetDefaults({});
  // Set before the fetch is requested, so true says that the dependencies were found, not that
  // remote values have arrived.
  hasCompleteInitFirebase = true;
  engine::Ref<engine::Behaviour> self = this;
  remote.FetchAsync([this, self](const platform::IRemoteConfig::FetchOutcome& outcome) {
    if (self) OnFetchComplete(outcome);
  });
}

// Two separate answers are used: the outcome decides whether the retention report starts, and the
// service's last fetch status decides whether the values are activated.
void FirebaseServiceController::OnFetchComplete(const platform::IRemoteConfig::FetchOutcome& outcome) {
  if (outcome.faulted) {
    engine::Log::Error("cant fetch remote config");
    engine::Log::Error(outcome.error);
  } else {
    SetUserProperty();
    engine::Log::Info("Fetch completed successfully!");
  }

  platform::IRemoteConfig& remote = platform::Services::RemoteConfig();
  const platform::IRemoteConfig::Info info = remote.info();
  switch (info.lastFetchStatus) {
    case platform::FetchStatus::Success: {
      engine::Ref<engine::Behaviour> self = this;
      remote.ActivateAsync([self](bool) {
        if (!self) return;
        const double fetchTime = platform::Services::RemoteConfig().info().fetchTime;
        engine::Log::Info("Remote data loaded and ready (last fetch time " + FormatUnixSeconds(fetchTime) + ").");
      });
      break;
    }
    case platform::FetchStatus::Failure:
      if (info.lastFetchFailureReason == platform::FetchFailureReason::Throttled)
        engine::Log::Info("Fetch throttled until " + FormatUnixSeconds(info.throttledEndTime));
      else if (info.lastFetchFailureReason == platform::FetchFailureReason::Error)
        engine::Log::Info("Fetch failed for unknown reason");
      break;
    case platform::FetchStatus::Pending:
      engine::Log::Info("Latest Fetch call still pending.");
      break;
  }
}

// ---- retention ----

engine::Coroutine FirebaseServiceController::SetUserProperty() { return StartCoroutine(ReportRetention()); }

// On the first run it reports day 0 and one day played, and stores 2 as the next number to report.
// If the player returns on day 3, it reports "retent_type" 3 and "days_played" 2, then stores 3
// for both preferences, so further runs that day report nothing.
engine::Routine FirebaseServiceController::ReportRetention() {
  co_await engine::WaitForSeconds(kRetentionDelay);
  const engine::DateTime now = engine::Clock::Get().UtcNow();
  const std::string firstDate = engine::Prefs::GetString("first_date", "");
  std::optional<double> firstStamp = firstDate.empty() ? std::nullopt : ParseDecimal(firstDate);
  if (!firstDate.empty() && !firstStamp)
    engine::Log::Warning("Preference \"first_date\" holds \"" + firstDate +
                         "\", not a time; counting this as the first run");

  // A date that could not be parsed also ends up here and is replaced by the current time.
  if (!firstStamp) {
    ReportUserProperty("retent_type", "0");
    ReportUserProperty("days_played", "1");
    engine::Prefs::SetInt("days_played", 2);
    engine::Prefs::SetString("first_date", DecimalText(DataController::ConvertToUnixTime(now)));
    co_return;
  }

  const engine::DateTime first = DataController::ConvertFromUnixTime(*firstStamp);
  // Counts full spans of 86400 seconds since the first run, not calendar days: 172000 seconds give
  // 1.99, cut to 1.
  const int days = static_cast<int>(now.TotalSecondsSince(first) / kSecondsPerDay);
  const int played = engine::Prefs::GetInt("days_played", 1);
  const int reported = engine::Prefs::GetInt("retent_date", 0);
  // With 3 stored, day 3 stops here and day 4 is reported.
  if (std::abs(days) <= reported) co_return;
  ReportUserProperty("days_played", std::to_string(played));
  ReportUserProperty("retent_type", std::to_string(days));
  engine::Prefs::SetInt("retent_date", days);
  engine::Prefs::SetInt("days_played", played + 1);
}

// ---- authentication ----

void FirebaseServiceController::SignOutAuth() {
  if (firebaseAuth) firebaseAuth->SignOut();
}
