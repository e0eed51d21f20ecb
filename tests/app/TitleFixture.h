// The shipped game from its title screen: the run-long services, the "Login"
// scene and the hosted services' stand-ins (a cloud folder of the test's
// own, scripted authentication and Apple sign-in, recorded notifications),
// on the harness's manual clock.
#pragma once
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/SceneController.h"
#include "data/DataController.h"
#include "app/DatabaseController.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "platform/AppleSignIn.h"
#include "platform/Authentication.h"
#include "platform/CloudDatabase.h"
#include "platform/LocalNotifications.h"
#include "platform/Services.h"
#include "support/Harness.h"
#include "support/Taps.h"

namespace titletest {

class TitleWorld {
 public:
  explicit TitleWorld(int utcOffsetMinutes = 420) : offset_(utcOffsetMinutes) { Boot(); }
  ~TitleWorld() { Shut(); }

  // Ends the run and starts the game again on the same data and cloud folders.
  void Restart() {
    Shut();
    h.Restart();
    Boot();
  }

  // Steps frames, letting the cloud's worker finish before each, until `done`
  // holds or `seconds` of real time have passed.
  template <class Done>
  bool StepUntil(Done done, double seconds = 5) {
    for (int frame = 0; frame < seconds * 60; ++frame) {
      database->WaitIdle();
      if (done()) return true;
      h.Step();
    }
    database->WaitIdle();
    return done();
  }
  void Advance(double seconds) {
    StepUntil([] { return false; }, seconds);
  }

  std::string RequestedScene() const {
    SceneController* scenes = SceneController::Instance();
    return scenes ? scenes->lastRequestedScene() : std::string();
  }
  int LogCount(const std::string& text) const {
    int n = 0;
    for (const std::string& line : engine::Log::Lines())
      if (line.find(text) != std::string::npos) ++n;
    return n;
  }
  DataController& hub() const { return *DataController::Instance(); }
  DatabaseController& cloud() const { return *DatabaseController::Instance(); }
  std::filesystem::path CloudFolder() const { return h.dataDir() / "cloud-folder"; }

  engine::testing::Harness h;
  std::shared_ptr<platform::FolderDatabase> database;
  std::shared_ptr<platform::ScriptedAuthentication> auth;
  std::shared_ptr<platform::ScriptedAppleSignIn> apple;  // null: this platform's unsupported one
  std::shared_ptr<platform::RecordingNotifications> notifications;
  platform::FolderDatabase::Options databaseOptions;
  bool appleSupported = true;

 private:
  void Boot() {
    h.clock().SetLocalOffsetMinutes(offset_);
    platform::Services::Reset();
    databaseOptions.folder = CloudFolder();
    database = std::make_shared<platform::FolderDatabase>(databaseOptions);
    auth = std::make_shared<platform::ScriptedAuthentication>();
    auth->AddUser("apple-token-1", "user-1");
    notifications = std::make_shared<platform::RecordingNotifications>();
    platform::Services::SetDatabase(database);
    platform::Services::SetAuth(auth);
    platform::Services::SetNotifications(notifications);
    if (appleSupported) {
      apple = std::make_shared<platform::ScriptedAppleSignIn>();
      platform::Services::SetAppleSignIn(apple);
    } else {
      apple.reset();
    }
    engine::Engine::AddPreUpdateHook(platform::Services::Update);
    engine::Object::Instantiate(engine::Templates::Get("GameServices"));
    h.LoadScene("Login");
    h.Step();
  }
  void Shut() {
    if (database) database->WaitIdle();
  }

  int offset_;
};

}  // namespace titletest
