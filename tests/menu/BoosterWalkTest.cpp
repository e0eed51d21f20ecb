// Boosters on the way into a level: armed on the level map's buttons, taken
// out of the stock by Play and left armed for the level's stations; the
// one-time pointers that show a new player the booster buttons.
#include <gtest/gtest.h>

#include "LevelMapFixture.h"
#include "engine/Prefs.h"
#include "menu/ItemBtnController.h"
#include "menu/LevelSelectHelper.h"
#include "platform/Analytics.h"
#include "platform/Services.h"
#include "shop/ShopController.h"
#include "tutorials/UpgradePointers.h"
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

// A booster's first pointer on the map: its buy pointer, in stock or not
// (the tap opens buying and waits for the shop to close); with the buy
// pointer behind and some in stock, its equip pointer (the tap arms it). The mask
// takes every other tap, its highlight sits on the booster, and once the
// pointer has had its tap the map answers as before. Shown once.
TEST_F(LevelMapTest, ABoostersPointerMasksTheMapButTheBoosterAndItsTapIsTheBoostersOwn) {
  struct Case {
    const char* what;
    int stock;
    bool buySeen;
    const char* step;  // the analytics parameter
  };
  const Case cases[] = {
      {"buy", 0, false, "buy"}, {"buy, already in stock", 2, false, "buy"}, {"equip", 2, true, "equip"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    constexpr int kItem = 100000;
    analytics = std::make_shared<platform::RecordingAnalytics>();
    platform::Services::SetAnalytics(analytics);
    world.WriteAsset("item_config", R"({"items":[
      {"id":100000,"itemName":"Anti Overcook","unlock":"1_1","cost":20},
      {"id":110000,"itemName":"Double Coin","unlock":"1_30","cost":30}]})");
    hub().LoadLocalData();
    hub().currentChapter = 0;
    boosterPointersSeen = false;
    hub().GetTutorialData().clear();
    if (c.buySeen) hub().GetTutorialData().push_back(kItem + 1);
    hub().AddItem(kItem, c.stock);
    WinAll(1, 3, 1);
    stack->SetCanBack(true);
    OpenRestaurant(1);
    const auto pointers = engine::Object::FindObjectsOfType<ItemSelectTutorialPanel>();
    ASSERT_EQ(pointers.size(), 1u) << "only the unlocked booster's";
    ItemSelectTutorialPanel* pointer = pointers[0];
    engine::Object* booster = engine::Object::FindByPath(std::string(kMap) + "/Boosters/Booster100000");
    auto* button = booster->GetComponent<ItemBtnController>();
    EXPECT_EQ(pointer->gameObject()->parent(), menu->cameraCanvas.get());
    EXPECT_FALSE(stack->CanBack());
    EXPECT_EQ(menu->tabIndex, 5);
    std::vector<std::vector<platform::AnalyticsParam>> reports;
    for (const auto& e : analytics->events())
      if (e.name == "tut_boost_level_select") reports.push_back(e.params);
    EXPECT_EQ(reports, (std::vector<std::vector<platform::AnalyticsParam>>{{{c.step, int64_t{kItem}}}}));
    const std::vector<int>& done = hub().GetTutorialData();
    EXPECT_EQ(std::count(done.begin(), done.end(), c.buySeen ? kItem : kItem + 1), 1) << "recorded as it shows";
    // The highlight and the hand, on the booster once shown; the map masked meanwhile.
    engine::Object* highlight = pointer->children[0].get();
    engine::Object* hand = pointer->children[1].get();
    EXPECT_EQ(highlight->position().x, booster->position().x);
    EXPECT_EQ(highlight->position().y, booster->position().y);
    EXPECT_GT(hand->position().x, booster->position().x);
    EXPECT_LT(hand->position().y, booster->position().y);
    world.h().Advance(0.55);
    EXPECT_TRUE(highlight->activeInHierarchy());
    const int selected = map()->currentLevelBtn->index;
    engine::testing::TapObject(Button(1, selected == 2 ? 3 : 2)->gameObject());
    EXPECT_EQ(map()->currentLevelBtn->index, selected) << "the mask took the tap";
    EXPECT_FALSE(levels().CheckItemActive(kItem));
    EXPECT_NE(engine::Object::FindObjectOfType<ItemSelectTutorialPanel>(), nullptr);

    ASSERT_TRUE(engine::testing::TapObject(highlight));
    EXPECT_EQ(engine::Object::FindObjectOfType<ItemSelectTutorialPanel>(), nullptr);
    EXPECT_TRUE(stack->CanBack());
    if (!c.buySeen) {
      EXPECT_FALSE(levels().CheckItemActive(kItem)) << "buying, not arming";
      EXPECT_TRUE(shop->onShopClose) << "the equip pointer waits for the shop to close";
      shop->onShopClose = nullptr;
    } else {
      EXPECT_TRUE(levels().CheckItemActive(kItem)) << "armed by the pointer's tap";
      EXPECT_TRUE(button->tick->activeSelf());
    }
    // The map's own taps again.
    const int other = selected == 2 ? 3 : 2;
    ASSERT_TRUE(engine::testing::TapObject(Button(1, other)->gameObject()));
    EXPECT_EQ(map()->currentLevelBtn->index, other);
    // Each pointer once: on the next opening only the equip step may follow,
    // for a booster in stock whose buy pointer was just passed.
    panel()->OnHide();
    world.h().Advance(0.3);
    const size_t before = analytics->events().size();
    OpenRestaurant(1);
    const bool equipNext = c.stock > 0 && !c.buySeen;
    EXPECT_EQ(engine::Object::FindObjectsOfType<ItemSelectTutorialPanel>().size(), equipNext ? 1u : 0u);
    if (equipNext) {
      ASSERT_GT(analytics->events().size(), before);
      EXPECT_EQ(analytics->events()[before].params,
                (std::vector<platform::AnalyticsParam>{{"equip", int64_t{kItem}}}));
      for (auto* p : engine::Object::FindObjectsOfType<ItemSelectTutorialPanel>())
        engine::Object::Destroy(p->gameObject());
      stack->SetCanBack(true);
      world.h().Step();
    }
    panel()->OnHide();
    world.h().Advance(0.3);
    levels().RemoveItem(kItem);
    hub().UseItem(kItem, c.stock);
  }
}

}  // namespace
}  // namespace menutest
