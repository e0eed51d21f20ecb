// The event restaurants over the menu built in code: restaurants 51 and 52
// each have fifteen levels of key 1 in stages ending at 5, 10 and 15, their
// play scenes exist, and the event store runs. The menu's event corner (a
// button and a map per restaurant) and the end panels ship as templates.
#pragma once
#include <string>
#include <vector>

#include "../menu/MenuFixture.h"
#include "data/EventDataController.h"
#include "engine/Prefs.h"
#include "engine/ui/Canvas.h"
#include "features/EnergyController.h"
#include "features/EnergyPanelController.h"
#include "features/EventLevelBoxController.h"
#include "features/EventLevelBtnContainer.h"
#include "features/EventLevelSelectorController.h"
#include "features/EventRewardIntroController.h"
#include "support/Taps.h"

namespace eventtest {

using engine::Object;
using menutest::Shipped;

inline std::string EventRestaurant(int n, const std::string& stages) {
  return "{\"id\":" + std::to_string(n) + ",\"restaurantName\":\"Event " + std::to_string(n) +
         "\",\"sceneName\":\"Restaurant" + std::to_string(n) + "\",\"keyRequired\":0,\"levelProgressLock\":[" + stages +
         "],\"ingredients\":[],\"machines\":[]}";
}

class EventTest : public menutest::MenuTest {
 public:
  EventTest() {
    for (int n : {51, 52}) {
      world.WriteAsset("Events/RestaurantsData/res_config_" + std::to_string(n), EventRestaurant(n, "5,10,15"));
      for (int id = 1; id <= 15; ++id) EventLevel(n, id, 1);
      world.WriteAsset("Scenes/Restaurant" + std::to_string(n), R"({"objects":[]})");
    }
    world.WriteAsset("Scenes/Loading", R"({"objects":[]})");
    for (const char* name :
         {"EventRestaurants", "EventLevelMap", "EventLevelRow", "EventLevelRow52", "EventLevelButton", "EventChest",
          "EventChest52", "EventRewardIntro", "EventRewardIntro52", "KeyBoxOpenEffect", "KeyLevelEffect",
          "BoosterButtons", "ItemSelectPointer", "GoalTooltip", "EventWinPanel", "EventLosePanel", "WinGoldText", "EnergyPanel",
          "GamePlayBuyRuby"})
      world.WriteAsset(std::string("Templates/") + name, Shipped(std::string("Templates/") + name));
    StartStore();
  }

  void EventLevel(int chapter, int id, int key) {
    world.WriteAsset("Events/LevelsData/level_" + std::to_string(chapter) + "_" + std::to_string(id),
                     datatest::LevelText(chapter, id, key));
  }
  void StartStore() { Object::Create("EventStore")->AddComponent<EventDataController>(); }
  EventDataController& events() { return *EventDataController::Instance(); }
  void WinEvent(int chapter, int upTo) {
    for (int id = 1; id <= upTo; ++id) events().GetGameData().SetLevelState(chapter, id, 1);
    events().SaveData();
  }
  static int ChestProgress(int chapter) {
    return engine::Prefs::GetInt("event_res_reward_progress_" + std::to_string(chapter), -1);
  }

  // The menu with its event corner and an overlay canvas, past its opening.
  void OpenMenu() {
    Open();
    Object* corner = Object::Instantiate(engine::Templates::Get("EventRestaurants"), menu->cameraCanvas.get());
    corner->SetName("EventRestaurants");
    corner->SetActive(true);
    Object* overlay = Object::Create("CanvasOverlay");
    overlay->AddComponent<engine::Canvas>()->renderMode = engine::RenderMode::ScreenSpaceOverlay;
    overlay->AddComponent<engine::CanvasScaler>()->referenceResolution = {1920, 1080};
    overlay->AddComponent<engine::GraphicRaycaster>();
    Settle();
  }
  // Taps the menu button of restaurant `chapter` and lets the buttons set up.
  void OpenMap(int chapter) {
    if (!menu) OpenMenu();
    ASSERT_TRUE(engine::testing::TapObject("CanvasCamera/EventRestaurants/Event" + std::to_string(chapter) + "Button"));
    world.h().Advance(0.25);
  }
  EventLevelSelectorController* Map(int chapter) const {
    Object* o = Object::FindByPath("CanvasCamera/EventRestaurants/EventMap" + std::to_string(chapter));
    return o ? o->GetComponent<EventLevelSelectorController>() : nullptr;
  }
  bool MapShown(int chapter) const { return Map(chapter)->levelSelectPanel->activeInHierarchy(); }
  EventLevelBoxController* Chest() const { return Object::FindObjectOfType<EventLevelBoxController>(); }
  bool TapPlay(int chapter = 51) {
    return engine::testing::TapObject("CanvasCamera/EventRestaurants/EventMap" + std::to_string(chapter) +
                                      "/Panel/Body/Play");
  }
  bool PlayShown(int chapter = 51) const { return Map(chapter)->playBtn->activeInHierarchy(); }

  // The map's rows as text: "1 2 3|4 5 chest".
  std::string Rows(int chapter = 51) const {
    std::string out;
    for (const auto& row : Map(chapter)->activeLvlContainer) {
      if (!row) continue;
      if (!out.empty()) out += "|";
      std::string cells;
      for (const auto& b : row->GetComponent<EventLevelBtnContainer>()->levelBtns)
        if (b && b->gameObject()->activeSelf()) cells += (cells.empty() ? "" : " ") + std::to_string(b->index);
      if (row->GetComponentInChildren<EventLevelBoxController>()) cells += cells.empty() ? "chest" : " chest";
      out += cells;
    }
    return out;
  }
  // The buttons' looks, "W" won, "C" current, "L" locked: "WWCLL".
  std::string Looks(int chapter = 51) const {
    std::string out;
    for (const auto& row : Map(chapter)->activeLvlContainer)
      for (const auto& b : row->GetComponent<EventLevelBtnContainer>()->levelBtns) {
        if (!b || !b->gameObject()->activeSelf()) continue;
        const std::string& s = b->cakeBackground->sprite;
        out += s == "LevelPlayed" ? "W" : s == "LevelCurrent" ? "C" : s == "LevelLocked" ? "L" : "?";
      }
    return out;
  }
  // The reward popup's contents, "id:amount" each.
  std::string Reward() const {
    std::string out;
    for (const Items& i : reward->tmpItemIds)
      out += (out.empty() ? "" : " ") + std::to_string(i.itemId) + ":" + std::to_string(i.itemQuantity);
    return out;
  }
};

}  // namespace eventtest
