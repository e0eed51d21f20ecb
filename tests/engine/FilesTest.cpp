#include "engine/Files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/Log.h"
#include "engine/TempFolder.h"

using namespace engine;
namespace fs = std::filesystem;

TEST(Files, WritesBinaryBytesReplacingTheOldFileAndCreatingFolders) {
  engine_test::TempFolder dir;
  const fs::path file = dir / "a/b/data.dat";
  const std::string bytes("x\0y\r\n\xff", 6);
  ASSERT_TRUE(WriteFileAtomic(file, "old contents, longer than the new"));
  ASSERT_TRUE(WriteFileAtomic(file, bytes));
  EXPECT_EQ(ReadFile(file), bytes);
  EXPECT_FALSE(fs::exists(dir / "a/b/data.dat.tmp"));
  EXPECT_EQ(ReadFile(dir / "missing"), std::nullopt);
  EXPECT_EQ(ReadFile(dir.path()), std::nullopt);
}

// Each setup makes one step of the write fail; the old target must survive untouched and no
// temporary file may be left behind.
TEST(Files, FailedWriteLeavesTargetAndNoTemporaryFile) {
  struct Case {
    const char* name;
    void (*setup)(const fs::path& dir);
    const char* target;
  };
  const Case cases[] = {
      // rename cannot put a file over a folder that has contents
      {"target is a folder", [](const fs::path& dir) { fs::create_directories(dir / "save/keep"); }, "save"},
      // the temporary name is taken by a folder, so it cannot be created
      {"temporary name taken",
       [](const fs::path& dir) {
         WriteFileAtomic(dir / "save", "intact");
         fs::create_directories(dir / "save.tmp");
       },
       "save"},
      // a parent "folder" that is a file
      {"parent is a file", [](const fs::path& dir) { WriteFileAtomic(dir / "plain", "intact"); }, "plain/save"},
      {"read-only folder",
       [](const fs::path& dir) {
         WriteFileAtomic(dir / "ro/save", "intact");
         fs::permissions(dir / "ro", fs::perms::owner_read | fs::perms::owner_exec);
       },
       "ro/save"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (std::string_view(c.name) == "read-only folder" && ::geteuid() == 0) continue;  // root writes anyway
    engine_test::TempFolder dir;
    c.setup(dir.path());
    const fs::path target = dir / c.target;
    const bool wasFile = fs::is_regular_file(target);
    const auto before = ReadFile(target);
    Log::ClearLines();

    EXPECT_FALSE(WriteFileAtomic(target, "new"));
    EXPECT_TRUE(Log::Contains("Cannot write " + target.string()));
    EXPECT_EQ(fs::is_regular_file(target), wasFile);
    EXPECT_EQ(ReadFile(target), before);
    fs::path temp = target;
    temp += ".tmp";
    EXPECT_FALSE(fs::is_regular_file(temp));
  }
}
