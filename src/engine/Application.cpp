/*
 * Answers questions about the app from Settings on each call, and keeps opened links, the quit
 * request and the data path in one process-wide state. ResetForTests replaces that state as a
 * whole but leaves Settings and Prefs alone, so a stored device id survives it.
 */
#include "engine/Application.h"

#include <random>

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Settings.h"

namespace engine {

namespace {

struct AppState {
  std::vector<std::string> openedUrls;
  bool quitRequested = false;
  std::string persistentDataPath;
};

AppState& State() {
  static AppState state;
  return state;
}

constexpr const char* DeviceIdKey = "engine_device_id";

// Drawn from the system's entropy, not the game's seeded source: with a fixed seed every
// device would get the same id.
std::string NewDeviceId() {
  std::random_device entropy;
  static constexpr char hex[] = "0123456789abcdef";
  std::string id;
  // Four draws of 32 bits make 32 hex digits. Each word is written from its lowest byte up, high
  // digit first: 0x12345678 becomes "78563412".
  for (int i = 0; i < 4; ++i) {
    uint32_t word = entropy();
    for (int j = 0; j < 4; ++j, word >>= 8) {
      id += hex[(word >> 4) & 0xF];
      id += hex[word & 0xF];
    }
  }
  return id;
}

}  // namespace

std::string Application::version() { return Settings::GetString("version", "1.0.0"); }

std::string Application::platform() { return Settings::GetString("platform", "Android"); }

std::string Application::deviceUniqueIdentifier() {
  // The setting wins and is not written to the preference, so once it is gone the stored id
  // applies again.
  if (Settings::Has("device_id")) return Settings::GetString("device_id");
  std::string id = Prefs::GetString(DeviceIdKey);
  if (id.empty()) {
    id = NewDeviceId();
    Prefs::SetString(DeviceIdKey, id);
  }
  return id;
}

bool Application::internetReachable() { return Settings::GetBool("internet_reachable", true); }

void Application::OpenURL(const std::string& url) {
  Log::Info("Open URL: " + url);
  State().openedUrls.push_back(url);
}

// The reference is to the live list: later OpenURL calls grow it and ResetForTests empties it.
const std::vector<std::string>& Application::openedUrls() { return State().openedUrls; }

void Application::Quit() { State().quitRequested = true; }

bool Application::quitRequested() { return State().quitRequested; }

std::string Application::persistentDataPath() { return State().persistentDataPath; }

void Application::SetPersistentDataPath(const std::string& path) { State().persistentDataPath = path; }

void Application::ResetForTests() { State() = AppState{}; }

}  // namespace engine
