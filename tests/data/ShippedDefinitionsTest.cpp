// The hub's start-up over the definitions the game ships.
#include <gtest/gtest.h>

#include "app/SceneController.h"
#include "data/DataController.h"
#include "data/LevelDataController.h"
#include "data/PlayerClassifyController.h"
#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/Nrbf.h"
#include "engine/Files.h"
#include "engine/Object.h"
#include "support/Harness.h"
#include "data/MessageManager.h"

namespace {

// The expected number of restaurants and level states follows the asset folders, so new ones need
// no change here, while the 9 items and 20 advertisement rewards are fixed counts.
TEST(ShippedDefinitions, StartUpReadsEveryRestaurantItemAndLevel) {
  engine::testing::Harness h;
  engine::Object* root = engine::Object::Create("Singletons");
  root->AddComponent<MessageManager>();
  root->AddComponent<LevelDataController>();
  root->AddComponent<PlayerClassifyController>();
  root->AddComponent<SceneController>();
  DataController* hub = root->AddComponent<DataController>();
  // Cleared after the components are in place, so the scan of the log below judges what LoadData
  // reports.
  engine::Log::ClearLines();
  hub->LoadData();

  EXPECT_EQ(hub->RestaurantDatas().size(), engine::Assets::List("RestaurantsData").size());
  EXPECT_EQ(hub->GetAllItemIds().size(), 9u);
  EXPECT_EQ(hub->adsRewardData.AdsReward.size(), 20u);
  // Start-up creates a state for every level asset, including levels in restaurants that are still
  // locked.
  EXPECT_EQ(hub->GetGameData().levelStates.size(), engine::Assets::List("LevelsData").size());
  EXPECT_EQ(SceneController::Instance()->lastRequestedScene(), "Restaurant1_1");
  EXPECT_TRUE(hub->IsRestaurantUnlocked(1));
  EXPECT_FALSE(hub->IsRestaurantUnlocked(2));
  EXPECT_EQ(hub->GetHighestRes(), 1);
  EXPECT_FALSE(hub->CheckVersion());
  for (const std::string& line : engine::Log::Lines()) EXPECT_EQ(line.find("does not read"), std::string::npos) << line;

  // The save file is looked for only after some time has passed in the harness.
  h.Advance(0.2);
  auto bytes = engine::ReadFile(h.dataDir() / "data.dat");
  ASSERT_TRUE(bytes.has_value());
  auto text = engine::DecodeNrbfString(*bytes);
  ASSERT_TRUE(text.has_value());
  // The file holds the game data as JSON wrapped in a binary string record, so it is unwrapped
  // first and then compared character by character with the hub's current data.
  EXPECT_EQ(*text, engine::ToJsonText(hub->GetGameData()));
}

}  // namespace
