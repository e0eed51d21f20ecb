#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "RunFiles.h"
#include "app/Runner.h"
#include "data/GameData.h"
#include "engine/Files.h"
#include "engine/Nrbf.h"

namespace {

// A log that cannot be opened reads as empty text, so a search for a line that must be there then
// fails.
std::string ReadLog(const std::filesystem::path& dir) {
  std::ifstream in(dir / "log.txt");
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class RunnerTest : public ::testing::Test {
 protected:
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("tolvenari-runner-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
  void SetUp() override { std::filesystem::remove_all(dir); }
  void TearDown() override { std::filesystem::remove_all(dir); }

  int RunToTheFirstScene(double seconds = 8) {
    std::filesystem::remove(dir / "log.txt");
    app::RunOptions o;
    o.headless = true;
    o.dataDir = dir.string();
    o.seconds = seconds;
    // The title screen waits for Play; the run's finger answers it.
    o.autoplay = true;
    return app::Run(o);
  }
};

}  // namespace

// With the shipped settings a player's machine has no servers to talk to, and
// that is nothing to log an error about.
void ExpectNoErrors(const std::string& log) {
  // Error lines come in two spellings, and either one fails the test with the whole log printed.
  EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
  EXPECT_EQ(log.find("Error : "), std::string::npos) << log;
}

// Long enough for the first-play scene's chain, its level won and the menu.
constexpr double kFirstLevelSeconds = 75;

TEST_F(RunnerTest, NewPlayerStartsWithTheTutorialLevelThenTheMenu) {
  ASSERT_EQ(RunToTheFirstScene(kFirstLevelSeconds), 0);
  EXPECT_NE(ReadLog(dir).find("Scene loaded: Restaurant1_1"), std::string::npos);
  runfiles::ExpectInOrder(ReadLog(dir), {"Scene loaded: Restaurant1_1", "serves the jam toast", "Level 1_1 won",
                                         "Scene loaded: MainMenu"});
  ExpectNoErrors(ReadLog(dir));
  std::ifstream analytics(dir / "analytics.jsonl");
  int firstFood = 0;
  for (std::string line; std::getline(analytics, line);)
    firstFood += line == R"({"event":"tut_level_1","params":[["first_food",1]]})";
  EXPECT_EQ(firstFood, 1);
  std::string err;
  std::optional<GameData> saved = runfiles::ReadSaved(dir, err);
  ASSERT_TRUE(saved) << err;
  EXPECT_GT(saved->energy, 0);
  EXPECT_NE(std::find(saved->completedTutorials.begin(), saved->completedTutorials.end(), 111111),
            saved->completedTutorials.end());

  ASSERT_EQ(RunToTheFirstScene(), 0);
  EXPECT_NE(ReadLog(dir).find("Scene loaded: MainMenu"), std::string::npos);
  ExpectNoErrors(ReadLog(dir));
}

// From a fresh folder the scripted player keeps playing from the first screen,
// through the first-play scene, level after level of the first restaurant.
TEST_F(RunnerTest, NewPlayerPlaysLevelAfterLevelOfTheFirstRestaurant) {
  ASSERT_EQ(RunToTheFirstScene(1500), 0);
  std::vector<std::string> steps = {"Scene loaded: Restaurant1_1"};
  for (int level = 1; level <= 19; ++level) steps.push_back("Level 1_" + std::to_string(level) + " won");
  runfiles::ExpectInOrder(ReadLog(dir), steps);
  ExpectNoErrors(ReadLog(dir));
}

TEST_F(RunnerTest, CorruptSaveIsKeptAsideAndReplacedByAFreshRecord) {
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "data.dat") << "not a save";
  ASSERT_EQ(RunToTheFirstScene(), 0);
  const std::string log = ReadLog(dir);
  EXPECT_NE(log.find("kept aside"), std::string::npos) << log;
  // The bytes set aside must be exactly those that were found, so nothing of the player's old file
  // is lost.
  EXPECT_EQ(*engine::ReadFile(dir / "data.dat.bad"), "not a save");
  auto bytes = engine::ReadFile(dir / "data.dat");
  ASSERT_TRUE(bytes);
  // Checks the outer encoding only; the JSON inside is not parsed here.
  EXPECT_TRUE(engine::DecodeNrbfString(*bytes));
}

TEST(RunnerOptions, ParsesEveryOptionAndRejectsBadValues) {
  app::RunOptions o;
  std::string err;
  ASSERT_TRUE(app::ParseOptions(
      {"--headless", "--data-dir", "D", "--scene", "Demo", "--seconds", "2.5", "--seed", "42", "--screenshot", "x.png",
       "--play", "1_3", "--autoplay", "--set", "a=b", "--set", "internet_reachable=false"},
      o, err))
      << err;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.dataDir, "D");
  EXPECT_EQ(o.scene, "Demo");
  EXPECT_DOUBLE_EQ(o.seconds, 2.5);
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.play, "1_3");
  EXPECT_TRUE(o.autoplay);
  // A repeated --set adds to the list in the order given, where the other options hold a single
  // value.
  EXPECT_EQ(o.settings, (std::vector<std::string>{"a=b", "internet_reachable=false"}));
  // Besides unreadable numbers, these cover a negative time, a setting without "=" or without a
  // key, an option missing its value, an unknown option, and levels with no underscore, an empty
  // or non-numeric half, or chapter 0.
  const std::vector<std::vector<std::string>> bad = {{"--seconds", "soon"}, {"--seconds", "-1"}, {"--seed", "x"},
                                                     {"--set", "novalue"},  {"--set", "=v"},     {"--data-dir"},
                                                     {"--bogus"},           {"--play", "12"},    {"--play", "1_"},
                                                     {"--play", "0_3"},     {"--play", "1_x"}};
  // Each set gets fresh options and a fresh error text, so a message left by the one before cannot
  // satisfy the check.
  for (const auto& args : bad) {
    app::RunOptions x;
    std::string e;
    EXPECT_FALSE(app::ParseOptions(args, x, e)) << args[0];
    EXPECT_FALSE(e.empty());
  }
}

