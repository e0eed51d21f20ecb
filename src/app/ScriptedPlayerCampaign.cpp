// The campaign player: before each level it spends its gold on the
// restaurant's upgrades as a player would (the cheapest one it can afford,
// station or ingredient, until none is left), through the detail panel's tabs;
// and it notes each level: the record the level first started from, and its result
// with the upgrades it was played with.
#include "app/ScriptedPlayer.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "data/DataController.h"
#include "data/RestaurantData.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "level/GameController.h"
#include "menu/DetailPanelController.h"
#include "menu/UpgradeTabs.h"

namespace {

constexpr int kMaxUpgradeLevel = 3;
constexpr const char* kResultsFile = "autoplay_results.txt";

struct Wanted {
  int id = 0;
  bool machine = false;
  int price = 0;
};

bool Affordable(const UpgradeSideTraits& side, int id, int gold) {
  const int price = side.price(id);
  return side.unlocked(id) && side.level(id) < kMaxUpgradeLevel && price > 0 && price < MachineData::MaxLevelPrice &&
         price <= gold;
}

const RestaurantData* Current() {
  DataController* hub = DataController::Instance();
  return hub ? hub->GetRestaurantById(hub->currentChapter > 0 ? hub->currentChapter : 1) : nullptr;
}

// The cheapest upgrade within the gold, stations first at equal prices.
Wanted CheapestAffordable() {
  DataController* hub = DataController::Instance();
  const RestaurantData* restaurant = Current();
  Wanted best;
  if (!restaurant) return best;
  const int gold = hub->Gold();
  auto consider = [&](const UpgradeSideTraits& side, int id, bool machine) {
    if (!Affordable(side, id, gold)) return;
    const int price = side.price(id);
    if (!best.id || price < best.price) best = {id, machine, price};
  };
  for (const MachineData& m : restaurant->machines) consider(MachineBtnController::Traits, m.id, true);
  for (const IngredientData& i : restaurant->ingredients) consider(IngredientBtnController::Traits, i.id, false);
  return best;
}

template <class Button>
Button* ButtonOf(int id) {
  for (Button* b : engine::Object::FindObjectsOfType<Button>())
    if (b->Id() == id && b->IsUnlocked()) return b;
  return nullptr;
}

std::string UpgradeLevels() {
  DataController* hub = DataController::Instance();
  const RestaurantData* restaurant = Current();
  std::string out = "stations";
  if (!restaurant) return out;
  for (const MachineData& m : restaurant->machines) out += " " + std::to_string(m.id) + ":" + std::to_string(hub->GetMachineLevel(m.id));
  out += " | ingredients";
  for (const IngredientData& i : restaurant->ingredients)
    out += " " + std::to_string(i.id) + ":" + std::to_string(hub->GetIngredientLevel(i.id));
  return out;
}

}  // namespace

int ScriptedPlayer::ChapterToPlay() const {
  DataController* hub = DataController::Instance();
  int chapter = hub->currentChapter > 0 ? hub->currentChapter : 1;
  if (!campaign) return chapter;
  while (hub->GetRestaurantById(chapter + 1) && hub->IsRestaurantUnlocked(chapter + 1) &&
         hub->GetLevelState(chapter, hub->GetTotalLevelsPerRestaurant(chapter)) > 0)
    ++chapter;
  return chapter;
}

bool ScriptedPlayer::ActOnUpgrades(DetailPanelController* panel) {
  const Wanted want = CheapestAffordable();
  const bool onMap = panel->panelIndexCur == 1;
  if (!want.id) {
    if (onMap) return false;
    engine::Object* back = ButtonFor({"DetailPanelController.OnClickLevelSelect"});
    if (!back || Resting(back)) return false;
    Tap(back, "goes back to the level map");
    return true;
  }
  const bool onTab = want.machine ? (!onMap && panel->panelIndexCur != 2) : panel->panelIndexCur == 2;
  UpgradeTab* tab = want.machine ? static_cast<UpgradeTab*>(panel->ActiveMachineUpgrade())
                                 : static_cast<UpgradeTab*>(panel->ActiveIngredientUpgrade());
  if (!onTab || !tab) {
    engine::Object* open = ButtonFor({want.machine ? "DetailPanelController.OnClickMachineUpgrade"
                                                   : "DetailPanelController.OnClickIngredientUpgrade"});
    if (!open || Resting(open)) return false;
    Tap(open, want.machine ? "opens the station upgrades" : "opens the ingredient upgrades");
    return true;
  }
  if (tab->isUpgrading) return true;
  UpgradeButton* button = want.machine ? static_cast<UpgradeButton*>(ButtonOf<MachineBtnController>(want.id))
                                       : static_cast<UpgradeButton*>(ButtonOf<IngredientBtnController>(want.id));
  if (!button || Resting(button->gameObject())) return false;
  if (tab->Selected() != button) {
    Tap(button->gameObject(), "picks the upgrade of " + std::to_string(want.id));
    return true;
  }
  engine::Object* upgrade = tab->upgradeBtn.get();
  if (!upgrade || !upgrade->activeInHierarchy() || Resting(upgrade)) return false;
  Tap(upgrade, "upgrades " + std::to_string(want.id) + " for " + std::to_string(want.price) + " gold");
  return true;
}

void ScriptedPlayer::KeepStartingRecord(const GameController* level) {
  if (!campaign || recordKept_ == level->gameObject()) return;
  recordKept_ = level->gameObject();
  namespace fs = std::filesystem;
  const fs::path data = engine::Application::persistentDataPath();
  const fs::path kept = data / "campaign" /
                        ("level_" + std::to_string(level->levelData.chapter) + "_" +
                         std::to_string(level->levelData.id) + ".dat");
  std::error_code error;
  // Only the first start is kept: a level started again (a retry after a loss, the second win a key
  // asks for, a restaurant played over) starts from a record with more upgrades than the player had
  // on reaching it.
  if (fs::exists(kept, error)) return;
  fs::create_directories(kept.parent_path(), error);
  if (!error) fs::copy_file(data / "data.dat", kept, fs::copy_options::none, error);
  if (error) engine::Log::Warning("Autoplay: the record of this level was not kept: " + error.message());
}

void ScriptedPlayer::NoteResult(const GameController*, const std::string& line) {
  if (campaign) {
    std::ofstream results(std::filesystem::path(engine::Application::persistentDataPath()) / kResultsFile,
                          std::ios::app);
    results << line << " | delay " << reactionDelay << " | " << UpgradeLevels() << " | at "
            << static_cast<long>(engine::Time::unscaledTime()) << " s\n";
    if (!results) engine::Log::Warning("Autoplay: the result was not written to " + std::string(kResultsFile));
  }
  if (levelsToPlay > 0 && ++levelsEnded_ >= levelsToPlay) engine::Application::Quit();
}
