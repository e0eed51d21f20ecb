// The shop as it ships: the menu's shop on its own canvas, a level's shop and
// ruby popup on a level canvas, over the shipped catalogue and payer classes,
// a scripted store answered every frame, and analytics kept in memory.
// Boosters: anti-overcook unlocks at 1-2 (20 rubies), double coin at 1-1, the
// level that is current (30 rubies); the other two later.
#pragma once
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "app/AudioController.h"
#include "data/DataFixture.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/SourceAssets.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "platform/Analytics.h"
#include "platform/Services.h"
#include "platform/Store.h"
#include "services/APIController.h"
#include "shop/PurchaseController.h"
#include "shop/ShopController.h"
#include "support/Taps.h"
#include "ui/UIController.h"

namespace shoptest {

// Reads an asset from the source tree at run time. A file that cannot be opened gives an empty
// string, not an error, so a wrong name shows up later as an empty asset.
inline std::string Shipped(const std::string& relative) {
  std::ifstream in(std::string(TOLVENARI_SOURCE_ASSETS) + "/" + relative + ".json");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Used in place of a shipped item list, so that the prices and unlock levels the tests count with
// stay fixed.
inline const char* kShopItems = R"({"items":[
  {"id":100000,"itemName":"Anti Overcook","unlock":"1_2","cost":20},
  {"id":110000,"itemName":"Double Coin","unlock":"1_1","cost":30},
  {"id":120000,"itemName":"Instant Cook","unlock":"1_4","cost":40},
  {"id":130000,"itemName":"Auto Serve","unlock":"1_4","cost":50}]})";

inline const std::string kProduct = "com.quil.game.voza.derodir.tolvenari.";

// Holds one game with its shop services. A test creates the shop it needs with MenuShop or
// LevelShop, drives it by object paths through Tap, and reads the outcome from the hub, the texts
// on screen, the store and the recorded analytics.
class ShopTest : public ::testing::Test {
 public:
  // The order matters: assets first, then the platform services, then the components that use
  // them, and last the record, which has to be loaded before a test sets rubies or levels.
  ShopTest() {
    for (const std::string name : {"Shop", "ShopInGame", "FreeRubyPanel", "FreeItemTutorialPanel", "GamePlayBuyRuby",
                                   "RewardPanel", "RewardItem", "RewardFlyIcon"})
      world.WriteAsset("Templates/" + name, Shipped("Templates/" + name));
    // Two prefixes with seven suffixes make fourteen panels. The digit is the payer class: the
    // tests meet panel 0 with no spend and panel 4 in the top class.
    for (const std::string prefix : {"ShopRubyPanel", "ShopInGameRubyPanel"})
      for (const std::string suffix : {"0", "1", "2", "3", "4", "FullWithAds", "FullWithoutAds"})
        world.WriteAsset("Templates/" + prefix + suffix, Shipped("Templates/" + prefix + suffix));
    for (const char* name : {"iap_packs", "player_classify_data", "shop_reward_ruby"})
      world.WriteAsset(name, Shipped(name));
    world.WriteAsset("item_config", kShopItems);
    platform::Services::SetAnalytics(analytics);
    platform::Services::SetStore(store);
    // Runs the platform services ahead of each engine update, so a purchase asked for by a tap is
    // answered in the next Step, without a call to the store by the test.
    engine::Engine::AddPreUpdateHook(platform::Services::Update);
    engine::Object* services = engine::Object::Create("Services");
    stack = services->AddComponent<UIController>();
    services->AddComponent<APIController>();
    services->AddComponent<AudioController>();
    services->AddComponent<PurchaseController>();
    hub().LoadLocalData();
    hub().PrepareRun();
    hub().SetLevelState(1, 1, 1);
    overlay = Canvas("CanvasOverlay");
    overlay->GetComponent<engine::Canvas>()->sortingOrder = 600;  // above the shop, as in the menu
    h().Step();
  }
  ~ShopTest() override { platform::Services::Reset(); }

  engine::testing::Harness& h() { return world.h(); }
  DataController& hub() { return world.hub(); }

  // Makes a root canvas that takes taps, laid out against 1920 by 1080.
  engine::Object* Canvas(const std::string& name) {
    engine::Object* o = engine::Object::Create(name);
    o->AddComponent<engine::Canvas>()->renderMode = engine::RenderMode::ScreenSpaceOverlay;
    o->AddComponent<engine::CanvasScaler>()->referenceResolution = {1920, 1080};
    o->AddComponent<engine::GraphicRaycaster>();
    return o;
  }
  // The menu's shop, as the scene holds it.
  ShopController* MenuShop() {
    // Created without a parent, so its paths begin with "Shop/". The overlay is assigned before
    // the first step, so the shop has it from its first frame on.
    engine::Object* o = engine::Object::Instantiate(engine::Templates::Get("Shop"), nullptr);
    o->GetComponent<ShopController>()->overlayCanvas = overlay;
    h().Step();
    return o->GetComponent<ShopController>();
  }
  // A level's shop on the level's canvas ("Canvas/ShopInGame").
  ShopInGameController* LevelShop() {
    // An existing level canvas is used again, so a shop and a popup can share it.
    engine::Object* canvas = engine::Object::FindByPath("Canvas");
    if (!canvas) canvas = Canvas("Canvas");
    engine::Object* o = engine::Object::Instantiate(engine::Templates::Get("ShopInGame"), canvas);
    h().Step();
    return o->GetComponent<ShopInGameController>();
  }
  // Reports a missed tap with its path and also returns the result, so a caller can stop the test
  // there with ASSERT_TRUE.
  bool Tap(const std::string& path) {
    const bool tapped = engine::testing::TapObject(path);
    EXPECT_TRUE(tapped) << path;
    return tapped;
  }
  // A path that does not exist counts as not shown. A check for false therefore passes for a
  // hidden object and a destroyed one alike.
  bool Shown(const std::string& path) const {
    engine::Object* o = engine::Object::FindByPath(path);
    return o && o->activeInHierarchy();
  }
  // The marker sets a missing object or text apart from a text that is empty.
  std::string TextOf(const std::string& path) const {
    engine::Object* o = engine::Object::FindByPath(path);
    auto* text = o ? o->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : "<none>";
  }
  // The values of one parameter of the analytics events of a name, as text.
  std::vector<std::string> Events(const std::string& name, const std::string& param) const {
    // Values come in the order the events were recorded. An event without the parameter adds
    // nothing, so the lists of two parameters need not be equally long.
    std::vector<std::string> out;
    for (const platform::RecordedEvent& e : analytics->events())
      if (e.name == name)
        for (const platform::AnalyticsParam& p : e.params)
          if (p.name == param)
            out.push_back(std::visit(
                [](const auto& v) {
                  // Text is passed on unchanged. Numbers lose their fraction, so 4.99 would read
                  // "4".
                  if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) return v;
                  else return std::to_string(static_cast<int64_t>(v));
                },
                p.value));
    return out;
  }

  datatest::DataWorld world;
  // Built before the constructor's body runs, which hands both objects to the services. The store
  // is given no file here, so its transactions live in memory.
  std::shared_ptr<platform::RecordingAnalytics> analytics = std::make_shared<platform::RecordingAnalytics>();
  std::shared_ptr<platform::ScriptedStore> store = std::make_shared<platform::ScriptedStore>();
  UIController* stack = nullptr;
  engine::Object* overlay = nullptr;
};

}  // namespace shoptest
