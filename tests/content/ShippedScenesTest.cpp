// Every shipped scene and template builds: the engine knows each component
// type and value name it uses, and every path and template it names exists.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SourceAssets.h"
#include "support/Harness.h"

namespace {

TEST(ShippedScenes, EverySceneAndTemplateBuilds) {
  engine::testing::Harness h;
  const std::filesystem::path root = TOLVENARI_SOURCE_ASSETS;
  int checked = 0;
  for (const char* folder : {"Templates", "Scenes"})
    for (const auto& entry : std::filesystem::directory_iterator(root / folder)) {
      if (entry.path().extension() != ".json") continue;
      const std::string name = entry.path().stem().string();
      SCOPED_TRACE(std::string(folder) + "/" + name);
      if (std::string(folder) == "Templates") {
        EXPECT_NE(engine::Templates::Get(name), nullptr);
      } else {
        std::vector<std::shared_ptr<engine::Object>> objects;
        std::string error;
        EXPECT_TRUE(engine::SceneLoader::LoadFile("Scenes/" + name, objects, error)) << error;
      }
      ++checked;
    }
  EXPECT_GT(checked, 0);
}

}  // namespace

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "menu/UpgradeTabs.h"

namespace {

std::vector<int> DefinitionIds(int restaurant, const char* list) {
  std::ifstream in(std::string(TOLVENARI_SOURCE_ASSETS) + "/RestaurantsData/res_config_" + std::to_string(restaurant) +
                   ".json");
  std::stringstream text;
  text << in.rdbuf();
  std::vector<int> ids;
  const nlohmann::json definition = nlohmann::json::parse(text.str());
  for (const auto& entry : definition[list]) ids.push_back(entry["id"].get<int>());
  std::sort(ids.begin(), ids.end());
  return ids;
}

// Each restaurant's two upgrade tabs hold a button for every station and
// ingredient of its definition, and no other; restaurant 1's pointers take
// the toaster, then the plates.
TEST(ShippedScenes, UpgradeTabsListEveryStationAndIngredientOfTheirRestaurant) {
  engine::testing::Harness h;
  for (int n = 1; n <= 17; ++n) {
    SCOPED_TRACE(n);
    engine::Object* machines = engine::Templates::Get("MachineUpgradeTab" + std::to_string(n));
    engine::Object* ingredients = engine::Templates::Get("IngredientUpgradeTab" + std::to_string(n));
    ASSERT_TRUE(machines && ingredients);
    std::vector<int> ids;
    for (const auto& b : machines->GetComponent<MachineUpgradeController>()->machinesBtn) ids.push_back(b->machineId);
    if (n == 1) {
      EXPECT_EQ(std::vector<int>(ids.begin(), ids.begin() + 2), (std::vector<int>{110, 100}));
    }
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, DefinitionIds(n, "machines"));
    ids.clear();
    for (const auto& b : ingredients->GetComponent<IngredientUpgradeController>()->ingredientBtns) {
      ids.push_back(b->ingredientId);
      EXPECT_TRUE(b->mysteryBox);
    }
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, DefinitionIds(n, "ingredients"));
  }
}

}  // namespace
