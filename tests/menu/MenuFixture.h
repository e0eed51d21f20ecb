// A main menu built in code over a game of seventeen restaurants: restaurant
// n needs n - 1 keys and restaurant 1's sixteen levels give one key each, so
// winning its first k levels opens restaurants 2 to k + 1. Four collections
// hold the buttons 1-4, 5-8, 9-13 and 14-17 on a canvas; the shared reward
// popup, the globe's panels, the starter pack and the flash sale ship as
// their templates.
#pragma once
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/AudioController.h"
#include "data/DataFixture.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/SourceAssets.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "features/RateUsController.h"
#include "menu/CallRecord.h"
#include "menu/MainMenuController.h"
#include "shop/FlashSaleController.h"
#include "shop/ShopController.h"
#include "shop/StarterPackController.h"
#include "platform/Services.h"
#include "services/APIController.h"
#include "support/Taps.h"
#include "ui/RewardPanelController.h"
#include "ui/UIController.h"

namespace menutest {

// Builds a whole main menu in code and keeps pointers to the parts that menu tests read. The
// constructor writes the configs and templates as assets, loads them into the hub and then starts
// the services. A test sets the progress with Win, Keys or Passed, calls Open to create the scene
// and Settle to let the opening run. The members menu, reward, shop and rateUs are null until Open
// has filled them. What the menu did is read back from the call record, the log lines and the
// recorded analytics, which the helpers at the end of the class count.
inline std::string Restaurant(int n) {
  const int levels = n == 1 ? 16 : 4;
  // For n = 3 this gives four levels and a keyRequired of 2. The lists of ingredients and machines
  // stay empty; UpgradeTest writes fuller configs over restaurants 1 and 2.
  return "{\"id\":" + std::to_string(n) + ",\"restaurantName\":\"R" + std::to_string(n) +
         "\",\"sceneName\":\"Restaurant1\",\"keyRequired\":" + std::to_string(n == 1 ? 0 : n - 1) +
         ",\"levelProgressLock\":[" + std::to_string(levels) + "],\"ingredients\":[],\"machines\":[]}";
}

// Reads the whole file through its stream buffer. A path that cannot be opened gives an empty
// string and no error here.
inline std::string Shipped(const std::string& relative) {
  std::ifstream in(std::string(TOLVENARI_SOURCE_ASSETS) + "/" + relative + ".json");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class MenuTest : public ::testing::Test {
 public:
  MenuTest() {
    callrecord::Clear();
    engine::Log::ClearLines();
    for (int n = 1; n <= 17; ++n) {
      world.WriteAsset("RestaurantsData/res_config_" + std::to_string(n), Restaurant(n));
      for (int id = 1; id <= (n == 1 ? 16 : 4); ++id)
        world.WriteAsset("LevelsData/level_" + std::to_string(n) + "_" + std::to_string(id),
                         datatest::LevelText(n, id));
    }
    for (const char* name :
         {"RewardPanel", "RewardItem", "RewardFlyIcon", "ItemMessagePanel", "RestaurantUnlockPanel",
          "RestaurantCommingSoonPanel", "ZoneLockedPanel", "NextZonePanel", "ZoneBuildingPanel", "SwitchZoneTutorial"})
      world.WriteAsset(std::string("Templates/") + name, Shipped(std::string("Templates/") + name));
    // The offers the chain after a level opens, with their panels and the catalogue.
    for (std::string name : {"StarterPack", "StarterPackPanel80", "StarterPackPanel90", "AppreciationPackPanel",
                             "FlashSale"})
      world.WriteAsset("Templates/" + name, Shipped("Templates/" + name));
    for (int n = 1; n <= 12; ++n)
      world.WriteAsset("Templates/FlashSalePanel" + std::to_string(n),
                       Shipped("Templates/FlashSalePanel" + std::to_string(n)));
    world.WriteAsset("iap_packs", Shipped("iap_packs"));
    platform::Services::SetAnalytics(analytics);
    hub().LoadLocalData();
    StartServices();
    MainMenuController::isFirstOpenDailyOffer = true;
  }
  // The run-long panel stack, analytics and sound of a run.
  void StartServices() {
    engine::Object* services = engine::Object::Create("Services");
    stack = services->AddComponent<UIController>();
    services->AddComponent<APIController>();
    services->AddComponent<AudioController>();
  }
  ~MenuTest() override { platform::Services::Reset(); }

  DataController& hub() { return world.hub(); }
  LevelDataController& levels() { return *LevelDataController::Instance(); }
  // Wins restaurant 1's first k levels once.
  void Win(int k) {
    // The max keeps a better result: a level already at state 2 stays at 2. Levels above k are
    // left as they are, so Win(3) after Win(5) still leaves five levels won.
    for (int id = 1; id <= k; ++id) hub().SetLevelState(1, id, std::max(1, hub().GetLevelState(1, id)));
  }
  // Restaurant 1 with this many levels of one key each, so that any total of
  // keys up to it is a number of its levels won (restaurant n still needs
  // n - 1 keys).
  void ManyKeyLevels(int count) {
    // Keys loops up to this number, so it has to follow the new level count.
    keyLevels = count;
    world.WriteAsset("RestaurantsData/res_config_1",
                     "{\"id\":1,\"restaurantName\":\"R1\",\"sceneName\":\"Restaurant1\",\"keyRequired\":0,"
                     "\"levelProgressLock\":[" +
                         std::to_string(count) + "],\"ingredients\":[],\"machines\":[]}");
    // The constructor has written levels 1 to 16 already. A count of 20 adds 17 to 20, and a count
    // of 16 or less adds none.
    for (int id = 17; id <= count; ++id)
      world.WriteAsset("LevelsData/level_1_" + std::to_string(id), datatest::LevelText(1, id));
    hub().LoadLocalData();
  }
  // A total of this many keys, from restaurant 1's first levels.
  void Keys(int keys) {
    // Unlike Win this also takes wins back: Keys(3) after Keys(7) sets levels 4 to 7 to 0. A total
    // above keyLevels stops at keyLevels, and levels won in other restaurants are not touched.
    for (int id = 1; id <= keyLevels; ++id) hub().SetLevelState(1, id, id <= keys ? 1 : 0);
  }
  // The level just won, as the level's end hands it over.
  void Passed(int chapter, int id, int gold) {
    levels().RecordResult(datatest::HandedWin(levels().GetLevelData(chapter, id), gold));
  }

  engine::Object* Button(const std::string& name, engine::Object* parent, engine::Vec2 at,
                         std::function<void()> onClick = {}) {
    engine::Object* o = engine::Object::Create(name, parent);
    auto* rect = o->AddComponent<engine::RectTransform>();
    rect->sizeDelta = {80, 80};
    rect->SetAnchoredPosition(at);
    o->AddComponent<engine::Image>();
    auto* button = o->AddComponent<engine::Button>();
    // An empty std::function would throw when called, so no listener is added for it. AddButton
    // relies on this and attaches its own listener later.
    if (onClick) button->onClick.AddListener(o, std::move(onClick));
    return o;
  }

  // The menu scene; the opening runs on the next frames.
  MainMenuController* Open() {
    engine::Object* canvas = engine::Object::Create("CanvasCamera");
    canvas->AddComponent<engine::Canvas>()->renderMode = engine::RenderMode::ScreenSpaceCamera;
    canvas->AddComponent<engine::CanvasScaler>()->referenceResolution = {1920, 1080};
    canvas->AddComponent<engine::GraphicRaycaster>();
    reward = engine::Object::Instantiate(engine::Templates::Get("RewardPanel"), canvas)
                 ->GetComponent<RewardPanelController>();
    engine::Object* zone = engine::Object::Create("Zones", canvas);
    engine::Object* map = engine::Object::Create("Map", zone);
    engine::Object* menuObject = engine::Object::Create("MainMenu");
    menu = menuObject->AddComponent<MainMenuController>();
    menu->cameraCanvas = canvas;
    menu->overlayCanvas = canvas;
    menu->zoneCanvas = zone;
    menu->restaurantUnlockTemplate = engine::Templates::Get("RestaurantUnlockPanel");
    menu->restaurantCommingSoonTemplate = engine::Templates::Get("RestaurantCommingSoonPanel");
    menu->unlockZonePanelTemplate = engine::Templates::Get("ZoneLockedPanel");
    menu->nextZonePanelTemplate = engine::Templates::Get("NextZonePanel");
    menu->zoneBuildingTemplate = engine::Templates::Get("ZoneBuildingPanel");
    menu->zoneTutorialTemplate = engine::Templates::Get("SwitchZoneTutorial");
    const int firsts[] = {1, 5, 9, 14, 18};
    for (int z = 0; z < 4; ++z) {
      auto* collection = engine::Object::Create("Zone" + std::to_string(z), map)->AddComponent<RestaurantCollection>();
      for (int n = firsts[z]; n < firsts[z + 1]; ++n) {
        engine::Object* b = Button("Res" + std::to_string(n), collection->gameObject(),
                                   {-700.0f + 80 * n, -200.0f + 100 * z}, [this, n] { menu->OnSelectRestaurant(n); });
        auto* button = b->AddComponent<RestaurantButton>();
        button->resIndex = n;
        button->resElements.push_back(b->GetComponent<engine::Image>());
        collection->restaurantButtons.push_back(button);
      }
      collection->zoneID = z;
      menu->restaurantCollections.push_back(collection);
    }
    menu->goldText = engine::Object::Create("Gold", canvas)->AddComponent<engine::Text>();
    menu->rubyText = engine::Object::Create("Ruby", canvas)->AddComponent<engine::Text>();
    menu->coinIcon = engine::Object::Create("CoinIcon", canvas);
    menu->coinIcon->SetPosition({-5, 4, 0});
    menu->rubyIcon = engine::Object::Create("RubyIcon", canvas);
    menu->rubyIcon->SetPosition({-2, 4, 0});
    menu->detailPanel = engine::Object::Create("DetailPanel", canvas)->AddComponent<DetailPanelController>();
    menu->instructionController = engine::Object::Create("Hand", canvas)->AddComponent<InstructionCanvasController>();
    menu->instructionController->Hand = engine::Object::Create("Image", menu->instructionController->gameObject());
    auto* selector = engine::Object::Create("LevelSelector", canvas)->AddComponent<LevelSelectorController>();
    selector->playBtn = engine::Object::Create("Play", selector->gameObject());
    selector->playBtn->SetPosition({3, -2, 0});
    menu->levelSelectorController = selector;
    menu->iceCreamTruck = engine::Object::Create("Truck", canvas)->AddComponent<IceCreamController>();
    menu->levelSelectHelper = engine::Object::Create("Helper")->AddComponent<LevelSelectHelper>();
    menu->levelSelectTabBtn = engine::Object::Create("LevelTab", canvas);
    menu->levelSelectTabBtn->SetPosition({-3, 2, 0});
    shop = engine::Object::Create("Shop")->AddComponent<ShopController>();
    starter = engine::Object::Instantiate(engine::Templates::Get("StarterPack"), canvas)
                  ->GetComponent<StarterPackController>();
    starter->cameraCanvas = canvas;
    flash = engine::Object::Instantiate(engine::Templates::Get("FlashSale"), canvas)->GetComponent<FlashSaleController>();
    rateUs = engine::Object::Create("RateUs", canvas)->AddComponent<RateUsController>();
    rateUs->RateusPanel = engine::Object::Create("Body", rateUs->gameObject());
    rateUs->RateusPanel->SetActive(false);
    return menu;
  }
  // Past the opening and the collection's first wait.
  void Settle() { world.h().Advance(0.9); }

  int Calls(const std::string& call) const { return callrecord::Count(call); }
  // The menu's idle hint hand is on screen.
  bool HandShown() const { return menu->instructionController->gameObject()->activeSelf(); }
  // The detail panel is built: its openings are read from the log.
  static int DetailOpenings() {
    int n = 0;
    for (const auto& line : engine::Log::Lines())
      if (line.find("Detail panel: opening") != std::string::npos) ++n;
    return n;
  }
  // The detail panel and the rate-us popup are built: their openings are read from the log.
  static int LogCount(const std::string& text) {
    int n = 0;
    for (const auto& line : engine::Log::Lines())
      if (line.find(text) != std::string::npos) ++n;
    return n;
  }
  int PopupCalls(const std::string& popup) const {
    if (popup == "DetailPanelController.OpenDetailPanel") return DetailOpenings();
    if (popup == "StarterPackController.OpenPackPanel") return LogCount("Starter pack: opening");
    if (popup == "FlashSaleController.CanShowFlashSale") return LogCount("Flash sale: opening");
    if (popup == "RateUsController.Spawn") return LogCount("Rate us: opening");
    if (popup == "IceCreamController.ActiveIceCream") return LogCount("Ice-cream truck: the trucks come out");
    return Calls(popup);
  }
  int EarnEvents(const std::string& source) const {
    int n = 0;
    for (const auto& e : analytics->events())
      for (const auto& p : e.params)
        if (const auto* s = std::get_if<std::string>(&p.value); s && *s == source) ++n;
    return n;
  }

  datatest::DataWorld world;
  std::shared_ptr<platform::RecordingAnalytics> analytics = std::make_shared<platform::RecordingAnalytics>();
  UIController* stack = nullptr;
  MainMenuController* menu = nullptr;
  ShopController* shop = nullptr;
  int keyLevels = 16;
  RewardPanelController* reward = nullptr;
  RateUsController* rateUs = nullptr;
  StarterPackController* starter = nullptr;
  FlashSaleController* flash = nullptr;
};

}  // namespace menutest