TEST(RunnerOptions, HelpListsEveryOptionOnALineOfItsOwn) {
  app::RunOptions o;
  std::string err;
  ASSERT_TRUE(app::ParseOptions({"--help"}, o, err)) << err;
  EXPECT_TRUE(o.help);
  const std::string usage = app::Usage();
  for (const char* option :
       {"--headless", "--data-dir DIR", "--scene NAME", "--seconds S", "--seed N", "--screenshot FILE.png",
        "--play CHAPTER_LEVEL", "--autoplay", "--set KEY=VALUE", "--help"}) {
    SCOPED_TRACE(option);
    int lines = 0;
    size_t start = 0;
    // Walks the usage text line by line. A last line without a newline gives npos as its end;
    // substr then stops at the end of the text and the loop finishes.
    while (start < usage.size()) {
      const size_t end = usage.find('\n', start);
      const std::string line = usage.substr(start, end - start);
      // The option must open the line after two spaces and be followed by another, so a mention
      // inside some other description is not counted.
      if (line.find("  " + std::string(option) + " ") == 0) {
        ++lines;
        // Indent, option and space take 3 characters more than the option, so at least 8 must
        // follow: a line for "--seed N" needs 19 or more.
        EXPECT_GT(line.size(), std::string(option).size() + 10) << "no description: " << line;
      }
      start = end == std::string::npos ? usage.size() : end + 1;
    }
    EXPECT_EQ(lines, 1) << usage;
  }
}

// Nowhere to keep the saves: the headless run stops before it starts, with one
// line that says why, and leaves the place as it found it.
TEST_F(RunnerTest, AHeadlessRunWithADataFolderThatCannotBeWrittenStopsAtOnce) {
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "file") << "in the way";
  struct Case {
    std::filesystem::path dataDir;
    const char* says;
  };
  // The first folder is itself an existing file; the second would lie beneath that file, so no
  // folder can be created there.
  for (const Case& c :
       {Case{dir / "file", "is a file, not a folder"}, Case{dir / "file" / "saves", "cannot be made"}}) {
    SCOPED_TRACE(c.dataDir.string());
    // Apart from the folder these are the options of RunToTheFirstScene, so the refusal comes from
    // the folder alone.
    app::RunOptions o;
    o.headless = true;
    o.autoplay = true;
    o.seconds = 8;
    o.dataDir = c.dataDir.string();
    ::testing::internal::CaptureStderr();
    const int status = app::Run(o);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 2);
    EXPECT_NE(err.find("The data folder " + c.dataDir.string() + " " + c.says), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_EQ(*engine::ReadFile(dir / "file"), "in the way");
  }
}
