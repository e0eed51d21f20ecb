// The shipped world map: the globe's zones and their buttons in order, the
// panels the menu opens for them, the restaurants' pictures and names, and
// the "Zones" scene's islands on the same key table.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/Json.h"
#include "engine/Scene.h"
#include "menu/AirPlaneAnimationController.h"
#include "menu/IslandPanelController.h"
#include "menu/MainMenuController.h"
#include "menu/RestaurantUnlockPanel.h"
#include "menu/ZoneKeys.h"
#include "support/Harness.h"
#include "ui/UIController.h"

namespace {

using Roots = std::vector<std::shared_ptr<engine::Object>>;

// Loads a scene and hands its roots to the caller, who should keep the result while using raw
// pointers taken from it. ASSERT can't be used in a function that returns a value, so a failed
// load is recorded here and met again when the test looks for its objects.
Roots Load(const std::string& scene) {
  Roots roots;
  std::string error;
  EXPECT_TRUE(engine::SceneLoader::LoadFile("Scenes/" + scene, roots, error)) << error;
  return roots;
}

TEST(WorldMapContent, TheGlobeHoldsFourZonesOfTheSeventeenRestaurantsInOrder) {
  engine::testing::Harness h;
  const Roots roots = Load("MainMenu");
  engine::Object* menuObject = engine::Object::FindInRoots(roots, "MainMenu", false);
  ASSERT_NE(menuObject, nullptr);
  auto* menu = menuObject->GetComponent<MainMenuController>();
  ASSERT_EQ(menu->restaurantCollections.size(), 4u);
  // Groups of 4, 4, 5 and 4 make the 17 restaurants; the comparison below also fixes the order
  // inside a zone.
  const std::vector<std::vector<int>> zones = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12, 13}, {14, 15, 16, 17}};
  for (int z = 0; z < 4; ++z) {
    SCOPED_TRACE(z);
    RestaurantCollection* collection = menu->restaurantCollections[z].get();
    ASSERT_NE(collection, nullptr);
    // Zone ids count from 0 and equal the position in the list.
    EXPECT_EQ(collection->zoneID, z);
    EXPECT_TRUE(collection->switchZone);
    EXPECT_TRUE(collection->keyBanner);
    std::vector<int> numbers;
    for (const auto& button : collection->restaurantButtons) numbers.push_back(button->resIndex);
    EXPECT_EQ(numbers, zones[z]);
  }
  // The globe is the object two levels above the first zone's collection.
  EXPECT_EQ(menu->earth.get(), menu->restaurantCollections[0]->gameObject()->parent()->parent());
  for (const auto* t :
       {&menu->unlockZonePanelTemplate, &menu->nextZonePanelTemplate, &menu->zoneBuildingTemplate,
        &menu->zoneTutorialTemplate, &menu->restaurantUnlockTemplate, &menu->restaurantCommingSoonTemplate})
    EXPECT_TRUE(*t);
  // The tutorial overlay's button sits under its first child.
  ASSERT_GT(menu->zoneTutorialTemplate->childCount(), 0u);
  EXPECT_NE(menu->zoneTutorialTemplate->GetChild(0)->GetComponentInChildren<engine::Button>(true), nullptr);
}

TEST(WorldMapContent, LockedRestaurantsHavePicturesAndEnglishNames) {
  engine::testing::Harness h;
  auto* panel = engine::Templates::Get("RestaurantUnlockPanel")->GetComponent<RestaurantUnlockPanel>();
  ASSERT_EQ(panel->resSprites.size(), 16u);
  const engine::Json english = engine::Json::parse(*engine::Assets::ReadText("Localization/en"));
  for (int n = 2; n <= 17; ++n) {
    // Restaurant 1 has no entry, so index and number differ by 2: index 0 is Restaurant2 and index
    // 15 is Restaurant17.
    EXPECT_EQ(panel->resSprites[n - 2], "Restaurant" + std::to_string(n));
    EXPECT_TRUE(english.contains("res_name_" + std::to_string(n))) << n;
  }
  EXPECT_FALSE(english.contains("res_unlock_message")) << "its built-in text serves";
}

TEST(WorldMapContent, TheZonesSceneHasFourIslandsOnTheSwitchZoneKeysAndNoBackKeyAction) {
  engine::testing::Harness h;
  const Roots roots = Load("Zones");
  IslandPanelController* carousel = nullptr;
  bool backKeyAction = false;
  bool plane = false;
  for (const auto& root : roots) {
    // The parts may sit under different roots. The first carousel found is kept, while the two
    // flags stay true once some root has set them.
    if (!carousel) carousel = root->GetComponentInChildren<IslandPanelController>(true);
    backKeyAction = backKeyAction || root->GetComponentInChildren<BackKeyAction>(true);
    plane = plane || root->GetComponentInChildren<AirPlaneAnimationController>(true);
  }
  ASSERT_NE(carousel, nullptr);
  EXPECT_FALSE(backKeyAction) << "the carousel reads the back key itself";
  EXPECT_TRUE(plane);
  ASSERT_EQ(carousel->pool.size(), 4u);
  // An island's threshold must equal the table's value at its index, so a change in the table
  // needs the scene data changed too.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(carousel->pool[i]->unlockKeyThreshold, zonekeys::Needed(i)) << i;
}

}  // namespace
