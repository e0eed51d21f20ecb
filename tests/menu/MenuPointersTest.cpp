// The menu's one-time tutorial pointers, from their shipped templates: the
// two free station upgrades of restaurant 1, the key-box pointer, the
// booster pointer and the station-tab pointer. Taps go through the pointers'
// tap areas, time through frames.
#include <gtest/gtest.h>

#include <string>

#include "UpgradeFixture.h"
#include "engine/Time.h"
#include "menu/DetailPanelController.h"
#include "menu/KeyBoxBtnController.h"
#include "tutorials/MenuPointers.h"
#include "tutorials/UpgradePointers.h"

namespace menutest {
namespace {

using engine::Object;
using engine::testing::TapObject;

class PointerTest : public UpgradeTest {
 protected:
  PointerTest() {
    for (const char* name : {"BreadUpgradePointer", "PlateUpgradePointer", "KeyBoxPointer", "ItemSelectPointer",
                           "ToolPanelPointer"})
      world.WriteAsset(std::string("Templates/") + name, Shipped(std::string("Templates/") + name));
  }
  template <class T>
  static T* Template(const std::string& name) {
    return engine::Templates::Get(name)->GetComponent<T>();
  }
  template <class T>
  static T* Live() {
    const auto all = Object::FindObjectsOfType<T>();
    return all.size() == 1 ? all[0] : nullptr;
  }
  int Events(const std::string& name, const std::string& param = "") const {
    int n = 0;
    for (const auto& e : analytics->events())
      if (e.name == name && (param.empty() || (e.params.size() == 1 && e.params[0].name == param &&
                                               e.params[0].value == platform::AnalyticsValue(int64_t{1}))))
        ++n;
    return n;
  }
  // Level 1-4 next, with this much gold, and restaurant 1's station tab open.
  MachineUpgradeController* OpenStations(int gold) {
    Win(3);
    hub().SetGold(gold);
    MachineUpgradeController* tab = StationTab({110, 100});
    tab->breadMachineUpgradeTutorial = Template<BreadMachineUpgradeTutorial>("BreadUpgradePointer");
    tab->plateUpgradeTutorial = Template<PlateUpgradeTutorial>("PlateUpgradePointer");
    return Show(tab);
  }
  // Both highlights of a station pointer, tapped in turn.
  void TapThrough(StationUpgradePointer* pointer) {
    ASSERT_TRUE(pointer);
    EXPECT_TRUE(Active(pointer->clickMachinePanel.get()));
    EXPECT_FALSE(Active(pointer->upgradePanel.get()));
    ASSERT_TRUE(TapObject(pointer->mask1->gameObject()));
    EXPECT_FALSE(Active(pointer->clickMachinePanel.get()));
    ASSERT_TRUE(TapObject(pointer->upgradePanel->Find("Mask")));
  }
};

TEST_F(PointerTest, TheToasterPointerUpgradesForFreeAndHandsOverToThePlatesWhenBothAreAffordable) {
  struct Case {
    const char* name;
    int gold;
    bool plateFollows;
  };
  for (const Case c : {Case{"gold for both", 200, true}, Case{"gold for the toaster only", 110, false}}) {
    SCOPED_TRACE(c.name);
    hub().SetMachineLevel(110, 1);
    hub().SetMachineLevel(100, 1);
    messages.seen.clear();
    const int toasters = Events("tut_tool_upgrade", "110");
    stack->SetCanBack(true);
    MachineUpgradeController* tab = OpenStations(c.gold);
    auto* bread = Live<BreadMachineUpgradeTutorial>();
    ASSERT_TRUE(bread);
    EXPECT_FALSE(stack->CanBack());
    // Step one's hand and mask sit at the pointer's x and 160, in front.
    EXPECT_EQ(bread->hand1->anchoredPosition(), engine::Vec2(-170, 160));
    EXPECT_FLOAT_EQ(bread->mask1->gameObject()->localPosition().z, -5);
    TapThrough(bread);
    world.h().Step();
    EXPECT_EQ(hub().GetMachineLevel(110), 2);
    EXPECT_EQ(hub().Gold(), c.gold) << "the pointer's upgrade is free";
    EXPECT_EQ(messages.seen.size(), 1u);
    EXPECT_EQ(Events("tut_tool_upgrade", "110"), toasters + 1);
    EXPECT_EQ(Live<BreadMachineUpgradeTutorial>(), nullptr);
    auto* plate = Live<PlateUpgradeTutorial>();
    EXPECT_EQ(plate != nullptr, c.plateFollows);
    EXPECT_EQ(stack->CanBack(), !c.plateFollows) << "the back key waits for the last pointer";
    if (plate) {
      EXPECT_EQ(plate->gameObject()->parent(), menu->cameraCanvas.get());
      // The plates' highlight comes after a second of real time, frozen or not.
      engine::Time::SetTimeScale(0);
      EXPECT_FALSE(Active(plate->clickMachinePanel.get()));
      world.h().Advance(0.9);
      EXPECT_FALSE(Active(plate->clickMachinePanel.get()));
      world.h().Advance(0.2);
      EXPECT_EQ(tab->Selected()->Id(), 100);
      engine::Time::SetTimeScale(1);
      TapThrough(plate);
      world.h().Step();
      EXPECT_EQ(hub().GetMachineLevel(100), 2);
      EXPECT_EQ(hub().Gold(), c.gold);
      EXPECT_EQ(messages.seen.size(), 2u);
      EXPECT_EQ(Events("tut_tool_upgrade", "100"), 1) << "once, in the first case";
      EXPECT_EQ(Live<PlateUpgradeTutorial>(), nullptr);
      EXPECT_TRUE(stack->CanBack());
    }
    tab->HidePanel();
    world.h().Advance(0.5);
  }
}

TEST_F(PointerTest, TheKeyBoxHandSitsBelowRightOfTheBoxAndItsTapOpensTheBox) {
  Object* boxObject = Object::Create("Box", canvas);
  boxObject->SetPosition({300, 200, 0});
  auto* box = boxObject->AddComponent<KeyBoxBtnController>();
  stack->SetCanBack(true);
  auto* pointer = Template<MysteryBoxTutorialPanel>("KeyBoxPointer")->Spawn(boxObject->position(), box);
  world.h().Step();
  EXPECT_FALSE(stack->CanBack());
  EXPECT_EQ(pointer->gameObject()->parent(), nullptr);
  const float handZ = Template<MysteryBoxTutorialPanel>("KeyBoxPointer")->hand->position().z;
  EXPECT_EQ(pointer->mask->position().x, 300);
  EXPECT_EQ(pointer->mask->position().y, 200);
  EXPECT_EQ(pointer->hand->position(), engine::Vec3(351, 133, handZ));
  ASSERT_TRUE(TapObject(pointer->mask.get()));
  EXPECT_TRUE(stack->CanBack());
  EXPECT_EQ(Events("tut_mystery_key_box"), 1);
  EXPECT_EQ(Live<MysteryBoxTutorialPanel>(), nullptr);
}

TEST_F(PointerTest, TheBoosterPointerShowsAfterHalfASecondAndItsTapIsTheButtons) {
  stack->SetCanBack(true);
  menu->setIndexTab(1);
  int taps = 0;
  bool freeDuringTap = false;
  auto* pointer = Template<ItemSelectTutorialPanel>("ItemSelectPointer")->Spawn(canvas, [&] {
    ++taps;
    freeDuringTap = stack->CanBack();
  });
  EXPECT_EQ(pointer->gameObject()->parent(), menu->cameraCanvas.get());
  EXPECT_FALSE(stack->CanBack());
  EXPECT_EQ(menu->tabIndex, 5);
  world.h().Advance(0.4);
  EXPECT_FALSE(Active(pointer->children[0].get()));
  TapObject(pointer->gameObject());
  EXPECT_EQ(taps, 0) << "nothing to tap yet";
  world.h().Advance(0.2);
  ASSERT_TRUE(TapObject(pointer->children[0].get()));
  EXPECT_EQ(taps, 1);
  EXPECT_TRUE(freeDuringTap) << "a panel the tap opens must reach the back-key stack";
  EXPECT_TRUE(stack->CanBack());
  EXPECT_EQ(Live<ItemSelectTutorialPanel>(), nullptr);
}

TEST_F(PointerTest, TheStationTabPointerIgnoresTapsForItsFirstThreeQuarters) {
  stack->SetCanBack(false);
  ToolPanelTutorial* pointer = Template<ToolPanelTutorial>("ToolPanelPointer")->Spawn();
  world.h().Step();
  EXPECT_EQ(menu->tabIndex, 5);
  EXPECT_FALSE(Active(pointer->children[0].get()));
  world.h().Advance(0.6);
  ASSERT_TRUE(TapObject(pointer->gameObject()));
  EXPECT_TRUE(Live<ToolPanelTutorial>()) << "too early";
  EXPECT_FALSE(stack->CanBack());
  world.h().Advance(0.2);
  EXPECT_TRUE(Active(pointer->children[0].get()));
  ASSERT_TRUE(TapObject(pointer->gameObject()));
  world.h().Step();
  EXPECT_TRUE(stack->CanBack());
  EXPECT_EQ(Live<ToolPanelTutorial>(), nullptr);
}

}  // namespace
}  // namespace menutest
