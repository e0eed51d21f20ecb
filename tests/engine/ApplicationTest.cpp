/*
 * Checks that application values come from the settings or their defaults, that a generated device
 * id is kept in the preferences, and that opened addresses and a quit request are recorded until a
 * reset. All of this state is static and shared by the whole process, so the fixture clears it
 * before and after each test and gives the preferences a temporary folder.
 */
#include "engine/Application.h"

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Settings.h"
#include "engine/TempFolder.h"

using namespace engine;

namespace {

class ApplicationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Settings::Clear();
    Application::ResetForTests();
    Prefs::Open(data.path());
  }
  void TearDown() override {
    // Closed here because the folder is a member and is removed only after TearDown.
    Prefs::Close();
    Settings::Clear();
    Application::ResetForTests();
  }
  engine_test::TempFolder data;
};

}  // namespace

TEST_F(ApplicationTest, ReadsItsValuesFromSettings) {
  EXPECT_EQ(Application::version(), "1.0.0");
  EXPECT_EQ(Application::platform(), "Android");
  EXPECT_TRUE(Application::internetReachable());
  Settings::Load({}, {}, {"version=2.3.1", "platform=IPhonePlayer", "internet_reachable=false", "device_id=abc"});
  EXPECT_EQ(Application::version(), "2.3.1");
  EXPECT_EQ(Application::platform(), "IPhonePlayer");
  EXPECT_FALSE(Application::internetReachable());
  EXPECT_EQ(Application::deviceUniqueIdentifier(), "abc");
  // An id given by the settings is not written to the preferences.
  EXPECT_FALSE(Prefs::HasKey("engine_device_id"));
}

TEST_F(ApplicationTest, GeneratedDeviceIdIsKeptAcrossRuns) {
  const std::string id = Application::deviceUniqueIdentifier();
  // 32 hexadecimal digits make 128 bits.
  EXPECT_EQ(id.size(), 32u);
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(Application::deviceUniqueIdentifier(), id);
  // Closing and reopening the same folder stands for a new run, so the id must come from storage.
  Prefs::Close();
  Prefs::Open(data.path());
  EXPECT_EQ(Application::deviceUniqueIdentifier(), id);
  Prefs::DeleteAll();
  // A different id shows that no copy is held in memory.
  EXPECT_NE(Application::deviceUniqueIdentifier(), id);
}

TEST_F(ApplicationTest, RecordsUrlsAndQuitUntilReset) {
  Log::ClearLines();
  Application::OpenURL("https://example.com/a");
  Application::OpenURL("mailto:b@example.com");
  Application::Quit();
  Application::SetPersistentDataPath("/tmp/x");
  EXPECT_TRUE(Log::Contains("Open URL: https://example.com/a"));
  EXPECT_EQ(Application::openedUrls(), (std::vector<std::string>{"https://example.com/a", "mailto:b@example.com"}));
  EXPECT_TRUE(Application::quitRequested());
  EXPECT_EQ(Application::persistentDataPath(), "/tmp/x");
  Application::ResetForTests();
  EXPECT_TRUE(Application::openedUrls().empty());
  EXPECT_FALSE(Application::quitRequested());
  EXPECT_TRUE(Application::persistentDataPath().empty());
}
