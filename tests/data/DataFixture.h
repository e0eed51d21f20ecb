// A small game world for the data tests: definition assets of three restaurants
// in a temporary assets folder, and the run-long objects the data hub works with.
#pragma once
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/SceneController.h"
#include "data/DataController.h"
#include "app/DatabaseController.h"
#include "data/LevelDataController.h"
#include "data/PlayerClassifyController.h"
#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/Nrbf.h"
#include "engine/Object.h"
#include "support/Harness.h"
#include "data/MessageManager.h"

namespace datatest {

// Items: second chance open from the start, anti-overcook after level 1-2,
// double coin after level 1-11 won twice.
inline const char* kItemConfig = R"({"items":[
  {"id":100300,"itemName":"Second Chance","unlock":"1_1","cost":10},
  {"id":100000,"itemName":"Anti Overcook","unlock":"1_3","cost":20},
  {"id":110000,"itemName":"Double Coin","unlock":"1_12","cost":30}]})";

// Restaurant 1: 4 levels, open from the start. Restaurant 2: 4 levels in two
// stages, 3 keys. Restaurant 3: 4 levels, 6 keys.
inline const char* kRestaurant1 = R"({"id":1,"restaurantName":"Breakfast Cafe","sceneName":"Restaurant1",
 "keyRequired":0,"shopUpgradeProgress":"110_2-1100_2-110_3","levelProgressLock":[4],
 "ingredients":[
  {"id":1100,"ingredientName":"Bread","level":1,"unlock":1,"golds":[10,12,14],"upgradePrices":[0,60,240],"rewardExps":[0,6,12]},
  {"id":5,"ingredientName":"Jam","level":1,"unlock":1,"golds":[15,18,21],"upgradePrices":[0,60,240],"rewardExps":[0,6,12]},
  {"id":10,"ingredientName":"Butter","level":1,"unlock":3,"golds":[3,4,5],"upgradePrices":[0,60,240],"rewardExps":[0,6,12]}],
 "machines":[
  {"id":110,"machineName":"Toaster","level":1,"unlock":1,"machineCounts":[1,2,3],"workTimes":[10,8,6],"upgradePrices":[0,100,400],"rewardExps":[0,10,20]},
  {"id":120,"machineName":"Coffee","level":1,"unlock":3,"machineCounts":[1,2,3],"workTimes":[4,3.5,3],"upgradePrices":[0,150,600],"rewardExps":[0,15,30]}]})";

inline const char* kRestaurant2 = R"({"id":2,"restaurantName":"Flatbread Grill","sceneName":"Restaurant16",
 "keyRequired":3,"levelProgressLock":[2,4],
 "ingredients":[{"id":16800,"ingredientName":"Flatbread","level":1,"unlock":1,"golds":[7,9,12],"upgradePrices":[0,150,600],"rewardExps":[0,25,50]}],
 "machines":[{"id":1610,"machineName":"Grill","level":1,"unlock":1,"machineCounts":[1,2,3],"workTimes":[10,9,8],"upgradePrices":[0,250,1000],"rewardExps":[0,25,50]}]})";

inline const char* kRestaurant3 = R"({"id":3,"restaurantName":"Pizzeria","sceneName":"Restaurant17",
 "keyRequired":6,"levelProgressLock":[4],
 "ingredients":[{"id":17000,"ingredientName":"Dough","level":1,"unlock":1,"golds":[8,10,12],"upgradePrices":[0,240,960],"rewardExps":[0,40,80]}],
 "machines":[{"id":1710,"machineName":"Oven","level":1,"unlock":1,"machineCounts":[1,2,3],"workTimes":[7,6,5],"upgradePrices":[0,400,1600],"rewardExps":[0,40,80]}]})";

inline std::string LevelText(int chapter, int id, int key = 1) {
  return "{\"chapter\":" + std::to_string(chapter) + ",\"id\":" + std::to_string(id) +
         ",\"key\":" + std::to_string(key) + ",\"objectiveType\":[1,1,1],\"objective\":[30,40,50]}";
}

