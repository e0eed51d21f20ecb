// The ice-cream booster's button stands in every play scene, wired to its
// count and its flying ice cream, and the truck's panel is in the menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Scene.h"
#include "engine/SourceAssets.h"
#include "features/AchivementData.h"
#include "features/IceCreamController.h"
#include "level/IceCreamItem.h"
#include "support/Harness.h"

namespace {

nlohmann::json Read(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return nlohmann::json::parse(text.str());
}

// The scenes the restaurants and the event restaurants are played in.
std::set<std::string> PlayScenes() {
  const std::filesystem::path root = TOLVENARI_SOURCE_ASSETS;
  std::set<std::string> scenes;
  for (const char* folder : {"RestaurantsData", "Events/RestaurantsData"})
    for (const auto& entry : std::filesystem::directory_iterator(root / folder))
      if (entry.path().extension() == ".json") scenes.insert(Read(entry.path())["sceneName"].get<std::string>());
  return scenes;
}

std::vector<IceCreamItem*> ButtonsIn(const std::vector<std::shared_ptr<engine::Object>>& roots) {
  std::vector<IceCreamItem*> found;
  std::function<void(engine::Object*)> walk = [&](engine::Object* o) {
    if (auto* item = o->GetComponent<IceCreamItem>()) found.push_back(item);
    for (const auto& child : o->children()) walk(child.get());
  };
  for (const auto& root : roots) walk(root.get());
  return found;
}

TEST(IceCreamContent, EveryPlaySceneHasOneWiredIceCreamButton) {
  engine::testing::Harness h;
  const std::set<std::string> scenes = PlayScenes();
  ASSERT_GE(scenes.size(), 19u);
  for (const std::string& scene : scenes) {
    SCOPED_TRACE(scene);
    std::vector<std::shared_ptr<engine::Object>> roots;
    std::string error;
    ASSERT_TRUE(engine::SceneLoader::LoadFile("Scenes/" + scene, roots, error)) << error;
    const std::vector<IceCreamItem*> buttons = ButtonsIn(roots);
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_TRUE(buttons[0]->itemQuantity);
    EXPECT_TRUE(buttons[0]->iceCreamProp);
    EXPECT_FALSE(buttons[0]->isTut);
  }
}

TEST(IceCreamContent, TheMenuTruckPanelIsWholeAndTheAchievementsAreAllDefined) {
  engine::testing::Harness h;
  std::vector<std::shared_ptr<engine::Object>> roots;
  std::string error;
  ASSERT_TRUE(engine::SceneLoader::LoadFile("Scenes/MainMenu", roots, error)) << error;
  IceCreamController* truck = nullptr;
  std::function<void(engine::Object*)> walk = [&](engine::Object* o) {
    if (auto* t = o->GetComponent<IceCreamController>()) truck = t;
    for (const auto& child : o->children()) walk(child.get());
  };
  for (const auto& root : roots) walk(root.get());
  ASSERT_NE(truck, nullptr);
  EXPECT_EQ(truck->progressBarElement.size(), 7u);
  EXPECT_EQ(truck->progressLevel.size(), 7u);
  EXPECT_EQ(truck->sprEffectLevel.size(), 7u);
  for (const auto* label : {&truck->quatityIceCream, &truck->upgradeCost, &truck->timeUpgrade, &truck->claimTxt,
                            &truck->crr_claimIce, &truck->next_timeUpgrade})
    EXPECT_TRUE(*label);
  EXPECT_TRUE(truck->iceCreamClaimTemplate);
  EXPECT_TRUE(truck->iceCreamUpgradeTemplate);

  // One definition per achievement, in value order, three steps each.
  const nlohmann::json definitions = Read(std::filesystem::path(TOLVENARI_SOURCE_ASSETS) / "achivement.json");
  const nlohmann::json phrases = Read(std::filesystem::path(TOLVENARI_SOURCE_ASSETS) / "Localization/en.json");
  ASSERT_EQ(definitions["Achivement"].size(), static_cast<size_t>(kAchivementCount));
  for (int v = 0; v < kAchivementCount; ++v) {
    const nlohmann::json& d = definitions["Achivement"][v];
    const std::string name = AchivementName(static_cast<AchivementID>(v));
    SCOPED_TRACE(name);
    EXPECT_EQ(d["id"], name);
    ASSERT_EQ(d["Target"].size(), 3u);
    ASSERT_EQ(d["Reward"].size(), 3u);
    EXPECT_LT(d["Target"][0].get<int>(), d["Target"][1].get<int>());
    EXPECT_LT(d["Target"][1].get<int>(), d["Target"][2].get<int>());
    EXPECT_TRUE(phrases.contains("achi_Name_" + name));
    EXPECT_NE(phrases.value("achi_Des_" + name, "").find("{0}"), std::string::npos);
  }
}

}  // namespace
