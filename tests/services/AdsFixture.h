// A run with the player's record, the advertisement controllers and music on
// one run-long object, over the scripted mediation (polled every frame, as the
// app does) and analytics kept in memory. The mediation has started and filled
// both units when the fixture is ready.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/AudioController.h"
#include "data/DataFixture.h"
#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "platform/Analytics.h"
#include "platform/Services.h"
#include "services/AdsController.h"
#include "services/MaxAdsController.h"

namespace adstest {

using platform::AdFormat;
using platform::ShowOutcome;

// The parts of a run the advertisements talk to. Build it before the first
// frame after the record has loaded.
struct AdsServices {
  explicit AdsServices(engine::testing::Harness& h, std::vector<AdsSetting> placements = {},
                       std::shared_ptr<platform::RecordingAnalytics> recording = nullptr) {
    if (recording) analytics = std::move(recording);
    platform::Services::SetMediation(mediation);
    platform::Services::SetAnalytics(analytics);
    engine::Engine::AddPreUpdateHook(platform::Services::Update);
    engine::Object* root = engine::Object::Create("Ads");
    ads = root->AddComponent<AdsController>();
    ads->adsSettings = std::move(placements);
    max = root->AddComponent<MaxAdsController>();
    music = engine::Object::Create("Music", root)->AddComponent<engine::AudioSource>();
    music->playOnAwake = false;
    if (!AudioController::Instance()) root->AddComponent<AudioController>()->musicSource = music;
    else AudioController::Instance()->musicSource = music;
    h.Advance(0.2);  // the mediation starts 0.1 s in and fills at once
  }

  // What the music was told since the last look, then forgotten.
  std::vector<std::string> MusicCalls() {
    std::vector<std::string> calls(music->calls().begin() + static_cast<long>(musicSeen_), music->calls().end());
    musicSeen_ = music->calls().size();
    return calls;
  }

  std::shared_ptr<platform::ScriptedMediation> mediation = std::make_shared<platform::ScriptedMediation>();
  std::shared_ptr<platform::RecordingAnalytics> analytics = std::make_shared<platform::RecordingAnalytics>();
  AdsController* ads = nullptr;
  MaxAdsController* max = nullptr;
  engine::AudioSource* music = nullptr;

 private:
  size_t musicSeen_ = 0;
};

class AdsTest : public ::testing::Test {
 protected:
  explicit AdsTest(std::vector<AdsSetting> placements = {}) : services(world.h(), std::move(placements)) {}
  ~AdsTest() override { platform::Services::Reset(); }

  engine::testing::Harness& h() { return world.h(); }
  DataController& hub() { return world.hub(); }
  platform::ScriptedMediation& mediation() { return *services.mediation; }
  AdsController& ads() { return *services.ads; }
  MaxAdsController& max() { return *services.max; }

  datatest::DataWorld world;
  AdsServices services;
};

}  // namespace adstest
