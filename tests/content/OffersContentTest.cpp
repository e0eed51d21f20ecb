// The shipped offers: the main menu holds the starter pack, the sale button
// and the flash sale; every panel sells a product of the catalogue with the
// catalogue's contents, and each flash-sale set offers its own boosters.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/Scene.h"
#include "shop/FlashSaleController.h"
#include "shop/PacksLogicController.h"
#include "shop/Packs.h"
#include "shop/StarterPackController.h"
#include "support/Harness.h"

namespace {

using Roots = std::vector<std::shared_ptr<engine::Object>>;

template <class T>
T* InScene(const Roots& roots) {
  for (const auto& root : roots)
    if (T* found = root->GetComponentInChildren<T>(true)) return found;
  return nullptr;
}

Packs Catalogue() {
  const std::optional<std::string> text = engine::Assets::ReadText("iap_packs");
  EXPECT_TRUE(text);
  return Packs::Parse(text.value_or(""), "iap_packs");
}

// The panel's contents are the catalogue entry's.
template <class Panel>
void SellsItsCatalogueEntry(const Packs& catalogue, const Panel& panel, const std::string& where) {
  const Pack* pack = catalogue.GetPackById(panel.packId);
  ASSERT_NE(pack, nullptr) << where << ": " << panel.packId;
  EXPECT_EQ(panel.rubyAmount, pack->rubyAmount) << where;
  EXPECT_EQ(panel.unlimitedEnergyTime, pack->unlimitedEnergyTime) << where;
  EXPECT_EQ(panel.itemIds, pack->itemIds) << where;
  EXPECT_EQ(panel.itemAmounts, pack->itemAmounts) << where;
  EXPECT_GT(pack->lifeTime, 0) << where;
  EXPECT_TRUE(panel.itemProp) << where;
}

TEST(OffersContent, TheStarterPackHasItsThreePanelsAndAWindowLongerThanTheFirstStage) {
  engine::testing::Harness h;
  Roots roots;
  std::string error;
  ASSERT_TRUE(engine::SceneLoader::LoadFile("Scenes/MainMenu", roots, error)) << error;
  auto* starter = InScene<StarterPackController>(roots);
  ASSERT_NE(starter, nullptr);
  EXPECT_TRUE(starter->cameraCanvas && starter->starterPackBtn && starter->starterPackCountdown && starter->saleTag &&
              starter->itemProp);
  ASSERT_EQ(starter->starterPackPanels.size(), 3u);
  const std::vector<std::string> ids = {StarterPackController::PACK_80, StarterPackController::PACK_90,
                                        StarterPackController::PACK_APPRECIATION};
  for (size_t k = 0; k < 3; ++k) {
    ASSERT_TRUE(starter->starterPackPanels[k]) << k;
    auto* panel = starter->starterPackPanels[k]->GetComponent<StarterPackPanelController>();
    ASSERT_NE(panel, nullptr) << k;
    EXPECT_EQ(panel->packId, ids[k]);
    EXPECT_TRUE(panel->countDownText) << k;
  }
  const Packs catalogue = Catalogue();
  for (const std::string& id : ids) EXPECT_GT(catalogue.GetPackLifeTime(id), 0) << id;
  // The appreciation stage can only show while L80 + L90 < d < LW + L90.
  EXPECT_GT(catalogue.GetPackLifeTime(StarterPackController::PACK_WINDOW),
            catalogue.GetPackLifeTime(StarterPackController::PACK_80));
}

TEST(OffersContent, EveryTimedStageAndFlashSalePanelSellsItsCatalogueEntry) {
  engine::testing::Harness h;
  Roots roots;
  std::string error;
  ASSERT_TRUE(engine::SceneLoader::LoadFile("Scenes/MainMenu", roots, error)) << error;
  const Packs catalogue = Catalogue();

  auto* sale = InScene<PacksLogicController>(roots);
  ASSERT_NE(sale, nullptr);
  EXPECT_TRUE(sale->cameraCanvas && sale->saleBtn && sale->shopBtn && sale->countDownText);
  ASSERT_EQ(sale->packIcons.size(), 2u);
  std::set<std::string> stages;
  const std::vector<std::pair<const std::vector<engine::Ref<engine::Object>>*, const std::vector<std::string>*>> kinds =
      {{&sale->originPacks, &sale->originPacksId},
       {&sale->salePacksLevel1, &sale->saleLevel1PacksId},
       {&sale->salePacksLevel2, &sale->saleLevel2PacksId}};
  for (const auto& [templates, ids] : kinds) {
    ASSERT_EQ(templates->size(), 8u);
    ASSERT_EQ(ids->size(), 8u);
    for (size_t slot = 0; slot < 8; ++slot) {
      const std::string where = (*ids)[slot];
      ASSERT_TRUE((*templates)[slot]) << where;
      auto* panel = (*templates)[slot]->GetComponent<PackPanelController>();
      ASSERT_NE(panel, nullptr) << where;
      EXPECT_EQ(panel->packId, (*ids)[slot]);
      EXPECT_TRUE(panel->countDownText) << where;
      SellsItsCatalogueEntry(catalogue, *panel, where);
      stages.insert(panel->packId);
    }
  }
  EXPECT_EQ(stages.size(), 24u);

  auto* flash = InScene<FlashSaleController>(roots);
  ASSERT_NE(flash, nullptr);
  // Each set's boosters, as the sale picks the set.
  const std::vector<std::pair<const std::vector<engine::Ref<engine::Object>>*, std::set<int>>> sets = {
      {&flash->FS_01, {100000, 100100, 101000, 102000}},
      {&flash->FS_02, {100200, 110000}},
      {&flash->FS_03, {100300, 120000}},
      {&flash->FS_04, {130000}}};
  std::set<std::string> sold;
  for (const auto& [set, boosters] : sets) {
    ASSERT_EQ(set->size(), 3u);
    float lastPrice = 0;
    for (size_t tier = 0; tier < 3; ++tier) {
      ASSERT_TRUE((*set)[tier]) << tier;
      auto* panel = (*set)[tier]->GetComponent<FlashSalePanelController>();
      ASSERT_NE(panel, nullptr);
      SellsItsCatalogueEntry(catalogue, *panel, panel->packId);
      EXPECT_FLOAT_EQ(panel->packValue, catalogue.GetPackPrice(panel->packId)) << panel->packId;
      EXPECT_GT(panel->packValue, lastPrice) << "a higher spend tier sells the dearer pack: " << panel->packId;
      lastPrice = panel->packValue;
      for (int id : panel->itemIds) EXPECT_TRUE(boosters.count(id)) << panel->packId << " sells " << id;
      sold.insert(panel->packId);
    }
  }
  EXPECT_EQ(sold.size(), 12u);
}

}  // namespace
