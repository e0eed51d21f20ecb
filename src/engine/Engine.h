// The frame loop and the run's set-up: one fixed step per frame when
// headless (deterministic), the real clock in a window.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace engine {

struct EngineOptions {
  std::filesystem::path assetsDir;  // empty: the source tree's assets
  std::filesystem::path dataDir;    // empty: the user's data folder
  std::vector<std::string> settingsOverrides;  // "KEY=VALUE"
  uint64_t seed = 0;
  bool seeded = false;              // false: seed from the setting "seed" or 0
  double fixedDelta = 1.0 / 60.0;
  bool headless = true;
  bool logToFile = true;
};

class Engine {
 public:
  static void Init(const EngineOptions& options);
  static void Shutdown();
  static bool initialised();
  static const EngineOptions& options();

  // One frame: time, starts, updates, timed sequences, tweens, late updates,
  // frame hooks, destruction, scene loads, preference save.
  static void Frame(double unscaledDelta);
  static void Step() { Frame(options().fixedDelta); }
  // Steps fixed frames until the given unscaled time has passed or the game quits.
  static void RunFor(double seconds);

  // Called every frame with the unscaled delta, before the behaviours' updates
  // (services deliver their completions here) or after everything (drawing).
  static void AddPreUpdateHook(std::function<void(double)> fn);
  static void AddPostFrameHook(std::function<void(double)> fn);

  static void SendApplicationPause(bool paused);
  // Quit hooks run, pending saves are written, and the loop stops.
  static void SendApplicationQuit();

  static std::filesystem::path DefaultDataDir();
};

}  // namespace engine
