// Every shipped scene and template builds: the engine knows each component
// type and value name it uses, and every path and template it names exists.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SourceAssets.h"
#include "engine/ui/Button.h"
#include "menu/CallRecord.h"
#include "menu/FreeRubyVideoRewards.h"
#include "menu/ItemBtnController.h"
#include "menu/TooltipController.h"
#include "menu/UpgradeTabs.h"
#include "shop/ShopController.h"
#include "shop/ShopRows.h"
#include "support/Harness.h"

namespace {

// Walks both asset folders and tries to build what it finds. The checks are EXPECTs, so a broken
// file is reported with its folder and name and the rest are still tried.
TEST(ShippedScenes, EverySceneAndTemplateBuilds) {
  engine::testing::Harness h;
  const std::filesystem::path root = TOLVENARI_SOURCE_ASSETS;
  int checked = 0;
  for (const char* folder : {"Templates", "Scenes"})
    for (const auto& entry : std::filesystem::directory_iterator(root / folder)) {
      // Other file kinds in the folders are skipped. The stem drops folder and extension, so
      // Templates/Foo.json is asked for as Foo.
      if (entry.path().extension() != ".json") continue;
      const std::string name = entry.path().stem().string();
      SCOPED_TRACE(std::string(folder) + "/" + name);
      // The comparison needs std::string: two const char pointers compared with == would compare
      // addresses.
      if (std::string(folder) == "Templates") {
        EXPECT_NE(engine::Templates::Get(name), nullptr);
      } else {
        std::vector<std::shared_ptr<engine::Object>> objects;
        std::string error;
        // Scenes are named by their path below the asset root, without extension; error carries
        // the loader's reason into the failure message.
        EXPECT_TRUE(engine::SceneLoader::LoadFile("Scenes/" + name, objects, error)) << error;
      }
      ++checked;
    }
  // Guards against a pass with nothing checked, as when both folders hold no json.
  EXPECT_GT(checked, 0);
}

// Reads the ids of one list, such as machines or ingredients, from a restaurant's definition file,
// sorted so that they compare with ids gathered in another order. Repeated ids stay, so a
// duplicate on one side makes the comparison fail.
std::vector<int> DefinitionIds(int restaurant, const char* list) {
  std::ifstream in(std::string(TOLVENARI_SOURCE_ASSETS) + "/RestaurantsData/res_config_" + std::to_string(restaurant) +
                   ".json");
  std::stringstream text;
  text << in.rdbuf();
  std::vector<int> ids;
  // A file that can't be opened leaves the text empty, and parse throws on that, which fails the
  // calling test.
  const nlohmann::json definition = nlohmann::json::parse(text.str());
  // The json is const, so the lookup can't add a missing list: the name passed must be a key of
  // the file.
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
    // Stops here on a missing tab, since the lines below dereference both.
    ASSERT_TRUE(machines && ingredients);
    std::vector<int> ids;
    for (const auto& b : machines->GetComponent<MachineUpgradeController>()->machinesBtn) ids.push_back(b->machineId);
    if (n == 1) {
      // Looks at the order before the sort below, which would put 100 ahead of 110. The other
      // restaurants' order is not checked.
      EXPECT_EQ(std::vector<int>(ids.begin(), ids.begin() + 2), (std::vector<int>{110, 100}));
    }
    std::sort(ids.begin(), ids.end());
    // Equality of the sorted lists catches a missing, an extra and a doubled button alike.
    EXPECT_EQ(ids, DefinitionIds(n, "machines"));
    // The vector is used again for the second tab; machine ids left in it would spoil the
    // comparison.
    ids.clear();
    for (const auto& b : ingredients->GetComponent<IngredientUpgradeController>()->ingredientBtns) {
      ids.push_back(b->ingredientId);
      EXPECT_TRUE(b->mysteryBox);
    }
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, DefinitionIds(n, "ingredients"));
  }
}

