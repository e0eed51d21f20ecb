// Boosters on the way into a level: armed on the level map's buttons, taken
// out of the stock by Play and left armed for the level's stations.
#include <gtest/gtest.h>

#include "LevelMapFixture.h"
#include "engine/Prefs.h"
#include "menu/ItemBtnController.h"
#include "menu/LevelSelectHelper.h"
#include "data/IMessageHandle.h"
#include "data/MessageManager.h"

namespace menutest {
namespace {

class UsedItems : public IMessageHandle {
 public:
  void Handle(const Message& m) override { ids.push_back(m.IntAt(0)); }
  std::vector<int> ids;
};

TEST_F(LevelMapTest, ArmedBoostersLeaveTheStockAtPlayAndStayArmedForTheLevel) {
  world.WriteAsset("item_config", R"({"items":[
    {"id":100000,"itemName":"Anti Overcook","unlock":"1_1","cost":20},
    {"id":110000,"itemName":"Double Coin","unlock":"1_1","cost":30}]})");
  hub().LoadLocalData();
  hub().currentChapter = 0;
  UsedItems used;
  MessageManager::Instance()->AddSubcriber(BraskoMessageType::OnUseItem, &used);
  WinAll(1, 1, 1);
  hub().SetEnergy(3);
  hub().AddItem(100000, 2);
  hub().AddItem(110000, 1);
  OpenRestaurant(1);
  engine::Object* suggestion = engine::Object::Create("Suggestion", menu->cameraCanvas.get());
  suggestion->SetActive(false);
  menu->levelSelectHelper->itemHelperTemplate = suggestion->AddComponent<ItemHelperController>();
  menu->levelSelectHelper->cameraCanvas = menu->cameraCanvas;
  world.h().Advance(1);
  const std::string boosters = std::string(kMap) + "/Boosters/Booster";
  auto* coin = engine::Object::FindByPath(boosters + "110000")->GetComponent<ItemBtnController>();
  EXPECT_EQ(coin->itemCount->text, "1");
  EXPECT_TRUE(coin->recommendTag->activeSelf());
  ASSERT_TRUE(engine::testing::TapObject(boosters + "100000"));
  ASSERT_TRUE(engine::testing::TapObject(boosters + "110000"));
  EXPECT_EQ(levels().items, (std::vector<int>{100000, 110000}));
  EXPECT_TRUE(coin->tick->activeSelf());
  EXPECT_FALSE(coin->itemCount->gameObject()->parent()->activeSelf());
  // The first Play after half an hour only renews the suggestion's stamp and
  // shows it: the recommended booster is armed, but the suggestion still asks.
  ASSERT_TRUE(TapPlay());
  world.h().Advance(0.7);
  EXPECT_EQ(hub().Energy(), 3);
  EXPECT_GT(engine::Prefs::GetFloat(LevelSelectHelper::HELPER_TIMESTAMP, 0), 0);
  EXPECT_EQ(engine::Object::FindObjectsOfType<ItemHelperController>().size(), 1u) << "the booster suggestion";
  ASSERT_TRUE(TapPlay());
  world.h().Advance(0.7);
  EXPECT_EQ(hub().Energy(), 2);
  EXPECT_EQ(hub().GetItemQuantity(100000), 1);
  EXPECT_EQ(hub().GetItemQuantity(110000), 0);
  EXPECT_EQ(used.ids, (std::vector<int>{100000, 110000}));
  EXPECT_TRUE(engine::Log::Contains("Level map: Play 1_2 in \"Restaurant1\""));
  world.h().Advance(1);
  EXPECT_TRUE(levels().CheckItemActive(100000));
  EXPECT_TRUE(levels().CheckItemActive(110000));
  MessageManager::Instance()->RemoveSubcriber(BraskoMessageType::OnUseItem, &used);
}

}  // namespace
}  // namespace menutest
