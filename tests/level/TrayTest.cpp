// The test kitchen's trays: the bread tray starts the first free toaster in
// play; the jam and butter toppings add to the first plate that takes them
// and otherwise point at what is missing.
#include <algorithm>
#include <map>

#include <gtest/gtest.h>

#include "KitchenFixture.h"

namespace kitchentest {
namespace {

TEST_F(KitchenTest, HolderStartsTheFirstFreeStationInPlay) {
  struct Case {
    const char* name;
    bool firstBusy, secondBusy, firstHidden;
    int started;  // 0: none
  };
  const Case cases[] = {
      {"both free", false, false, false, 1},
      {"first busy", true, false, false, 2},
      {"both busy", true, true, false, 0},
      {"first hidden", false, false, true, 2},
  };
  Open();
  TestMachine* toasters[] = {Station("Toaster1"), Station("Toaster2")};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    toasters[0]->state = c.firstBusy ? MachineStates::Completed : MachineStates::Standby;
    toasters[1]->state = c.secondBusy ? MachineStates::Completed : MachineStates::Standby;
    toasters[0]->gameObject()->SetActive(!c.firstHidden);
    ASSERT_TRUE(Tap("BreadTray"));
    for (int i = 0; i < 2; ++i)
      EXPECT_EQ(toasters[i]->state == MachineStates::Working, c.started == i + 1) << "toaster " << i + 1;
  }
}

TEST_F(KitchenTest, LockedTrayHidesItsPictureAndIgnoresTaps) {
  Open(KitchenSetup().AtLevel(2));  // butter opens at level 3
  engine::Object* butter = Find("ButterTray");
  EXPECT_FALSE(butter->Find("Picture")->activeSelf());
  Put(1, kJamToast);
  ASSERT_TRUE(Tap("ButterTray"));
  EXPECT_EQ(FoodOn(1), kJamToast);
  h.Step(3);
  EXPECT_EQ(butter->localScale(), engine::Vec3(1, 1, 1));  // no tap pulse either
}

TEST_F(KitchenTest, ToppingThatNoPlateTakesPointsAtWhatIsMissing) {
  constexpr int kEmpty = 0, kHidden = -1;
  struct Case {
    const char* name;
    const char* topping;
    int plate1, plate2;
    std::vector<std::string> raised;  // objects the hint lifts
  };
  const std::vector<Case> cases = {
      {"priority toppings flash, nothing else", "ButterTray", kBread, kBread, {"JamTray"}},
      {"an empty plate wants a base", "JamTray", kEmpty, kJamToast, {"Plate1"}},
      {"the first plate in play counts", "JamTray", kHidden, kEmpty, {"Plate2"}},
      {"occupied plates point at the base tray", "JamTray", kJamToast, kJamToast, {"BreadTray"}},
      {"no plate in play: no hint", "JamTray", kHidden, kHidden, {}},
  };
  const std::vector<std::string> watched = {"JamTray", "ButterTray", "BreadTray", "Plate1", "Plate2"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open();
    std::map<std::string, float> rest;
    for (const auto& name : watched) rest[name] = Find(name)->localPosition().y;
    const int foods[] = {c.plate1, c.plate2};
    for (int i = 0; i < 2; ++i) {
      if (foods[i] == kHidden) Plate(i + 1)->gameObject()->SetActive(false);
      else if (foods[i] != kEmpty) Put(i + 1, foods[i]);
    }
    ASSERT_TRUE(Tap(c.topping));
    EXPECT_EQ(Get<ToppingIngredient>(c.topping)->canAddIngredient, c.raised.empty());
    for (const auto& name : watched) {
      engine::Object* o = engine::Object::FindByPath(name);
      if (!o) continue;  // hidden
      const bool raised = std::find(c.raised.begin(), c.raised.end(), name) != c.raised.end();
      EXPECT_EQ(o->localPosition().y > rest[name] + 0.01f, raised) << name;
    }
    EXPECT_NE(Find(c.topping)->localScale().x, 1);  // the tap pulse runs in every case
  }
}

}  // namespace
}  // namespace kitchentest
