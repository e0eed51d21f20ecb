// A fresh run with the game's reporter and the data hub on one run-long
// object, a real HTTP client polled every frame (as the app does) talking to a
// local tracking server, and analytics recorded in memory.
#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "data/DataController.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "platform/Analytics.h"
#include "platform/Http.h"
#include "platform/Services.h"
#include "services/APIController.h"
#include "services/DeviceInfoTracking.h"
#include "services/TrackingServer.h"
#include "support/Harness.h"

namespace servicestest {

inline engine::testing::HarnessOptions RunSettings(const TrackingServer& server, std::vector<std::string> extra) {
  engine::testing::HarnessOptions options;
  options.settings = {"tracking_url=" + server.BaseUrl(),
                      "app_id=0123456789abcdef01234567",
                      "device_id=dev-42",
                      "version=2.3.1",
                      "device_model=Pixel 7",
                      "platform=Android"};
  for (auto& setting : extra) options.settings.push_back(std::move(setting));
  return options;
}

class ServicesFixture : public ::testing::Test {
 protected:
  explicit ServicesFixture(std::vector<std::string> extraSettings = {})
      : h(RunSettings(server, std::move(extraSettings))) {
    platform::Services::Reset();
    platform::Services::SetHttp(std::make_shared<platform::CurlHttpClient>());
    analytics = std::make_shared<platform::RecordingAnalytics>();
    platform::Services::SetAnalytics(analytics);
    engine::Engine::AddPreUpdateHook(platform::Services::Update);
    engine::Object* services = engine::Object::Create("Services");
    hub = services->AddComponent<DataController>();
    hub->SetPayingType("i10");
    api = services->AddComponent<APIController>();
    h.Step();
  }

  ~ServicesFixture() override {
    platform::Services::Reset();
    DeviceInfoTracking::cloudClientId = nullptr;
  }

  // Steps frames, letting wall time pass for the server, until done() holds;
  // false when it still does not after ten seconds.
  bool StepUntil(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      h.Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  // Log lines that begin with the text.
  static size_t LinesStartingWith(const std::string& start) {
    size_t n = 0;
    for (const std::string& line : engine::Log::Lines())
      if (line.rfind(start, 0) == 0) ++n;
    return n;
  }
  // Reports and checks that have ended, well or not.
  static size_t FinishedRequests() {
    return LinesStartingWith("Form upload complete!") + LinesStartingWith("Error : ");
  }

  TrackingServer server;  // outlives the run, so requests in flight end cleanly
  engine::testing::Harness h;
  std::shared_ptr<platform::RecordingAnalytics> analytics;
  DataController* hub = nullptr;
  APIController* api = nullptr;
};

}  // namespace servicestest
