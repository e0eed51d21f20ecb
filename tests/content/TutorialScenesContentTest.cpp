// The shipped tutorial scenes keep what their chains rely on: the level marked
// as a tutorial (controller and spawner), a scripted customer with an order,
// no goal board, exactly one step runner with every field set (only the
// trays that may be missing left out), and the station each runner teaches
// first in the list of the holder that starts it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/SourceAssets.h"
#include "level/GoalsTarget.h"
#include "level/KitchenFixture.h"
#include "menu/LevelStart.h"
#include "tutorials/FirstPlayTutorials.h"
#include "tutorials/MachineTutorialController.h"
#include "tutorials/StationTutorials.h"
#include "tutorials/TwoCustomerTutorials.h"
#include "ui/UIController.h"

namespace {

// Fields a runner may leave unset in its scene, and the runtime state a scene
// never sets.
bool MayBeUnset(const std::string& runner, const std::string& field) {
  static const std::set<std::pair<std::string, std::string>> optional = {
      {"MachineTutorialController", "ingredientTopping"},  {"MachineTutorialRestaurant6", "ingredientTopping"},
      {"ApplePieTutController", "ingredientTopping"},      {"MachineTutorialController16", "ingredientTopping"},
      {"AsparagusMachineTutorialController", "startTime"},
  };
  return optional.count({runner, field}) > 0;
}

template <class Holder, class Station>
bool FirstOf(const Holder* holder, const Station* station) {
  return holder && station && !holder->machines.empty() && holder->machines.front().get() == station;
}

// The station each runner starts through a holder is that holder's first.
std::vector<std::string> HolderOrder(TutorialChain* runner) {
  std::vector<std::string> wrong;
  auto expect = [&](bool first, const char* what) {
    if (!first) wrong.push_back(what);
  };
  if (auto* r = dynamic_cast<MachineTutorialController*>(runner))
    expect(FirstOf(r->ingredientHolder.get(), r->machine.get()), "machine");
  if (auto* r = dynamic_cast<ApplePieTutController*>(runner))
    expect(FirstOf(r->ingredientHolder.get(), static_cast<Machine*>(r->machine.get())), "machine");
  if (auto* r = dynamic_cast<FoieGrasMachineTutorialController*>(runner))
    expect(FirstOf(r->ingredientHolder.get(), r->machine.get()), "machine");
  if (auto* r = dynamic_cast<KingCrabTutController*>(runner))
    expect(FirstOf(r->ingredientHolder.get(), r->machine.get()), "machine");
  if (auto* r = dynamic_cast<CheeseCakeTutController*>(runner))
    expect(FirstOf(r->ingredientHolder.get(), static_cast<Machine*>(r->machine.get())), "machine");
  if (auto* r = dynamic_cast<AsparagusMachineTutorialController*>(runner))
    expect(FirstOf(r->ingredientHolder.get(), r->machine.get()), "machine");
  if (auto* r = dynamic_cast<FirstPlayTutorial*>(runner))
    expect(FirstOf(r->breadHolder.get(), r->breadMachine.get()), "breadMachine");
  if (auto* r = dynamic_cast<BurgerTutorialController*>(runner))
    expect(FirstOf(r->steakHolder.get(), r->steakMachine.get()), "steakMachine");
  if (auto* r = dynamic_cast<MachineTutorialRestaurant10*>(runner))
    expect(FirstOf(r->GrillporkHolder.get(), r->grillPorkMachine.get()), "grillPorkMachine");
  if (auto* r = dynamic_cast<BaseMachineTutController*>(runner))
    expect(FirstOf(r->ingredientHolderChicken.get(), r->machineChicken.get()), "machineChicken");
  if (auto* r = dynamic_cast<HauChickenTutController*>(runner))
    expect(FirstOf(r->ingredientHolderHau.get(), r->machineHau.get()), "machineHau");
  if (auto* r = dynamic_cast<YakitoriTutorialController*>(runner)) {
    const IngredientHolder* holder = r->ingredientHolder.get();
    expect(
        holder && !holder->machines.empty() && holder->machines.front() && holder->machines.front()->id == r->machineId,
        "machineId");
  }
  return wrong;
}

nlohmann::json SceneJson(const std::string& scene) {
  std::ifstream in(std::string(TOLVENARI_SOURCE_ASSETS) + "/Scenes/" + scene + ".json");
  return nlohmann::json::parse(in);
}

// The runner's component as the scene file writes it.
const nlohmann::json* RunnerEntry(const nlohmann::json& scene, const std::string& type) {
  for (const auto& o : scene["objects"]) {
    if (!o.contains("components")) continue;
    for (const auto& c : o["components"])
      if (c.value("type", "") == type) return &c;
  }
  return nullptr;
}

class TutorialScenesContent : public kitchentest::KitchenTest {
 protected:
  TutorialScenesContent() { engine::Object::Create("UIController")->AddComponent<UIController>(); }
};

TEST_F(TutorialScenesContent, EveryShippedTutorialSceneHoldsWhatItsChainNeeds) {
  // The scenes the level map's Play chooses, and the one a new player's first start loads.
  std::vector<std::tuple<int, int, std::string>> scenes = {{1, 1, "Restaurant1_1"}};
  for (int chapter = 1; chapter <= 17; ++chapter)
    for (int level = 1; level <= 60; ++level)
      if (const std::optional<std::string> scene = levelstart::TutorialScene(chapter, level))
        scenes.emplace_back(chapter, level, *scene);
  int checked = 0;
  for (const auto& [chapter, level, name] : scenes) {
    if (!engine::SceneManager::SceneExists(name)) continue;
    SCOPED_TRACE(name);
    ++checked;
    DataController& hub = *DataController::Instance();
    hub.LoadLocalData();
    hub.currentChapter = chapter;
    LevelDataController::Instance()->LoadLevel(chapter, level);
    engine::Time::SetTimeScale(1);
    ASSERT_TRUE(h.LoadScene(name));
    h.Step();

    ASSERT_NE(Level(), nullptr);
    EXPECT_TRUE(Level()->isTut);
    ASSERT_NE(Customers(), nullptr);
    EXPECT_TRUE(Customers()->isTut);
    bool scripted = false;
    for (CustomerController* c : engine::Object::FindObjectsOfType<CustomerController>())
      if (c->isTut && !c->foodOrders.empty()) scripted = true;
    EXPECT_TRUE(scripted) << "a scripted customer with an order, on screen from the start";
    for (GoalsTarget* board : engine::Object::FindObjectsOfType<GoalsTarget>())
      EXPECT_FALSE(board->isActiveAndEnabled()) << "no goal board: " << board->gameObject()->Path();

    const std::vector<TutorialChain*> runners = engine::Object::FindObjectsOfType<TutorialChain>();
    ASSERT_EQ(runners.size(), 1u) << "one step runner";
    TutorialChain* runner = runners.front();
    const std::string type = runner->typeName();
    EXPECT_NE(type, "BaseMachineTutController") << "the base runner never ends its chain by itself";
    const nlohmann::json file = SceneJson(name);
    const nlohmann::json* entry = RunnerEntry(file, type);
    ASSERT_NE(entry, nullptr);
    for (const engine::FieldInfo& field : runner->fields())
      if (!MayBeUnset(type, field.name)) EXPECT_TRUE(entry->contains(field.name)) << type << "." << field.name;
    if (type == "MachineTutorialController16")
      EXPECT_FALSE(entry->contains("ingredientTopping")) << "this chain has no topping step";
    EXPECT_EQ(HolderOrder(runner), std::vector<std::string>{}) << "not the first station of its holder";
  }
  EXPECT_GE(checked, 34);
}

}  // namespace
