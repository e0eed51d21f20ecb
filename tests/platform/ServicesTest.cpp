/*
 * Checks the process-wide Services access point: installed services are the ones handed out, one
 * Update pumps them, and Reset puts fresh defaults in their place. The services used here need
 * neither network nor files, so a single Update delivers their answers.
 */
#include <memory>

#include <gtest/gtest.h>

#include "platform/Analytics.h"
#include "platform/Http.h"
#include "platform/RemoteConfig.h"
#include "platform/Services.h"

namespace {

using platform::FileRemoteConfig;
using platform::HttpResponse;
using platform::RecordingAnalytics;
using platform::ScriptedHttpClient;
using platform::Services;

class ServicesTest : public ::testing::Test {
 protected:
  // The installed services are shared by the whole process, so they are dropped after each test,
  // even a failed one.
  void TearDown() override { Services::Reset(); }
};

TEST_F(ServicesTest, UpdateDeliversForEveryInstalledService) {
  auto http = std::make_shared<ScriptedHttpClient>();
  auto remoteConfig = std::make_shared<FileRemoteConfig>();
  auto analytics = std::make_shared<RecordingAnalytics>();
  Services::SetHttp(http);
  Services::SetRemoteConfig(remoteConfig);
  Services::SetAnalytics(analytics);

  bool answered = false;
  bool fetched = false;
  Services::Http().Send({}, [&](const HttpResponse&) { answered = true; });
  Services::RemoteConfig().FetchAsync([&](const auto&) { fetched = true; });
  Services::Analytics().SetUserProperty("Chapter", "3");
  Services::Update(0.016);

  EXPECT_TRUE(answered);
  EXPECT_TRUE(fetched);
  EXPECT_EQ(analytics->userProperty("Chapter"), "3");
}

TEST_F(ServicesTest, ACompletionMayReplaceItsOwnService) {
  auto http = std::make_shared<ScriptedHttpClient>();
  Services::SetHttp(http);
  bool answered = false;
  Services::Http().Send({}, [&](const HttpResponse&) {
    Services::SetHttp(std::make_shared<ScriptedHttpClient>());
    answered = true;
  });
  // Gives up the test's reference, so the completion replaces a client that nothing in the test
  // keeps alive, while that client's own Update is running.
  http.reset();
  Services::Update(0.016);
  EXPECT_TRUE(answered);
}

TEST_F(ServicesTest, ResetDropsInstalledServicesForFreshDefaults) {
  auto http = std::make_shared<ScriptedHttpClient>();
  Services::SetHttp(http);
  EXPECT_EQ(&Services::Http(), http.get());
  Services::Reset();
  // The test still holds the old client, so its address cannot be reused and a different address
  // means a different object.
  EXPECT_NE(&Services::Http(), http.get());
  EXPECT_EQ(Services::RemoteConfig().GetValue("anything"), std::nullopt);
}

}  // namespace
