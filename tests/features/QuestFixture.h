// The quests on the menu built in code: a quest controller made from a
// template that names test definitions (two or three of each tier), the
// shipped quest menu, panel and pointer templates, the scripted mediation
// and a wall clock that moves only when told.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../menu/MenuFixture.h"
#include "../services/AdsFixture.h"
#include "engine/Json.h"
#include "engine/Prefs.h"
#include "features/Quest.h"
#include "features/QuestController.h"
#include "features/QuestMenuController.h"
#include "features/QuestPanelController.h"
#include "platform/Localization.h"
#include "support/Taps.h"

namespace questtest {

struct Definition {
  std::string name;  // the asset's name, spaces and all
  std::string kind;
  int id;
  int tier;
  int reward;
  int threshold;
  bool activated;
  int messageType;
  std::string extra;  // the kind's field, as JSON ("\"questType\":4"), or empty
};

inline std::string AssetText(const Definition& d) {
  std::string text = "{\"kind\":\"" + d.kind + "\",\"id\":" + std::to_string(d.id) + ",\"tier\":" +
                     std::to_string(d.tier) + ",\"coinReward\":" + std::to_string(d.reward) +
                     ",\"rewardThreshold\":" + std::to_string(d.threshold) +
                     ",\"isActivated\":" + (d.activated ? "true" : "false") + ",\"nameKey\":\"quest_" +
                     std::to_string(d.id) + "\",\"defaultName\":\"" + d.name +
                     "\",\"descriptionKey\":\"quest_desc_" + std::to_string(d.id) +
                     "\",\"description\":\"Reach {0}\",\"messageType\":" + std::to_string(d.messageType);
  if (!d.extra.empty()) text += "," + d.extra;
  return text + "}";
}

// Two offerable quests per tier, one of each authored as activated; tier 3
// also holds a booster quest whose booster unlocks at level 1-3 (once 1-2
// is won).
inline std::vector<Definition> DefaultSet() {
  return {
      {"Coin One", "CoinQuest", 1, 1, 50, 100, true, 7, ""},
      {"Serve One", "CommonQuest", 2, 1, 40, 3, false, 151, ""},
      {"Win Two", "LevelQuest", 3, 2, 80, 2, true, 2, "\"questType\":0"},
      {"Hearts Two", "CommonQuest", 4, 2, 60, 5, false, 153, ""},
      {"Upgrade Three", "UpgradeQuest", 5, 3, 120, 500, true, 15, "\"isLevelQuest\":false"},
      {"Burn Three", "ItemQuest", 6, 3, 90, 2, false, 13, "\"itemType\":100000"},
      {"Replay Three", "LevelQuest", 7, 3, 150, 2, false, 2, "\"questType\":4"},
  };
}

class QuestTest : public menutest::MenuTest {
 public:
  QuestTest() {
    for (const char* name : {"QuestPanel", "QuestMenu", "QuestTutorialPointer"})
      world.WriteAsset(std::string("Templates/") + name, menutest::Shipped(std::string("Templates/") + name));
    world.WriteAsset("Localization/en", menutest::Shipped("Localization/en"));
    Localization::Reset();
    StartAds();
  }
  ~QuestTest() override { engine::Time::SetTimeScale(1); }

  void StartAds() {
    adsRun = std::make_unique<adstest::AdsServices>(
        world.h(),
        std::vector<AdsSetting>{{"default", 5, 0}, {"quest_ads_1", 5, 0}, {"quest_ads_2", 5, 0}, {"quest_ads_3", 5, 0}},
        analytics);
  }

  // The controller of a run, from a template as the game's services are made.
  QuestController* Quests(const std::vector<Definition>& set = DefaultSet()) {
    std::string list;
    for (const Definition& d : set) {
      world.WriteAsset("Quests/" + d.name, AssetText(d));
      list += (list.empty() ? "\"Quests/" : ",\"Quests/") + d.name + "\"";
    }
    world.WriteAsset("Templates/QuestServices",
                     "{\"object\":{\"name\":\"QuestServices\",\"components\":[{\"type\":\"QuestController\","
                     "\"questAssets\":[" +
                         list + "]}]}}");
    engine::Object::Instantiate(engine::Templates::Get("QuestServices"));
    return QuestController::Instance();
  }

