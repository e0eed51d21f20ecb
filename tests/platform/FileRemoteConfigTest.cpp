/*
 * Exercises FileRemoteConfig, which plays a fetch-and-activate configuration service from a JSON
 * file. The asynchronous calls deliver their results from a later Update, so the tests step time
 * by hand and look at the state between steps. Fetched values stay hidden until an activation
 * completes, and then take precedence over the defaults. The cases run from scripted statuses and
 * latencies to files that cannot be used, which must fail the fetch without disturbing values
 * already active.
 */
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TempFolder.h"
#include "engine/Log.h"
#include "platform/RemoteConfig.h"
#include "support/DeepJson.h"

namespace {

using platform::DependencyStatus;
using platform::FetchFailureReason;
using platform::FetchStatus;
using platform::FileRemoteConfig;
using platform::IRemoteConfig;
using Behaviour = FileRemoteConfig::FetchBehaviour;
using ::testing::ElementsAre;

// Holds a string of white space only, a padded string and a nested object, so that trimming a
// string or copying the object's source text unchanged would show.
constexpr const char* kConfig = R"({"level_1_1": "  ", "showshopfull": " 1 ", "earth_data": {"rows": [1, 2]}})";

// One row of the table below: the options that script the service, followed by the outcome they
// must lead to.
struct StatusCase {
  // Also becomes part of the test's name, so it may hold only letters, digits and underscores.
  const char* label;
  DependencyStatus dependencies;
  Behaviour fetch;
  // With true, a failed fetch is reported as faulted with an error text. With false, the outcome
  // looks clean and the failure shows only in info().
  bool faultOnFailure;
  bool expectFaulted;
  FetchStatus expectStatus;
  FetchFailureReason expectReason;
  bool expectActivated;
};

// GoogleTest finds this by argument lookup and prints the label; without it a failure would show
// the row as raw bytes.
void PrintTo(const StatusCase& c, std::ostream* os) { *os << c.label; }

class FileRemoteConfigStatus : public ::testing::TestWithParam<StatusCase> {
 protected:
  platform_test::TempFolder folder;
};

TEST_P(FileRemoteConfigStatus, EachStepCompletesFromUpdateWithTheScriptedStatus) {
  const StatusCase& c = GetParam();
  FileRemoteConfig::Options options;
  options.path = folder.Write("remote.json", kConfig);
  options.dependencies = c.dependencies;
  options.fetch = c.fetch;
  options.faultOnFailure = c.faultOnFailure;
  // Added to the fixed clock below, this gives the expected end of throttling: 1,700,000,000 + 600
  // = 1,700,000,600.
  options.throttleSeconds = 600;
  options.wallClock = [] { return 1'700'000'000.0; };
  FileRemoteConfig config(options);

  std::optional<DependencyStatus> dependencies;
  config.CheckDependencies([&](DependencyStatus status) { dependencies = status; });
  EXPECT_FALSE(dependencies);
  // No latency is set, so an Update of zero seconds is enough to deliver a result that was not
  // there before it.
  config.Update(0);
  EXPECT_EQ(dependencies, c.dependencies);

  std::optional<IRemoteConfig::FetchOutcome> fetched;
  config.FetchAsync([&](const IRemoteConfig::FetchOutcome& outcome) { fetched = outcome; });
  EXPECT_EQ(config.info().lastFetchStatus, FetchStatus::Pending);
  config.Update(0);
  ASSERT_TRUE(fetched);
  // The call completes in each case, even in StaysPending, where the outcome is not faulted
  // either. Only info() tells that case from a success.
  EXPECT_TRUE(fetched->completed);
  EXPECT_EQ(fetched->faulted, c.expectFaulted);
  EXPECT_EQ(fetched->error.empty(), !c.expectFaulted);

  const IRemoteConfig::Info info = config.info();
  EXPECT_EQ(info.lastFetchStatus, c.expectStatus);
  EXPECT_EQ(info.lastFetchFailureReason, c.expectReason);
  // The fetch time is set by a success only and otherwise stays 0.
  EXPECT_EQ(info.fetchTime, c.expectStatus == FetchStatus::Success ? 1'700'000'000.0 : 0.0);
  if (c.expectReason == FetchFailureReason::Throttled) {
    EXPECT_EQ(info.throttledEndTime, 1'700'000'600.0);
  }
  EXPECT_EQ(config.GetValue("showshopfull"), std::nullopt) << "fetched values are hidden until activated";

  std::optional<bool> activated;
  config.ActivateAsync([&](bool result) { activated = result; });
  config.Update(0);
  // An empty optional equals neither true nor false, so this also proves that the callback ran
  // when there was nothing to activate.
  EXPECT_EQ(activated, c.expectActivated);
  EXPECT_EQ(config.GetValue("showshopfull"), c.expectActivated ? std::optional<std::string>(" 1 ") : std::nullopt);
}

// DependenciesUnavailable still expects a successful fetch and activation: the dependency status
// is reported to the caller but does not hold back the later steps.
INSTANTIATE_TEST_SUITE_P(
    Statuses, FileRemoteConfigStatus,
    ::testing::Values(StatusCase{"Succeeds", DependencyStatus::Available, Behaviour::Succeed, true, false,
                                 FetchStatus::Success, FetchFailureReason::None, true},
                      StatusCase{"DependenciesUnavailable", DependencyStatus::Unavailable, Behaviour::Succeed, true,
                                 false, FetchStatus::Success, FetchFailureReason::None, true},
                      StatusCase{"FailsFaulted", DependencyStatus::Available, Behaviour::Fail, true, true,
                                 FetchStatus::Failure, FetchFailureReason::Error, false},
                      StatusCase{"FailsQuietly", DependencyStatus::Available, Behaviour::Fail, false, false,
                                 FetchStatus::Failure, FetchFailureReason::Error, false},
                      StatusCase{"Throttled", DependencyStatus::Available, Behaviour::Throttle, true, true,
                                 FetchStatus::Failure, FetchFailureReason::Throttled, false},
                      StatusCase{"StaysPending", DependencyStatus::Available, Behaviour::StayPending, true, false,
                                 FetchStatus::Pending, FetchFailureReason::None, false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(FileRemoteConfig, LatenciesHoldEachStepAndTheFetchTimeIsTheCompletionTime) {
  platform_test::TempFolder folder;
  double clock = 100;
  FileRemoteConfig::Options options;
  options.path = folder.Write("remote.json", kConfig);
  options.fetchLatency = 1.0;
  options.activateLatency = 0.5;
  // Reads the local variable through a reference, so the test can move the wall clock apart from
  // the seconds passed to Update.
  options.wallClock = [&clock] { return clock; };
  FileRemoteConfig config(options);

  bool fetched = false;
  config.FetchAsync([&](const IRemoteConfig::FetchOutcome&) { fetched = true; });
  // 0.6 of the 1.0 second latency has passed, so the fetch is still pending. The 0.4 below
  // completes it.
  config.Update(0.6);
  EXPECT_FALSE(fetched);
  EXPECT_EQ(config.info().lastFetchStatus, FetchStatus::Pending);
  // Moved on between call and completion, so that a fetch time of 101 can only be the
  // completion's; the call was made at 100.
  clock = 101;
  config.Update(0.4);
  EXPECT_TRUE(fetched);
  EXPECT_EQ(config.info().lastFetchStatus, FetchStatus::Success);
  EXPECT_EQ(config.info().fetchTime, 101);

  bool activated = false;
  config.ActivateAsync([&](bool result) { activated = result; });
  // Activation counts its own 0.5 seconds: after 0.4 the values are still hidden, and 0.1 more
  // brings them out.
  config.Update(0.4);
  EXPECT_FALSE(activated);
  EXPECT_EQ(config.GetValue("level_1_1"), std::nullopt);
  config.Update(0.1);
  EXPECT_TRUE(activated);
  EXPECT_EQ(config.GetValue("level_1_1"), "  ") << "white space is a value of its own";
  EXPECT_EQ(config.GetValue("earth_data"), R"({"rows":[1,2]})") << "a JSON value is served as its text";
}

TEST(FileRemoteConfig, DefaultsShowUntilActivatedValuesReplaceThem) {
  platform_test::TempFolder folder;
  FileRemoteConfig::Options options;
  options.path = folder.Write("remote.json", kConfig);
  FileRemoteConfig config(options);

  // One key is also in the file and one is not. After activation the file's value replaces the
  // first, while the second keeps its default.
  config.SetDefaults({{"showshopfull", "default"}, {"rate_config", "1"}});
  EXPECT_EQ(config.GetValue("showshopfull"), "default");
  // A null callback is allowed: the fetch still runs and its values can be activated.
  config.FetchAsync(nullptr);
  config.Update(0);
  config.ActivateAsync(nullptr);
  config.Update(0);
  EXPECT_EQ(config.GetValue("showshopfull"), " 1 ");
  EXPECT_EQ(config.GetValue("rate_config"), "1");
  EXPECT_EQ(config.GetValue("not_on_the_server"), std::nullopt);

  std::optional<bool> again;
  config.ActivateAsync([&](bool result) { again = result; });
  config.Update(0);
  // The first activation used up the fetched values. A second one reports false and leaves the
  // active values in place.
  EXPECT_EQ(again, false) << "nothing new was fetched";
  EXPECT_EQ(config.GetValue("showshopfull"), " 1 ");

  // The list keeps the service calls in order, repeats included, but neither Update nor GetValue.
  EXPECT_THAT(config.calls(), ElementsAre("SetDefaults", "FetchAsync", "ActivateAsync", "ActivateAsync"));
}

TEST(FileRemoteConfig, NoFileIsASuccessfulFetchWithoutValues) {
  // Default options name no file, which is not the same as naming one that is missing: that fails
  // the fetch.
  FileRemoteConfig config(FileRemoteConfig::Options{});
  FileRemoteConfig::FetchOutcome outcome;
  config.FetchAsync([&](const FileRemoteConfig::FetchOutcome& o) { outcome = o; });
  config.Update(0);
  EXPECT_FALSE(outcome.faulted);
  EXPECT_EQ(config.info().lastFetchStatus, FetchStatus::Success);
  bool activated = false;
  config.ActivateAsync([&](bool a) { activated = a; });
  config.Update(0);
  // An empty result still counts as something fetched, so activating it reports true.
  EXPECT_TRUE(activated);
  EXPECT_EQ(config.GetValue("showshopfull"), std::nullopt);
}

// A named file that cannot serve fails the fetch as the hosted service's does,
// and the values activated before stay.
TEST(FileRemoteConfig, AnUnusableFileFailsTheFetchAndKeepsTheActivatedValues) {
  // An object cut off before its closing brace, an array where an object is needed, and null for a
  // file that is removed.
  const char* unusable[] = {R"({"showshopfull": "0")", R"(["showshopfull", "0"])", nullptr};
  for (const char* text : unusable) {
    SCOPED_TRACE(text ? text : "no file");
    platform_test::TempFolder folder;
    FileRemoteConfig::Options options;
    options.path = folder.Write("remote.json", R"({"showshopfull": "1"})");
    FileRemoteConfig config(options);
    // The first round puts a good value in force, so that there is something for the failed fetch
    // to spoil.
    config.FetchAsync(nullptr);
    config.Update(0);
    config.ActivateAsync(nullptr);
    config.Update(0);
    ASSERT_EQ(config.GetValue("showshopfull"), "1");

    // The same path goes bad after a good fetch. The file is read anew for each fetch, so the
    // second one must notice.
    if (text) folder.Write("remote.json", text);
    else std::filesystem::remove(options.path);
    FileRemoteConfig::FetchOutcome outcome;
    config.FetchAsync([&](const FileRemoteConfig::FetchOutcome& o) { outcome = o; });
    config.Update(0);
    EXPECT_TRUE(outcome.faulted);
    EXPECT_NE(outcome.error.find("remote.json"), std::string::npos) << outcome.error;
    EXPECT_EQ(config.info().lastFetchStatus, FetchStatus::Failure);
    EXPECT_EQ(config.info().lastFetchFailureReason, platform::FetchFailureReason::Error);
    // Starts as true so that the false below can only come from the callback.
    bool activated = true;
    config.ActivateAsync([&](bool a) { activated = a; });
    config.Update(0);
    EXPECT_FALSE(activated) << "nothing was fetched to activate";
    EXPECT_EQ(config.GetValue("showshopfull"), "1");
  }
}

TEST(FileRemoteConfig, OddFilesFailTheFetchAndSayWhy) {
  platform_test::TempFolder folder;
  // Opening a pipe for plain reading blocks until a writer appears, so the kind of file has to be
  // found out without such an open or the test would hang. /dev/zero below is the opposite trap,
  // as reading it never ends.
  const std::filesystem::path pipe = folder.path() / "pipe.json";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0) << "a pipe nobody writes to";
  // The padding alone is as long as the limit, so the JSON around it takes huge.json over. That
  // file is otherwise valid, which leaves its size as the one reason to refuse it.
  const std::string pad(platform::kMaxRemoteFileBytes, 'x');
  struct Case {
    std::filesystem::path path;
    const char* logged;  // after the file's name; nullptr: nothing to say
  } cases[] = {
      {folder.Write("truncated.json", R"({"showshopfull": "1")"), "is not valid JSON"},
      {folder.Write("array.json", R"(["showshopfull", "1"])"), "is not a JSON object"},
      {folder.path() / "missing.json", "cannot be read"},
      {folder.path(), "is not a regular file"},
      {pipe, "is not a regular file"},
      {"/dev/zero", "is not a regular file"},
      {folder.Write("deep.json", engine::testing::ObjectWithNestedArrays("showshopfull")),
       "nests arrays or objects deeper than"},
      {folder.Write("huge.json", R"({"showshopfull": "1", "pad": ")" + pad + "\"}"), "is larger than"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.string());
    // The log is shared by the whole process; clearing it keeps one case from passing on another's
    // message.
    engine::Log::ClearLines();
    FileRemoteConfig::Options options;
    options.path = c.path;
    FileRemoteConfig config(options);
    config.FetchAsync(nullptr);
    config.Update(0);
    // Activates even after the failure, so that the missing value below is not just one still
    // waiting for activation.
    config.ActivateAsync(nullptr);
    config.Update(0);
    EXPECT_EQ(config.info().lastFetchStatus, FetchStatus::Failure);
    EXPECT_EQ(config.GetValue("showshopfull"), std::nullopt);
    // The expected texts for depth and size stop before the limit itself, so they do not depend on
    // its value.
    EXPECT_TRUE(engine::Log::Contains("Remote configuration file " + c.path.string() + " " + c.logged));
  }
}

}  // namespace