// A won level outside the event restaurants, as the level's end hands it over.
inline LevelResult HandedWin(const LevelData& level, int gold) {
  LevelResult result;
  result.chapter = level.chapter;
  result.level = level.id;
  result.won = true;
  result.gold = gold;
  result.played = PlayedLevelData(level.chapter, level.id, 1, 0, {});
  result.definition = level;
  result.handedToMenu = true;
  return result;
}

// One run of the game over a data folder that outlives Restart.
class DataWorld {
 public:
  explicit DataWorld(std::vector<std::string> settings = {}) : harness_(Options(std::move(settings))) {
    assets_ = harness_.dataDir() / "assets";
    WriteDefaultAssets();
    StartRun();
  }

  engine::testing::Harness& h() { return harness_; }
  DataController& hub() { return *DataController::Instance(); }
  std::filesystem::path dataFile() const { return harness_.dataDir() / "data.dat"; }
  const std::filesystem::path& assets() const { return assets_; }

  void WriteAsset(const std::string& relative, const std::string& text) {
    std::filesystem::path p = assets_ / (relative + ".json");
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
  }
  void RemoveAsset(const std::string& relative) { std::filesystem::remove(assets_ / (relative + ".json")); }

  // Ends the run (quit hooks, shutdown) and starts the next on the same data.
  void Restart() {
    harness_.Restart();
    StartRun();
  }

  // The decoded JSON text of "data.dat"; empty when the file is missing or unreadable.
  std::string SavedText() const {
    std::ifstream in(dataFile(), std::ios::binary);
    if (!in) return {};
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto text = engine::DecodeNrbfString(bytes);
    return text ? *text : std::string();
  }

  void WriteSaveFile(const std::string& bytes) {
    std::ofstream(dataFile(), std::ios::binary | std::ios::trunc) << bytes;
  }

  // Fixes the record's difficulty tier by feeding it results in restaurant 3,
  // where the tier counts; the current restaurant is left as it was.
  void ReachTier(int tier) {
    int chapter = hub().currentChapter;
    hub().currentChapter = 3;
    GameData& record = hub().GetGameData();
    for (int guard = 0; record.PlayerTier() != tier && guard < 20; ++guard)
      record.SaveGameResult(record.PlayerTier() < tier, false);
    ASSERT_EQ(record.PlayerTier(), tier);
    hub().currentChapter = chapter;
  }

 private:
  static engine::testing::HarnessOptions Options(std::vector<std::string> settings) {
    engine::testing::HarnessOptions o;
    o.settings = std::move(settings);
    return o;
  }

  void WriteDefaultAssets() {
    WriteAsset("item_config", kItemConfig);
    WriteAsset("RestaurantsData/res_config_1", kRestaurant1);
    WriteAsset("RestaurantsData/res_config_2", kRestaurant2);
    WriteAsset("RestaurantsData/res_config_3", kRestaurant3);
    for (int chapter = 1; chapter <= 3; ++chapter)
      for (int id = 1; id <= 4; ++id)
        WriteAsset("LevelsData/level_" + std::to_string(chapter) + "_" + std::to_string(id), LevelText(chapter, id));
    WriteAsset("deviceid_data", R"({"deviceId":["tester-account","tester-device"]})");
    WriteAsset("version_data", R"({"androidVersion":"1.2.10","iosVersion":"1.2.3"})");
    WriteAsset("extrajob_data", R"({"ExtraJobs":[{"chapter":1,"id":4,"reward":0}]})");
    WriteAsset("ads_reward_data", R"({"AdsReward":[{"ItemID":100400,"Quantity":100}]})");
    WriteAsset("Scenes/MainMenu", R"({"objects":[]})");
    WriteAsset("Scenes/Restaurant1_1", R"({"objects":[]})");
  }

  void StartRun() {
    engine::Assets::SetRoot(assets_);
    engine::Object* root = engine::Object::Create("Singletons");
    root->AddComponent<MessageManager>();
    root->AddComponent<LevelDataController>();
    root->AddComponent<PlayerClassifyController>();
    root->AddComponent<SceneController>();
    root->AddComponent<DatabaseController>();
    root->AddComponent<DataController>();
  }

  engine::testing::Harness harness_;
  std::filesystem::path assets_;
};

}  // namespace datatest
