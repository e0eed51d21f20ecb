/*
 * Runs the Demo scene for half a second with a screenshot path set, then checks the exit status
 * and the picture file. The cases are a headless run, a windowed run that finds no display, and a
 * path that cannot be written. Each test has a temporary folder named after it, removed before and
 * after, which also serves as the run's data folder.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/Runner.h"

namespace {

class RunnerScreenshot : public ::testing::Test {
 protected:
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("tolvenari-shot-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
  void SetUp() override { std::filesystem::remove_all(dir); }
  void TearDown() override { std::filesystem::remove_all(dir); }

  app::RunOptions Demo(bool headless) {
    app::RunOptions o;
    o.headless = headless;
    o.dataDir = dir.string();
    o.scene = "Demo";
    o.seconds = 0.5;
    o.screenshot = (dir / "shot.png").string();
    return o;
  }
};

TEST_F(RunnerScreenshot, HeadlessRunsWriteTheLastFrame) {
  ASSERT_EQ(app::Run(Demo(true)), 0);
  // Asserted first because file_size throws when the file is missing.
  ASSERT_TRUE(std::filesystem::exists(dir / "shot.png"));
  EXPECT_GT(std::filesystem::file_size(dir / "shot.png"), 10000u);
}

TEST_F(RunnerScreenshot, WithoutADisplayAWindowedRunSaysSoAndGoesOnHeadless) {
  // The tests run with the dummy video driver: no display to show a window on.
  ::testing::internal::CaptureStdout();
  const int status = app::Run(Demo(false));
  // Taken before the checks, since a failure message printed during the capture would be swallowed
  // with the run's output.
  const std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(status, 0);
  EXPECT_NE(out.find("No display: running headless\n"), std::string::npos) << out;
  EXPECT_TRUE(std::filesystem::exists(dir / "shot.png"));
}

TEST_F(RunnerScreenshot, AnUnwritableScreenshotFailsTheRun) {
  app::RunOptions o = Demo(true);
  // Made beforehand, so the path is already taken by a folder when the picture is to be written.
  std::filesystem::create_directories(dir);
  o.screenshot = dir.string();  // a folder, not a file
  EXPECT_NE(app::Run(o), 0);
}

}  // namespace
