// The frame loop and the run's set-up: one fixed step per frame when
// headless (deterministic), the real clock in a window. A frame is a list of
// named phases run in order; the core adds its own, and the layers above it
// (what the game shows and hears, input) add theirs from a module that every
// Init sets up again, so the core knows nothing of them.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace engine {

struct EngineOptions {
  std::filesystem::path assetsDir;             // empty: the source tree's assets
  std::filesystem::path dataDir;               // empty: the user's data folder
  std::vector<std::string> settingsOverrides;  // "KEY=VALUE"
  uint64_t seed = 0;
  bool seeded = false;  // false: seed from the setting "seed" or 0
  double fixedDelta = 1.0 / 60.0;
  bool headless = true;
  bool logToFile = true;
};

// Where each phase sits in the frame. Gaps leave room for phases in between.
namespace phase {
inline constexpr int kTime = 0;
inline constexpr int kMainThread = 100;  // completions posted by worker threads
inline constexpr int kPointer = 150;     // scripted pointer actions become input events
inline constexpr int kLayout = 200;
inline constexpr int kInput = 300;
inline constexpr int kTaps = 400;
inline constexpr int kHooks = 500;  // AddPreUpdateHook (services)
inline constexpr int kStart = 600;
inline constexpr int kUpdate = 700;
inline constexpr int kRoutines = 800;
inline constexpr int kTweens = 900;
inline constexpr int kLateUpdate = 1000;
inline constexpr int kAnimators = 1100;
inline constexpr int kSkeletons = 1200;
inline constexpr int kParticles = 1300;
inline constexpr int kVideo = 1400;
inline constexpr int kAudio = 1500;
inline constexpr int kPostHooks = 1600;  // AddPostFrameHook
inline constexpr int kDraw = 1700;
inline constexpr int kDestroy = 1800;
inline constexpr int kSceneLoads = 1900;
inline constexpr int kPrefs = 2000;
}  // namespace phase

// A layer above the core that is set up by every Init (after the core's own
// state) and torn down by every Shutdown (before it), in order. Registered
// once, from a static initialiser of the layer.
struct EngineModule {
  const char* name;
  int order;
  void (*init)();
  void (*shutdown)();
};

class Engine {
 public:
  static void Init(const EngineOptions& options);
  static void Shutdown();
  static bool initialised();
  static const EngineOptions& options();

  // One frame: every phase in order, with the unscaled delta.
  static void Frame(double unscaledDelta);
  static void Step() { Frame(options().fixedDelta); }
  // Steps fixed frames until the given unscaled time has passed or the game quits.
  static void RunFor(double seconds);

  // Adds a phase for this run (Shutdown drops it). Phases of equal order run
  // in the order they were added; one added during a frame first runs in the next.
  static void AddPhase(std::string name, int order, std::function<void(double)> fn);
  // The phases of a frame, in the order they run.
  static std::vector<std::string> PhaseNames();
  static void RegisterModule(const EngineModule& module);

  // Called every frame with the unscaled delta, before the behaviours' updates
  // (services deliver their completions here) or after the animation time.
  static void AddPreUpdateHook(std::function<void(double)> fn);
  static void AddPostFrameHook(std::function<void(double)> fn);

  static void SendApplicationPause(bool paused);
  // Quit hooks run, pending saves are written, and the loop stops.
  static void SendApplicationQuit();

  static std::filesystem::path DefaultDataDir();

 private:
  // The world's passes and the core's own systems, as the frame's first phases.
  static void AddCorePhases();
};

}  // namespace engine
