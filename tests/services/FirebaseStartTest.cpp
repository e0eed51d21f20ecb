/*
 * Follows the backend controller from its creation through the dependency check, defaults, fetch
 * and activation, and then through the retention report. A file-backed remote configuration with
 * scripted outcomes and delays takes the service's place, and a controllable clock moves
 * everything along. A test must install the configuration before it creates the controller and
 * then advance time, because the start is spread over later frames. What happened is read from the
 * recorded calls, the log, the recorded user properties and the preferences.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Object.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "platform/RemoteConfig.h"
#include "services/BackendFixture.h"
#include "services/FirebaseServiceController.h"

namespace {

using backendtest::BackendTest;
using Fetch = platform::FileRemoteConfig::FetchBehaviour;

// The remote and shipped texts differ in one number, so a single GetEarthData call tells whether
// remote values are active.
const std::string kRemoteEarth = R"({"rotationSpeed":2})";
const std::string kLocalEarth = R"({"rotationSpeed":0.4})";

// True when the lines appear in the log in this order (others may come between).
bool LinesInOrder(const std::vector<std::string>& wanted) {
  // Index of the next line to find. It moves by at most one per log line, so a text wanted twice
  // must also be logged twice, and reaching the end means that everything was found in order.
  size_t next = 0;
  for (const std::string& line : engine::Log::Lines())
    if (next < wanted.size() && line == wanted[next]) ++next;
  return next == wanted.size();
}

class FirebaseStart : public BackendTest {
 protected:
  // Puts the same key in both sources, then points the caller's options at the remote file. Any
  // path already in the options is overwritten.
  std::shared_ptr<platform::FileRemoteConfig> Install(platform::FileRemoteConfig::Options options) {
    WriteAsset("earth_data", kLocalEarth);
    options.path = WriteRemoteFile({{"earth_data", kRemoteEarth}});
    return InstallBackend(std::move(options));
  }
  // Merely attaches the component. Its start needs frames to pass, so callers advance the clock
  // afterwards.
  FirebaseServiceController* Create(const std::string& name = "Backend") {
    return engine::Object::Create(name)->AddComponent<FirebaseServiceController>();
  }
};

// What one way of starting should leave behind. The calls must match exactly, while the lines need
// only appear in order among others.
struct StartCase {
  const char* what;
  platform::DependencyStatus dependencies;
  Fetch fetch;
  std::vector<std::string> calls;
  std::vector<std::string> lines;
  bool auth;
  bool retention;
  bool remoteValues;
};

using D = platform::DependencyStatus;
// Each row stops the start at a different step. Authentication needs just the dependencies, so it
// is there even when the fetch fails. A pending fetch takes the success path, with its log line
// and the retention report, but does not activate anything, so the shipped text is still served.
// Throttling ends at 01:00:00, one hour after the clock's start.
const StartCase kStartCases[] = {
    {"DependenciesUnavailable",
     D::Unavailable,
     Fetch::Succeed,
     {"CheckDependencies"},
     {"Could not resolve all backend dependencies: Unavailable"},
     false,
     false,
     false},
    {"FetchFailed",
     D::Available,
     Fetch::Fail,
     {"CheckDependencies", "SetDefaults", "FetchAsync"},
     {"cant fetch remote config", "remote configuration fetch failed", "Fetch failed for unknown reason"},
     true,
     false,
     false},
    {"FetchThrottled",
     D::Available,
     Fetch::Throttle,
     {"CheckDependencies", "SetDefaults", "FetchAsync"},
     {"cant fetch remote config", "remote configuration fetch throttled", "Fetch throttled until 2024-01-01 01:00:00"},
     true,
     false,
     false},
    {"FetchStillPending",
     D::Available,
     Fetch::StayPending,
     {"CheckDependencies", "SetDefaults", "FetchAsync"},
     {"Fetch completed successfully!", "Latest Fetch call still pending."},
     true,
     true,
     false},
    {"FetchedAndActivated",
     D::Available,
     Fetch::Succeed,
     {"CheckDependencies", "SetDefaults", "FetchAsync", "ActivateAsync"},
     {"Fetch completed successfully!", "Remote data loaded and ready (last fetch time 2024-01-01 00:00:00)."},
     true,
     true,
     true},
};

class FirebaseStartOutcome : public FirebaseStart, public ::testing::WithParamInterface<StartCase> {};

// The log is matched in order because the general failure line has to precede the specific reason.
TEST_P(FirebaseStartOutcome, LogsAndStateAfterTheStart) {
  const StartCase& c = GetParam();
  platform::FileRemoteConfig::Options options;
  options.dependencies = c.dependencies;
  options.fetch = c.fetch;
  auto remote = Install(options);
  FirebaseServiceController* backend = Create();

  // The controller holds back at first: after 0.05 seconds it has neither published itself as the
  // instance nor called the service.
  h.Advance(0.05);
  EXPECT_EQ(FirebaseServiceController::Instance(), nullptr);
  EXPECT_TRUE(remote->calls().empty());
  h.Advance(1.0);

  EXPECT_EQ(FirebaseServiceController::Instance(), backend);
  EXPECT_EQ(remote->calls(), c.calls);
  EXPECT_TRUE(LinesInOrder(c.lines));
  EXPECT_EQ(backend->GetFirebaseAuth() != nullptr, c.auth);
  // The presence of this one property stands for the whole retention report, which is made after a
  // completed fetch and not after a failed one.
  EXPECT_EQ(analytics->userProperty("retent_type").has_value(), c.retention);
  EXPECT_EQ(FirebaseServiceController::GetEarthData(), c.remoteValues ? kRemoteEarth : kLocalEarth);
}

// The row's name becomes part of the test name, so it may contain just letters and digits, without
// blanks.
INSTANTIATE_TEST_SUITE_P(Backend, FirebaseStartOutcome, ::testing::ValuesIn(kStartCases),
                         [](const auto& info) { return std::string(info.param.what); });

// A fetch of 1 second and an activation of 3 more leave a wide gap in which the values have
// arrived but are not in force. At 2 seconds the shipped text must still be served, and at 5 the
// remote one.
TEST_F(FirebaseStart, GettersAnswerBeforeActivationFromTheirFallbacks) {
  platform::FileRemoteConfig::Options options;
  options.fetchLatency = 1;
  options.activateLatency = 3;
  auto remote = Install(options);
  // The first frame, before the controller has even started.
  Create();
  EXPECT_EQ(FirebaseServiceController::GetEarthData(), kLocalEarth);

  h.Advance(2);  // fetched, not yet activated
  EXPECT_TRUE(HasLine("Fetch completed successfully!"));
  EXPECT_FALSE(engine::Log::Contains("Remote data loaded and ready"));
  EXPECT_EQ(FirebaseServiceController::GetEarthData(), kLocalEarth);

  h.Advance(3);
  EXPECT_TRUE(engine::Log::Contains("Remote data loaded and ready"));
  EXPECT_EQ(FirebaseServiceController::GetEarthData(), kRemoteEarth);
}

// The first controller is given half a second to become the instance before the second appears.
// The copy must not repeat the start, hence one dependency check, and must leave its own object
// alive.
TEST_F(FirebaseStart, ALaterCopyDoesNothing) {
  auto remote = Install({});
  FirebaseServiceController* first = Create();
  h.Advance(0.5);
  engine::Object* later = engine::Object::Create("LaterScene");
  later->AddComponent<FirebaseServiceController>();
  h.Advance(1);
  EXPECT_EQ(FirebaseServiceController::Instance(), first);
  EXPECT_EQ(std::count(remote->calls().begin(), remote->calls().end(), "CheckDependencies"), 1);
  EXPECT_FALSE(later->destroyed());
}

// Days are counted whole from the first run, and a report is made when that count changes. Each
// report adds two properties, so the running total shows whether one took place.
TEST_F(FirebaseStart, RetentionIsReportedOncePerNewDayCount) {
  Install({});
  FirebaseServiceController* backend = Create();
  h.Advance(1);  // first run: reported after the fetch
  ASSERT_EQ(analytics->userProperties().size(), 2u);
  EXPECT_EQ(analytics->userProperty("retent_type"), "0");
  EXPECT_EQ(analytics->userProperty("days_played"), "1");
  // The preference is one ahead of what was reported: "1" was sent and 2 is stored for the next
  // report.
  EXPECT_EQ(engine::Prefs::GetInt("days_played"), 2);
  // 2024-01-01 00:00 UTC in seconds since 2000-01-01.
  EXPECT_EQ(engine::Prefs::GetString("first_date"), "757382400");

  struct Step {
    double daysLater;
    size_t properties;  // reported so far
    int retentDate;
    int daysPlayed;
  };
  // At 3.2 days the count goes from 0 to 3 and the total from 2 to 4. At 3.9 it is still 3, so
  // nothing is added. The days played rise by one per report, not by the days that passed.
  const std::vector<Step> steps = {
      {0.5, 2, 0, 2},  // the same day count: nothing
      {3.2, 4, 3, 3},  // three whole days after the first run
      {3.9, 4, 3, 3},  // still day 3
      {4.0, 6, 4, 4},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.daysLater);
    // Set from the first day each time, so the steps do not add up.
    h.clock().Set(engine::DateTime::FromYmdHms(2024, 1, 1, 0, 0, 0).AddDays(s.daysLater));
    backend->SetUserProperty();
    // The report is made after a short delay, so it has to be awaited before the totals are read.
    h.Advance(0.6);
    EXPECT_EQ(analytics->userProperties().size(), s.properties);
    EXPECT_EQ(engine::Prefs::GetInt("retent_date"), s.retentDate);
    EXPECT_EQ(engine::Prefs::GetInt("days_played"), s.daysPlayed);
  }
  const auto& props = analytics->userProperties();
  // The record keeps earlier reports, so the second one starts at index 2. It sends the stored 2
  // and then the new day count.
  EXPECT_EQ(props[2], (platform::RecordedUserProperty{"days_played", "2"}));
  EXPECT_EQ(props[3], (platform::RecordedUserProperty{"retent_type", "3"}));
}

// The delay before the report runs on game time. Two seconds at time scale 0 do not bring it
// about, and 0.6 seconds after the thaw do.
TEST_F(FirebaseStart, TheRetentionReportWaitsWhileTheGameIsFrozen) {
  Install({});
  FirebaseServiceController* backend = Create();
  h.Advance(1);
  // Two days make a new day count, so a report is due and the freeze alone can hold it back.
  h.clock().Advance(86400 * 2);
  engine::Time::SetTimeScale(0);
  backend->SetUserProperty();
  h.Advance(2);
  EXPECT_EQ(analytics->userProperties().size(), 2u);
  engine::Time::SetTimeScale(1);
  h.Advance(0.6);
  EXPECT_EQ(analytics->userProperty("retent_type"), "2");
}

}  // namespace
