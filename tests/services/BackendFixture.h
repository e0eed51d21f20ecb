// A run with its own assets folder and the backend's stand-in installed: remote
// values from a JSON file in the data folder, completions delivered each frame
// as the app does, analytics recorded in memory.
#pragma once
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/Assets.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/Analytics.h"
#include "platform/RemoteConfig.h"
#include "platform/Services.h"
#include "support/Harness.h"

namespace backendtest {

class BackendTest : public ::testing::Test {
 protected:
  BackendTest() {
    assets_ = h.dataDir() / "assets";
    std::filesystem::create_directories(assets_);
    engine::Assets::SetRoot(assets_);
    platform::Services::Reset();
    analytics = std::make_shared<platform::RecordingAnalytics>();
    platform::Services::SetAnalytics(analytics);
    engine::Engine::AddPreUpdateHook(platform::Services::Update);
  }
  ~BackendTest() override { platform::Services::Reset(); }

  void WriteAsset(const std::string& relative, const std::string& text) {
    std::filesystem::path p = assets_ / (relative + ".json");
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
  }
  void RemoveAsset(const std::string& relative) { std::filesystem::remove(assets_ / (relative + ".json")); }

  // The remote configuration file: key -> text.
  std::filesystem::path WriteRemoteFile(const std::map<std::string, std::string>& values) {
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [k, v] : values) j[k] = v;
    std::filesystem::path p = h.dataDir() / "remote.json";
    std::ofstream(p, std::ios::binary | std::ios::trunc) << j.dump();
    return p;
  }

  // A backend whose fetch ends on the next frame, or as the options say.
  std::shared_ptr<platform::FileRemoteConfig> InstallBackend(platform::FileRemoteConfig::Options options) {
    options.wallClock = [this] {
      return static_cast<double>(h.clock().UtcNow().ticks - engine::DateTime::UnixEpochTicks) /
             engine::DateTime::TicksPerSecond;
    };
    auto remote = std::make_shared<platform::FileRemoteConfig>(std::move(options));
    platform::Services::SetRemoteConfig(remote);
    return remote;
  }

  // Remote values already fetched and activated, as on a later run.
  void ActivateRemoteValues(const std::map<std::string, std::string>& values) {
    platform::FileRemoteConfig::Options options;
    options.path = WriteRemoteFile(values);
    auto remote = InstallBackend(options);
    remote->FetchAsync(nullptr);
    remote->Update(0);
    remote->ActivateAsync(nullptr);
    remote->Update(0);
  }

  static bool HasLine(const std::string& line) {
    for (const std::string& l : engine::Log::Lines())
      if (l == line) return true;
    return false;
  }

  engine::testing::Harness h;
  std::shared_ptr<platform::RecordingAnalytics> analytics;

 private:
  std::filesystem::path assets_;
};

}  // namespace backendtest
