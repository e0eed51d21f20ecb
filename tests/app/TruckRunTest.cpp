// A whole run as the scripted player plays it: back from ten hours away with
// the truck's wait long over, the first visit of the menu claims the batch.
#include <gtest/gtest.h>

#include <filesystem>

#include "RunFiles.h"
#include "app/Runner.h"
#include "data/DataController.h"
#include "engine/Clock.h"
#include "features/IceCreamController.h"

namespace {

TEST(TruckRun, TenHoursAwayTheFirstMenuClaimsTheTrucksBatch) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "tolvenari-truck-run";
  std::filesystem::remove_all(dir);
  app::RunOptions o;
  o.headless = true;
  o.dataDir = dir.string();
  o.autoplay = true;
  o.seconds = 60;  // the first level and back in the menu
  ASSERT_EQ(app::Run(o), 0);
  std::string err;
  std::optional<GameData> record = runfiles::ReadSaved(dir, err);
  ASSERT_TRUE(record) << err;
  for (int level = 1; level <= 10; ++level) record->SetLevelState(1, level, 1);
  // The truck met and its tutorials seen; a four-hour wait started ten hours ago.
  for (int id : {102000, IceCreamController::kClaimTutorial, IceCreamController::kUpgradeTutorial})
    record->completedTutorials.push_back(id);
  record->IceCreamLevel = 0;
  record->IceCreamTimeDuration = 14400;
  record->IceCreamTimeStamp = DataController::ConvertToUnixTime(engine::SystemClock().UtcNow()) - 36000;
  record->AddItem(IceCreamController::kIceCream, 3 - record->GetItemQuantity(IceCreamController::kIceCream));
  ASSERT_TRUE(engine::WriteFileAtomic(dir / "data.dat", engine::EncodeNrbfString(engine::ToJsonText(*record))));
  std::filesystem::remove(dir / "log.txt");

  o.seconds = 30;
  ASSERT_EQ(app::Run(o), 0);
  const std::string log = runfiles::ReadLog(dir);
  const size_t menu = log.find("Scene loaded: MainMenu");
  ASSERT_NE(menu, std::string::npos) << log;
  const size_t opened = log.find("(opens the ice-cream truck)", menu);
  ASSERT_NE(opened, std::string::npos) << log.substr(menu, 4000);
  const size_t claimed = log.find("(claims 5 ice creams)", opened);
  ASSERT_NE(claimed, std::string::npos) << log.substr(opened, 4000);
  const size_t closed = log.find("(closes the truck)", claimed);
  ASSERT_NE(closed, std::string::npos);
  EXPECT_NE(log.find("(opens restaurant 1)", closed), std::string::npos) << log.substr(closed, 4000);
  EXPECT_EQ(log.find("(opens the ice-cream truck)", opened + 1), std::string::npos) << "once a visit";
  EXPECT_EQ(log.find("[error]"), std::string::npos);
  record = runfiles::ReadSaved(dir, err);
  ASSERT_TRUE(record) << err;
  EXPECT_EQ(record->GetItemQuantity(IceCreamController::kIceCream), 3 + 5);
  std::filesystem::remove_all(dir);
}

}  // namespace