  // The menu with its quest part; started on the next frame.
  QuestMenuController* QuestMenu() {
    if (!menu) Open();
    engine::Object* part = engine::Object::Instantiate(engine::Templates::Get("QuestMenu"), menu->cameraCanvas.get());
    questMenu = part->GetComponent<QuestMenuController>();
    questMenu->cameraCanvas = menu->cameraCanvas.get();
    return questMenu;
  }
  // The menu left and opened again, as after a level.
  QuestMenuController* ReopenMenu() {
    engine::Object::Destroy(questMenu->gameObject());
    world.h().Step();
    return QuestMenu();
  }

  // Level 2-1 won; the quests' introduction already seen unless asked for.
  void Unlock(bool introduced = true) {
    hub().SetLevelState(2, 1, 1);
    if (introduced) hub().GetTutorialData().push_back(QuestMenuController::kQuestTutorial);
  }
  // Past the draw's per-frame steps, the wait before the listing and the menu's opening.
  void Settle() { world.h().Advance(1.0); }
  // A new run on the same data: the controller's files written as it goes.
  void NewRun(double hoursLater, const std::vector<Definition>& set = DefaultSet()) {
    adsRun.reset();
    world.Restart();
    world.h().clock().Advance(hoursLater * 3600);
    menu = nullptr;
    questMenu = nullptr;
    StartServices();
    hub().LoadLocalData();
    StartAds();
    Quests(set);
  }

  QuestController& controller() { return *QuestController::Instance(); }
  std::vector<int> ActiveIds() {
    std::vector<int> ids;
    for (const Quest* q : controller().activeQuests) ids.push_back(q->id);
    return ids;
  }
  Quest* ById(int id) {
    for (const auto& q : controller().registerQuests)
      if (q->id == id) return q.get();
    return nullptr;
  }
  std::filesystem::path QuestFile(const std::string& fileName) {
    return world.h().dataDir() / "GameEvent" / "Quests" / fileName;
  }
  engine::Json FileOf(const std::string& fileName) {
    std::ifstream in(QuestFile(fileName));
    std::stringstream text;
    text << in.rdbuf();
    return engine::ParseJson(text.str());
  }
  static void Send(BraskoMessageType type, std::vector<MessageValue> payload) {
    MessageManager::Instance()->SendMessage(Message(type, std::move(payload)));
  }

  // The quest panel on screen, or null.
  QuestPanelController* Panel() const {
    for (auto* p : engine::Object::FindObjectsOfType<QuestPanelController>())
      if (!p->isClosing()) return p;
    return nullptr;
  }
  int Panels() const { return static_cast<int>(engine::Object::FindObjectsOfType<QuestPanelController>().size()); }
  bool OpenPanel() {
    const bool tapped = engine::testing::TapObject(questMenu->questBtn.get());
    world.h().Step();
    return tapped && Panel();
  }
  QuestElementController* Row(int index) const {
    for (auto* row : engine::Object::FindObjectsOfType<QuestElementController>(true))
      if (row->questIndex == index && row->gameObject()->parent()->parent() == Panel()->gameObject()) return row;
    return nullptr;
  }
  // The one control a row shows: "tick", "claim", "video", "ruby", or "" for none or several.
  static std::string Control(const QuestElementController* row) {
    std::string shown;
    int n = 0;
    const std::pair<const char*, engine::Object*> controls[] = {{"tick", row->tickIcon.get()},
                                                                {"claim", row->claimBtn.get()},
                                                                {"video", row->adsRefreshBtn.get()},
                                                                {"ruby", row->rubyRefreshBtn.get()}};
    for (const auto& [name, o] : controls)
      if (o && o->activeInHierarchy()) {
        shown = name;
        ++n;
      }
    return n == 1 ? shown : "";
  }

  std::unique_ptr<adstest::AdsServices> adsRun;
  QuestMenuController* questMenu = nullptr;
};

}  // namespace questtest
