// The shipped detail panel over the menu fixture. Restaurant 1 has sixteen
// levels in sections ending at 10, 12 and 16, and level 5 gives its key with
// its second win; restaurant 2 is one section of 28 levels (ten rows), for long maps.
// Scenes for the play and two tutorial scenes exist, so that Play can load.
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "engine/ui/Graphic.h"
#include "menu/DetailPanelController.h"
#include "menu/KeyBoxBtnController.h"
#include "menu/LevelBtnContainer.h"
#include "menu/LevelBtnController.h"
#include "menu/LevelSelectorController.h"

namespace menutest {

inline std::string Sections(int n, const std::string& ends) {
  return "{\"id\":" + std::to_string(n) + ",\"restaurantName\":\"R" + std::to_string(n) +
         "\",\"sceneName\":\"Restaurant1\",\"keyRequired\":0,\"levelProgressLock\":[" + ends +
         "],\"ingredients\":[],\"machines\":[]}";
}

class LevelMapTest : public MenuTest {
 public:
  static constexpr const char* kPanel = "CanvasCamera/DetailPanel";
  static constexpr const char* kMap = "CanvasCamera/DetailPanel/Panel/Body/LevelSelector/Tab";

  LevelMapTest() {
    world.WriteAsset("RestaurantsData/res_config_1", Sections(1, "10,12,16"));
    world.WriteAsset("RestaurantsData/res_config_2", Sections(2, "28"));
    world.WriteAsset("LevelsData/level_1_5", datatest::LevelText(1, 5, 2));
    for (int id = 1; id <= 28; ++id)
      world.WriteAsset("LevelsData/level_2_" + std::to_string(id), datatest::LevelText(2, id));
    for (const char* scene : {"Restaurant1", "Restaurant1_2", "Restaurant1_4", "Restaurant3_3", "Loading"})
      world.WriteAsset(std::string("Scenes/") + scene, R"({"objects":[]})");
    for (const char* name : {"DetailPanel", "LevelRow", "LevelButton", "KeyBox", "KeyPanel", "FlyingKey",
                             "KeyBoxOpenEffect", "KeyLevelEffect", "KeyBoxPointer", "Level6_2Pointer", "BreadUpgradePointer",
                             "PlateUpgradePointer", "FreeCoinPanel",
                             "UpgradeWithRubyPanel", "BoosterButtons", "ItemSelectPointer", "GoalTooltip"})
      world.WriteAsset(std::string("Templates/") + name, Shipped(std::string("Templates/") + name));
    for (int n = 1; n <= 17; ++n)
      for (const char* side : {"MachineUpgradeTab", "IngredientUpgradeTab"})
        world.WriteAsset("Templates/" + std::string(side) + std::to_string(n),
                         Shipped("Templates/" + std::string(side) + std::to_string(n)));
    hub().LoadLocalData();
    hub().currentChapter = 0;
  }

  // The menu with the shipped panel in place of the fixture's bare one, past
  // its opening.
  void OpenMenu() {
    if (boosterPointersSeen) SeeBoosterPointers();
    Open();
    engine::Object::Destroy(menu->detailPanel->gameObject());
    engine::Object::Destroy(menu->levelSelectorController->gameObject());
    engine::Object* canvas = menu->cameraCanvas.get();
    engine::Object* panel = engine::Object::Instantiate(engine::Templates::Get("DetailPanel"), canvas);
    panel->SetName("DetailPanel");
    panel->SetActive(true);
    menu->detailPanel = panel->GetComponent<DetailPanelController>();
    menu->levelSelectorController = map();
    Settle();
  }
  // Opens restaurant `chapter` on a tab, as the globe does, and lets the
  // buttons set themselves up.
  void OpenRestaurant(int chapter, int tab = 1) {
    if (!menu) OpenMenu();
    if (boosterPointersSeen) SeeBoosterPointers();
    hub().currentChapter = chapter;
    panel()->OpenDetailPanel(tab);
    world.h().Advance(0.25);
  }

  DetailPanelController* panel() const { return menu->detailPanel.get(); }
  LevelSelectorController* map() const {
    engine::Object* o = engine::Object::FindByPath("CanvasCamera/DetailPanel/Panel/Body/LevelSelector");
    return o ? o->GetComponent<LevelSelectorController>() : nullptr;
  }
  LevelBtnController* Button(int chapter, int id) const { return map()->GetLevelBtn(chapter, id); }
  KeyBoxBtnController* Box() const { return engine::Object::FindObjectOfType<KeyBoxBtnController>(); }
  bool TapPlay() { return engine::testing::TapObject(std::string(kMap) + "/Play"); }

  // The map's rows as text: "1 2 3|4 5 6|7 8 9|10 box".
  std::string Rows() const {
    std::string out;
    for (const auto& row : map()->activeLvlContainer) {
      if (!row) continue;
      if (!out.empty()) out += "|";
      std::string cells;
      for (const auto& b : row->GetComponent<LevelBtnContainer>()->levelBtns)
        if (b && b->gameObject()->activeSelf()) cells += (cells.empty() ? "" : " ") + std::to_string(b->index);
      if (row->GetComponentInChildren<KeyBoxBtnController>()) cells += cells.empty() ? "box" : " box";
      out += cells;
    }
    return out;
  }
  float ScrollY() const { return map()->levelContainer->anchoredPosition().y; }
  void WinAll(int chapter, int upTo, int state) {
    for (int id = 1; id <= upTo; ++id) hub().SetLevelState(chapter, id, state);
  }
  // The booster buttons' buy and equip pointers (ids item + 1 and item)
  // recorded as done: the map's tests play a player who has followed them,
  // since an open pointer masks the map until its own tap.
  void SeeBoosterPointers() {
    std::vector<int>& done = hub().GetTutorialData();
    for (const int item : {100000, 110000, 120000, 130000})
      for (const int id : {item, item + 1})
        if (std::find(done.begin(), done.end(), id) == done.end()) done.push_back(id);
  }
  bool boosterPointersSeen = true;
};

}  // namespace menutest
