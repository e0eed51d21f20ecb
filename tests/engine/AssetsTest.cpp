/*
 * Checks asset lookup, path refusal and folder listing against real files on disk. The fixture
 * points the process-wide Assets root at a temporary folder and puts the former root back
 * afterwards. Each file made there holds its own relative path as text, so a test can tell from
 * what it reads which candidate was picked.
 */
#include "engine/Assets.h"

#include <gtest/gtest.h>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/TempFolder.h"

using namespace engine;

namespace {

class AssetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousRoot = Assets::Root();
    std::filesystem::create_directories(root / "assets");
    Assets::SetRoot(root / "assets");
    for (const char* file :
         {"Data/b.json", "Data/a.txt", "Data/B.json", "Data/a.json", "Data/c", "Data/_x.txt", "Data/img.png",
          "Data/Sub/deep.json", "Data/res_config_10.json", "Data/res_config_9.json", "top.json", "plain"}) {
      WriteFileAtomic(root / "assets" / file, std::string("content of ") + file);
    }
    // Lies beside the assets folder, so "../secret" would reach a real file if the path were
    // followed. A refusal can then not be confused with a file that is merely missing.
    WriteFileAtomic(root / "secret.json", "outside");
  }
  void TearDown() override { Assets::SetRoot(previousRoot); }

  engine_test::TempFolder root;
  std::filesystem::path previousRoot;
};

}  // namespace

TEST_F(AssetsTest, ReadsAsGivenThenJsonThenTxt) {
  struct Case {
    const char* path;
    const char* file;
  };
  // "Data/a" fits both a.json and a.txt, and .json wins. "Data/a.txt" names a file as it stands,
  // so no ending is tried.
  const Case cases[] = {
      {"Data/a", "Data/a.json"},
      {"Data/a.txt", "Data/a.txt"},
      {"Data/_x", "Data/_x.txt"},
      {"Data/c", "Data/c"},
      {"top", "top.json"},
      {"plain", "plain"},
      {"Data/Sub/deep", "Data/Sub/deep.json"},
      {"./Data/b", "Data/b.json"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_TRUE(Assets::Exists(c.path));
    EXPECT_EQ(Assets::ReadText(c.path), std::string("content of ") + c.file);
  }
  // Folders and the empty path are not assets, and "Data/img" exists only as .png, an ending that
  // is not tried.
  for (const char* missing : {"Data/none", "Data", "Data/Sub", "", "Data/img"}) {
    EXPECT_FALSE(Assets::Exists(missing)) << missing;
    EXPECT_EQ(Assets::ReadText(missing), std::nullopt) << missing;
  }
}

TEST_F(AssetsTest, RefusesPathsThatCouldLeaveTheFolder) {
  const std::string outside = (root / "secret").string();
  for (const std::string& path : {std::string("../secret"), std::string("Data/../../secret"), outside,
                                  std::string("/etc/passwd"), std::string("Data/.."), std::string("..")}) {
    SCOPED_TRACE(path);
    // Cleared for each path, or a refusal logged for an earlier one would satisfy the check.
    Log::ClearLines();
    EXPECT_EQ(Assets::ReadText(path), std::nullopt);
    EXPECT_TRUE(Log::Contains("refused"));
    EXPECT_FALSE(Assets::Exists(path));
    EXPECT_TRUE(Assets::List(path).empty());
  }
}

TEST_F(AssetsTest, ListsTextAssetsOfOneFolderSortedByBytes) {
  // By bytes 'B' (0x42) comes before '_' (0x5F) and 'a' (0x61), and "10" before "9". The two files
  // a.json and a.txt give one "a", while c, img.png and the Sub folder are left out.
  EXPECT_EQ(Assets::List("Data"), (std::vector<std::string>{"B", "_x", "a", "b", "res_config_10", "res_config_9"}));
  EXPECT_EQ(Assets::List("Data/"), Assets::List("Data"));
  EXPECT_EQ(Assets::List(""), (std::vector<std::string>{"top"}));
  EXPECT_EQ(Assets::List("Data/Sub"), (std::vector<std::string>{"deep"}));
  Log::ClearLines();
  EXPECT_TRUE(Assets::List("Nowhere").empty());
  EXPECT_TRUE(Log::Contains("Nowhere"));
}

TEST_F(AssetsTest, ListsFilesAsReadTextWouldPickThem) {
  // "a.k.json" sorts between "a.json" and "a.txt" by bytes; "a" still lists once, as ".json".
  WriteFileAtomic(root / "assets" / "Data" / "a.k.json", "dotted");
  const std::vector<std::string> files = Assets::ListFiles("Data");
  EXPECT_EQ(files, (std::vector<std::string>{"B.json", "_x.txt", "a.json", "a.k.json", "b.json", "res_config_10.json",
                                             "res_config_9.json"}));
  // Cutting at the last dot turns "a.k.json" into "a.k", so the name without its ending must read
  // the same file as the listed one.
  for (const std::string& file : files)
    EXPECT_EQ(Assets::ReadText("Data/" + file), Assets::ReadText("Data/" + file.substr(0, file.rfind('.')))) << file;
}
