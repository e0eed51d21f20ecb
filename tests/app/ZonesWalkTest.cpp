// A tester's walk through the shipped game to the zones and back: the
// tester id comes from the remote configuration, so every zone is open.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "app/Runner.h"
#include "app/SceneController.h"
#include "data/DataController.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "menu/IslandPanelController.h"
#include "menu/MainMenuController.h"
#include "platform/Services.h"
#include "support/Harness.h"
#include "support/Taps.h"

namespace {

std::filesystem::path RemoteFile() {
  return std::filesystem::temp_directory_path() / ("tolvenari-zones-walk-" + std::to_string(::getpid()) + ".json");
}

engine::testing::HarnessOptions TesterDevice() {
  std::ofstream(RemoteFile(), std::ios::trunc) << R"({"deviceid_data": "{\"deviceId\":[\"walk-device\"]}"})";
  engine::testing::HarnessOptions options;
  options.settings = {"remote_config_file=" + RemoteFile().string(), "device_id=walk-device"};
  return options;
}

class ZonesWalk : public ::testing::Test {
 protected:
  ZonesWalk() : h(TesterDevice()) { Boot(); }
  ~ZonesWalk() override {
    platform::Services::Reset();
    std::filesystem::remove(RemoteFile());
  }
  void Boot() {
    // A time zone that asks for no consent, so the title screen shows Play at once.
    h.clock().SetLocalOffsetMinutes(420);
    app::InstallServices();
    engine::Object::Instantiate(engine::Templates::Get("GameServices"));
    h.LoadScene("Login");
    // The remote values are activated a moment after the start.
    h.Advance(1.5);
  }
  bool Until(const char* scene, double seconds = 8) {
    for (int frame = 0; frame < seconds * 60; ++frame) {
      if (engine::SceneManager::GetSceneByName(scene) && !SceneController::Instance()->isLoading()) return true;
      h.Step();
    }
    return false;
  }
  // Play on the title screen: the first start goes through the tutorial
  // level, so the second start reaches the menu.
  void ToTheMenu() {
    ASSERT_TRUE(engine::testing::TapObject("Canvas/PlayButton"));
    ASSERT_TRUE(Until("Restaurant1_1"));
    h.Restart();
    Boot();
    ASSERT_TRUE(engine::testing::TapObject("Canvas/PlayButton"));
    ASSERT_TRUE(Until("MainMenu"));
    h.Advance(4);
  }

  engine::testing::Harness h;
};

TEST_F(ZonesWalk, TheZonesButtonAnIslandTappedTwiceAndTheMenuOpensOnThatZone) {
  ToTheMenu();
  ASSERT_TRUE(DataController::Instance()->IsTestUser());
  // Every restaurant is open to a tester, so the first menu starts on the last zone.
  ASSERT_EQ(engine::Prefs::GetInt("zone_index", -1), 3);
  ASSERT_TRUE(engine::testing::TapObject("CanvasCamera/ZonesButton"));
  ASSERT_TRUE(Until("Zones"));
  h.Advance(0.5);
  ASSERT_TRUE(engine::testing::TapObject("Root/Carousel/Island1/Island"));
  h.Advance(0.5);
  EXPECT_NE(engine::SceneManager::GetSceneByName("Zones"), nullptr) << "the first tap only selects";
  engine::Log::ClearLines();
  ASSERT_TRUE(engine::testing::TapObject("Root/Carousel/Island1/Island"));
  ASSERT_TRUE(Until("MainMenu"));
  h.Advance(1.5);
  EXPECT_EQ(engine::Prefs::GetInt("zone_index", -1), 1);
  EXPECT_EQ(DataController::Instance()->currentChapter, 0);
  auto* menu = engine::Object::FindObjectOfType<MainMenuController>();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->activeRestaurantCollection.get(), menu->restaurantCollections[1].get());
  EXPECT_FLOAT_EQ(menu->earth->localEulerAngles().z, 90);
  // No level was won on the way: the daily offer or the daily reward decides.
  EXPECT_TRUE(engine::Log::Contains("called DailyOfferController.CanDisplayDailyOffer"));
  EXPECT_FALSE(engine::Log::Contains("called DetailPanelController.OpenDetailPanel"));
  // The zone's restaurants are the ones on top of the turned globe.
  ASSERT_TRUE(engine::testing::TapObject("Earth/Map/Zone1/Res6"));
  EXPECT_TRUE(engine::Log::Contains("resIndex6"));
  EXPECT_EQ(DataController::Instance()->currentChapter, 6);
}

}  // namespace
