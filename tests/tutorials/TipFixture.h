// A run with the tip registry: the data hub over a small game, the panel
// stack, analytics in memory, the shipped tip popups, and tips written for
// the test under "Tips/". The registry is a copy of a template that lists
// the tips by name, as the run-long services hold it.
#pragma once
#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/AudioController.h"
#include "data/DataEvents.h"
#include "data/DataFixture.h"
#include "data/MessageManager.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/SourceAssets.h"
#include "engine/Time.h"
#include "platform/Analytics.h"
#include "platform/Services.h"
#include "tutorials/EventManager.h"
#include "tutorials/TipKinds.h"
#include "ui/UIController.h"

namespace tiptest {

inline std::string Shipped(const std::string& relative) {
  std::ifstream in(std::string(TOLVENARI_SOURCE_ASSETS) + "/" + relative + ".json");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A tip asset's text.
inline std::string Tip(const std::string& kind, int id, BraskoMessageType type, const std::string& own,
                       const std::string& panel, bool completed = false) {
  return "{\"kind\":\"" + kind + "\",\"id\":" + std::to_string(id) +
         ",\"messageType\":" + std::to_string(static_cast<int>(type)) +
         ",\"isCompleted\":" + (completed ? "true" : "false") + (own.empty() ? "" : "," + own) +
         ",\"tutorialPanel\":\"@" + panel + "\"}";
}

class TipTest : public ::testing::Test {
 public:
  TipTest() {
    engine::Log::ClearLines();
    for (const char* name : {"TipConditionPanel", "TipViolationPanel", "TipFoodPanel", "TipFoodPanel1115",
                             "TipWaterPanel", "TipTossPanel", "TipHeartPanel", "TipPlayPointer"})
      world.WriteAsset(std::string("Templates/") + name, Shipped(std::string("Templates/") + name));
    world.WriteAsset("Localization/en", Shipped("Localization/en"));
    platform::Services::SetAnalytics(analytics);
    engine::Object* services = engine::Object::Create("Services");
    stack = services->AddComponent<UIController>();
    services->AddComponent<AudioController>();
    hub().LoadLocalData();
  }
  ~TipTest() override { platform::Services::Reset(); }

  DataController& hub() { return world.hub(); }
  MessageManager& bus() { return *MessageManager::Instance(); }

  void WriteTip(const std::string& name, const std::string& text) { world.WriteAsset("Tips/" + name, text); }

  // The registry over these tips, made and given its first frame (unless
  // told not to), before the run starts.
  EventManager* Registry(const std::vector<std::string>& names, bool firstFrame = true) {
    std::string list;
    for (const std::string& n : names) list += (list.empty() ? "\"" : ",\"") + n + "\"";
    world.WriteAsset("Templates/TipRegistry",
                     "{\"object\":{\"name\":\"Tips\",\"components\":[{\"type\":\"EventManager\","
                     "\"registerEvents\":[" +
                         list + "]}]}}");
    engine::Object* prototype = engine::Templates::Get("TipRegistry");
    if (!prototype) return nullptr;
    registry = engine::Object::Instantiate(prototype)->GetComponent<EventManager>();
    if (firstFrame) world.h().Step();
    return registry;
  }
  // The run's start, as the hub announces it when it prepares the run.
  void StartRun() { DataEvents::RunStarted().Invoke(); }

  GameEvent* TipNamed(const std::string& name) const {
    for (const auto& tip : registry->registerEvents)
      if (tip && tip->name == name) return tip.get();
    return nullptr;
  }
  bool Subscribed(const GameEvent* tip) {
    auto entry = bus().subcribers.find(tip->messageType);
    if (entry == bus().subcribers.end()) return false;
    return std::count(entry->second.begin(), entry->second.end(), tip) == 1;
  }
  bool Listed(int id) {
    const std::vector<int>& done = hub().GetTutorialData();
    return std::count(done.begin(), done.end(), id) == 1;
  }
  void Send(BraskoMessageType type, std::vector<MessageValue> payload) { bus().SendMessage(Message(type, payload)); }
  // The events of this name, each as its parameters' names.
  std::vector<std::string> Logged(const std::string& event) const {
    std::vector<std::string> out;
    for (const auto& e : analytics->events())
      if (e.name == event) out.push_back(e.params.empty() ? std::string() : e.params.front().name);
    return out;
  }

  datatest::DataWorld world;
  std::shared_ptr<platform::RecordingAnalytics> analytics = std::make_shared<platform::RecordingAnalytics>();
  UIController* stack = nullptr;
  EventManager* registry = nullptr;
};

}  // namespace tiptest
