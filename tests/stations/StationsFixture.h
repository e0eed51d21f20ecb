// The test kitchen with the stations of the families: one station of each
// hold-and-burn member under "Stations" (each hidden until a test shows it,
// each on the two plates) and a group of three water stations, "WaterGroup",
// hidden as well. The difficulty tier and the armed boosters are set while
// the level runs, as a player's run would change them.
#pragma once
#include <string>

#include "data/GameData.h"
#include "data/PlayerClassifyController.h"
#include "level/KitchenFixture.h"
#include "stations/HoldBurnMachine.h"

namespace stationtest {

using kitchentest::KitchenSetup;

class StationsTest : public kitchentest::KitchenTest {
 protected:
  StationsTest() { engine::Object::Create("Classes")->AddComponent<PlayerClassifyController>(); }

  // Shows a hidden object of the kitchen and lets its behaviours start.
  engine::Object* Show(const std::string& path) {
    engine::Object* o = Find(path);
    if (o) o->SetActive(true);
    h.Step();
    return o;
  }
  HoldBurnMachine* Member(const std::string& name) {
    engine::Object* o = Show("Stations/" + name);
    return o ? o->GetComponent<HoldBurnMachine>() : nullptr;
  }

  // The tier of a player past the first restaurant (where it is always 0).
  void SetTier(int tier) {
    DataController& hub = *DataController::Instance();
    hub.currentChapter = 2;
    GameData& record = hub.GetGameData();
    for (int guard = 0; record.PlayerTier() != tier && guard < 20; ++guard)
      record.SaveGameResult(record.PlayerTier() < tier, false);
    ASSERT_EQ(PlayerClassifyController::Instance()->GetPlayerTier(), tier);
  }

  void Arm(int item) { LevelDataController::Instance()->AddItem(item); }
  void Disarm(int item) { LevelDataController::Instance()->RemoveItem(item); }

  // Active copies of the effect template.
  int Sparkles() const {
    int n = 0;
    engine::World::VisitAll(false, [&](engine::Object* o) { n += o->name() == "Sparkle"; });
    return n;
  }
};

}  // namespace stationtest