// In the menu scene every booster of the level map opens the shop on its
// booster tab when it has no stock, and each goal icon has its tip.
TEST(ShippedScenes, MenuBoostersBuyInTheShopAndGoalIconsHaveTips) {
  engine::testing::Harness h;
  std::vector<std::shared_ptr<engine::Object>> roots;
  std::string error;
  ASSERT_TRUE(engine::SceneLoader::LoadFile("Scenes/MainMenu", roots, error)) << error;
  engine::Object* shopObject = engine::Object::FindInRoots(roots, "Shop", false);
  ASSERT_NE(shopObject, nullptr);
  auto* shop = shopObject->GetComponent<ShopController>();
  ASSERT_NE(shop, nullptr);
  engine::Object* map =
      engine::Object::FindInRoots(roots, "CanvasCamera", false)->Find("DetailPanel/Panel/Body/LevelSelector/Tab");
  ASSERT_NE(map, nullptr);
  std::vector<int> ids;
  for (ItemBtnController* b : map->GetComponentsInChildren<ItemBtnController>(true)) {
    SCOPED_TRACE(b->itemId);
    ids.push_back(b->itemId);
    // The buttons act on the same shop, so its state is put back before each click. Otherwise the
    // first click would leave it open on panel 2 and the later buttons would pass without doing
    // anything.
    shop->tempPanelIndex = 0;
    shop->isOpened = false;
    b->onClickBuy.Invoke();
    EXPECT_TRUE(shop->isOpened);
    EXPECT_EQ(shop->tempPanelIndex, 2);
  }
  // Fixes the number of buttons and their order as well, and fails if the loop found none.
  EXPECT_EQ(ids, (std::vector<int>{100000, 110000, 120000, 130000}));
  for (const char* icon : {"Objective", "Limit", "Condition"}) {
    SCOPED_TRACE(icon);
    engine::Object* o = map->Find(std::string("Detail/") + icon);
    ASSERT_NE(o, nullptr);
    auto* tip = o->GetComponent<TooltipController>();
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->tipPanel && tip->icon && tip->amountText && tip->descriptionText);
    // The tip must start hidden: the scene has only been loaded and no icon was touched.
    EXPECT_FALSE(tip->tipPanel->activeSelf());
  }
}

// Every product a shop row or ruby button sells is in the shipped catalogue
// with the contents the row grants, so that a purchase granted at start-up
// from the catalogue gives what the row would have.
TEST(ShippedScenes, EveryProductSoldIsInTheCatalogueWithTheRowsContents) {
  engine::testing::Harness h;
  std::ifstream in(std::string(TOLVENARI_SOURCE_ASSETS) + "/iap_packs.json");
  std::stringstream text;
  text << in.rdbuf();
  std::map<std::string, nlohmann::json> catalogue;
  const nlohmann::json shipped = nlohmann::json::parse(text.str());
  // Indexes the packs by id. emplace keeps the first pack of an id, so a later one with the same
  // id is ignored.
  for (const auto& pack : shipped["packs"]) catalogue.emplace(pack["id"].get<std::string>(), pack);
  // Compares one sold product with its pack. The minutes are matched with unlimitedEnergyTime, and
  // the two item lists must agree in order as well as in content.
  auto check = [&](const std::string& product, int rubies, int minutes, std::vector<int> ids, std::vector<int> counts) {
    SCOPED_TRACE(product);
    // ASSERT in a lambda leaves only the lambda, so the remaining rows are still compared. It must
    // come before the lookup, because operator[] on a map would insert a null entry for an unknown
    // product.
    ASSERT_EQ(catalogue.count(product), 1u);
    const nlohmann::json& pack = catalogue[product];
    // The price is only required to be positive; it is not compared with the row.
    EXPECT_GT(pack["price"].get<float>(), 0);
    EXPECT_EQ(pack["rubyAmount"].get<int>(), rubies);
    EXPECT_EQ(pack["unlimitedEnergyTime"].get<int>(), minutes);
    EXPECT_EQ(pack["itemIds"].get<std::vector<int>>(), ids);
    EXPECT_EQ(pack["itemAmounts"].get<std::vector<int>>(), counts);
  };
  int rows = 0;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(TOLVENARI_SOURCE_ASSETS) / "Templates")) {
    engine::Object* t = engine::Templates::Get(entry.path().stem().string());
    // Entries that give no template are passed over; the first test already reports a json file
    // that does not load as one.
    if (!t) continue;
    SCOPED_TRACE(entry.path().stem().string());
    for (auto* r : t->GetComponentsInChildren<ShopPackController>(true)) {
      check(r->productId, r->rubyAmount, r->limitedEnergy, r->itemIds, r->itemCounts);
      ++rows;
    }
    for (auto* r : t->GetComponentsInChildren<ShopRubyBtnController>(true)) {
      // Ruby buttons grant no items, so a pack whose item lists are not empty would fail.
      check(r->productId, r->rubyAmount, r->limitedEnergy, {}, {});
      ++rows;
    }
    for (auto* r : t->GetComponentsInChildren<BuyRubyBtnController>(true)) {
      check(r->productId, r->rubyAmount, 0, {}, {});
      ++rows;
    }
    for (auto* r : t->GetComponentsInChildren<ShopRemoveAds>(true)) {
      // The pack must hold no rubies, no energy time and no items.
      check(r->productId, 0, 0, {}, {});
      ++rows;
    }
  }
  // Without rows the loop would compare nothing and pass.
  EXPECT_GT(rows, 0);
}

