// Whole headless runs on fresh data folders under the scripted player: the
// first win of 1-6 shows the starter pack once (a second win does not open it
// again), and the first win of 2-5 opens the flash sale; the player closes
// each offer without buying and the run ends in the menu with no error.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "RunFiles.h"
#include "app/Runner.h"

namespace {

// A stored preference's value, or null.
nlohmann::json Pref(const std::filesystem::path& dir, const std::string& key) {
  std::ifstream in(dir / "prefs.json");
  const nlohmann::json prefs = nlohmann::json::parse(in, nullptr, false);
  if (!prefs.is_object() || !prefs.contains(key)) return nullptr;
  return prefs[key]["v"];
}

int Count(const std::string& log, const std::string& text) {
  int n = 0;
  for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
  return n;
}

app::RunOptions Play(const std::filesystem::path& dir, const std::string& level) {
  app::RunOptions o;
  o.headless = true;
  o.dataDir = dir.string();
  o.autoplay = true;
  o.play = level;
  o.seconds = 75;
  return o;
}

TEST(OfferRun, TheFirstWinOf16ShowsTheStarterPackOnceAndTheSecondLeavesIt) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "tolvenari-starter-pack-run";
  std::filesystem::remove_all(dir);
  ASSERT_EQ(app::Run(Play(dir, "1_6")), 0);
  std::string log = runfiles::ReadLog(dir);
  EXPECT_EQ(Count(log, "Starter pack: opening CanvasCamera/StarterPackPanel80"), 1);
  EXPECT_NE(log.find("Autoplay: tapping CanvasCamera/StarterPackPanel80/Window/CloseButton"), std::string::npos);
  EXPECT_EQ(log.find("[error]"), std::string::npos);
  const nlohmann::json shown = Pref(dir, "starter_pack_timestamp");
  ASSERT_TRUE(shown.is_number());
  EXPECT_EQ(Pref(dir, "starter_pack"), shown);
  EXPECT_EQ(Pref(dir, "has_buy_starter_pack"), nullptr);

  std::filesystem::remove(dir / "log.txt");
  ASSERT_EQ(app::Run(Play(dir, "1_6")), 0);
  log = runfiles::ReadLog(dir);
  EXPECT_NE(log.find("Level 1_6 won"), std::string::npos);
  EXPECT_EQ(Count(log, "Starter pack: opening"), 0);
  EXPECT_EQ(Pref(dir, "starter_pack_timestamp"), shown);
  EXPECT_EQ(log.find("[error]"), std::string::npos);
  std::filesystem::remove_all(dir);
}

TEST(OfferRun, TheFirstWinOf25OpensTheFlashSale) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "tolvenari-flash-sale-run";
  std::filesystem::remove_all(dir);
  ASSERT_EQ(app::Run(Play(dir, "2_5")), 0);
  const std::string log = runfiles::ReadLog(dir);
  EXPECT_EQ(Count(log, "Flash sale: opening"), 1);
  EXPECT_NE(log.find("(closes the shop)"), std::string::npos);
  EXPECT_TRUE(Pref(dir, "FLASH_SALE").is_number());
  EXPECT_EQ(Pref(dir, "fs_waittime"), 172800);
  EXPECT_EQ(log.find("[error]"), std::string::npos);
  std::filesystem::remove_all(dir);
}

}  // namespace
