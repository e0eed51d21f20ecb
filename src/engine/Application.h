// What the game may ask about the app and the device it runs on. Values come from Settings,
// so a run can pretend to be another version, platform, device or to be offline.
#pragma once

#include <string>
#include <vector>

namespace engine {

class Application {
 public:
  static std::string version();   // setting "version", default "1.0.0"
  static std::string platform();  // setting "platform", default "Android"
  // Setting "device_id"; without it an id made once and kept in preference "engine_device_id".
  static std::string deviceUniqueIdentifier();
  static bool internetReachable();  // setting "internet_reachable", default true

  // There is no browser to hand links to; they are logged and kept for tests to read.
  static void OpenURL(const std::string& url);
  static const std::vector<std::string>& openedUrls();

  // Asks the main loop to end after the current frame.
  static void Quit();
  static bool quitRequested();

  static std::string persistentDataPath();
  static void SetPersistentDataPath(const std::string& path);

  static void ResetForTests();
};

}  // namespace engine