// Each play scene's pause panel opens the level's shop on its bundles; the
// menu holds its shop and the free-ruby button with its panel.
TEST(ShippedScenes, EveryPlaySceneHasItsShopAndTheMenuItsFreeRubyButton) {
  engine::testing::Harness h;
  int scenes = 0, tutorials = 0;  // the play scenes and "Restaurant1_1"; the tutorial scenes Play chooses
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(TOLVENARI_SOURCE_ASSETS) / "Scenes")) {
    const std::string name = entry.path().stem().string();
    if (name.rfind("Restaurant", 0) != 0) continue;
    SCOPED_TRACE(name);
    std::vector<std::shared_ptr<engine::Object>> roots;
    std::string error;
    ASSERT_TRUE(engine::SceneLoader::LoadFile("Scenes/" + name, roots, error)) << error;
    engine::Object* canvas = engine::Object::FindInRoots(roots, "Canvas", false);
    ASSERT_NE(canvas, nullptr);
    auto* shop =
        canvas->Find("ShopInGame") ? canvas->Find("ShopInGame")->GetComponent<ShopInGameController>() : nullptr;
    ASSERT_NE(shop, nullptr);
    engine::Object* button = canvas->Find("PausePanel/Pause/Window/ShopButton");
    ASSERT_NE(button, nullptr);
    button->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_TRUE(shop->isOpened);
    EXPECT_EQ(shop->tempPanelIndex, 1);
    ++(name.find('_') != std::string::npos && name != "Restaurant1_1" ? tutorials : scenes);
  }
  EXPECT_EQ(scenes, 20);
  EXPECT_GE(tutorials, 33);
  std::vector<std::shared_ptr<engine::Object>> roots;
  std::string error;
  ASSERT_TRUE(engine::SceneLoader::LoadFile("Scenes/MainMenu", roots, error)) << error;
  engine::Object* button = engine::Object::FindInRoots(roots, "CanvasCamera/FreeRubyButton", false);
  ASSERT_NE(button, nullptr);
  auto* freeRuby = button->GetComponent<FreeRubyVideoRewards>();
  ASSERT_NE(freeRuby, nullptr);
  EXPECT_TRUE(freeRuby->adsRewardPanel && freeRuby->notification);
  EXPECT_EQ(button->GetComponent<engine::Button>()->onClick.bindings.at(0).method,
            "FreeRubyVideoRewards.OnClickShowAdsPanel");
}

}  // namespace
