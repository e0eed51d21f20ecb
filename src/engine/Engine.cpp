/*
 * Sets up the engine, runs its frames and tears it down, with one process-wide state behind the
 * static methods. Init prepares the core systems, adds the core phases and then lets the
 * registered modules add their own; Frame walks the resulting sorted list. Shutdown undoes this
 * and empties the phases and hooks, but the module list and the options stay, so Init can be
 * called again. Calling Init on a running engine shuts it down first.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <cstdlib>

#include "engine/Application.h"
#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/SourceAssets.h"

namespace engine {

namespace {
struct Phase {
  std::string name;
  int order;
  std::function<void(double)> run;
};

struct EngineState {
  bool initialised = false;
  EngineOptions options;
  std::vector<Phase> phases;  // sorted by order, stable
  std::vector<Phase> added;   // during a frame, joining after it
  bool inFrame = false;
  std::vector<std::function<void(double)>> pre, post;
};
EngineState& E() {
  static EngineState e;
  return e;
}

// Modules register from static initialisers, before main: a separate
// function-local list does not depend on the order of those.
std::vector<EngineModule>& Modules() {
  static std::vector<EngineModule> m;
  return m;
}

// upper_bound finds the place after all phases of equal order, which keeps them in the order they
// were added: a new 100 in 0, 100, 500 goes just before 500.
void Insert(std::vector<Phase>& phases, Phase p) {
  auto at = std::upper_bound(phases.begin(), phases.end(), p.order,
                             [](int order, const Phase& q) { return order < q.order; });
  phases.insert(at, std::move(p));
}

void RunHooks(std::vector<std::function<void(double)>>& hooks, double unscaledDelta) {
  // A hook may add hooks: those run from the next frame.
  const size_t n = hooks.size();
  for (size_t i = 0; i < n; ++i) {
    // Called through a copy, because a hook that adds another can make the vector reallocate while
    // it runs.
    auto fn = hooks[i];
    fn(unscaledDelta);
  }
}

// Sorts a copy, leaving the registration list untouched; modules of equal order keep the order in
// which they registered.
std::vector<EngineModule> SortedModules() {
  std::vector<EngineModule> m = Modules();
  std::stable_sort(m.begin(), m.end(), [](const EngineModule& a, const EngineModule& b) { return a.order < b.order; });
  return m;
}
}  // namespace

// Only the time phase and the two hook phases use the delta passed in; the other passes are called
// without one. They therefore have to come after Time::BeginFrame.
void Engine::AddCorePhases() {
  Engine::AddPhase("time", phase::kTime, [](double dt) {
    Time::BeginFrame(dt);
    SceneManager::SetInFrame(true);
  });
  Engine::AddPhase("main thread", phase::kMainThread, [](double) { main_thread::Drain(); });
  Engine::AddPhase("hooks", phase::kHooks, [](double dt) { RunHooks(E().pre, dt); });
  Engine::AddPhase("start", phase::kStart, [](double) { World::StartPass(); });
  Engine::AddPhase("update", phase::kUpdate, [](double) { World::UpdatePass(); });
  Engine::AddPhase("routines", phase::kRoutines, [](double) { RoutineScheduler::Tick(); });
  Engine::AddPhase("tweens", phase::kTweens, [](double) { Tween::Tick(); });
  Engine::AddPhase("late update", phase::kLateUpdate, [](double) { World::LateUpdatePass(); });
  Engine::AddPhase("post hooks", phase::kPostHooks, [](double dt) { RunHooks(E().post, dt); });
  Engine::AddPhase("destroy", phase::kDestroy, [](double) { World::DestroyPass(); });
  // The in-frame mark set by the time phase is taken off before SceneManager::Update, which runs
  // once the destroy pass is over.
  Engine::AddPhase("scene loads", phase::kSceneLoads, [](double) {
    SceneManager::SetInFrame(false);
    SceneManager::Update();
  });
  Engine::AddPhase("prefs", phase::kPrefs, [](double) { Prefs::Save(); });
}

// A variable that is set but empty counts as unset; the last resort is a folder under the working
// directory.
std::filesystem::path Engine::DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "tolvenari";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "tolvenari";
  return std::filesystem::current_path() / "tolvenari-data";
}

// The order matters: empty paths are filled in before anything uses them, settings are loaded
// before the seed is read from them, and the core is ready before any module's init runs.
void Engine::Init(const EngineOptions& options) {
  if (E().initialised) Shutdown();
  EngineState& e = E();
  e.options = options;
  if (e.options.assetsDir.empty()) e.options.assetsDir = TOLVENARI_SOURCE_ASSETS;
  if (e.options.dataDir.empty()) e.options.dataDir = DefaultDataDir();
  std::error_code ec;
  // The error_code form does not throw, so Init carries on when the folder cannot be made.
  std::filesystem::create_directories(e.options.dataDir, ec);
  Log::ClearLines();
  if (e.options.logToFile) Log::SetFile(e.options.dataDir / "log.txt");
  main_thread::Reset();
  Assets::SetRoot(e.options.assetsDir);
  Settings::Load(e.options.assetsDir, e.options.dataDir, e.options.settingsOverrides);
  Application::ResetForTests();
  Application::SetPersistentDataPath(e.options.dataDir);
  Prefs::Open(e.options.dataDir);
  Random::Seed(e.options.seeded ? e.options.seed : static_cast<uint64_t>(Settings::GetInt("seed", 0)));
  Time::Reset();
  World::Reset();
  SceneManager::Reset();
  // Added before the modules' init, so a module's phase with the same order as a core phase runs
  // after it.
  AddCorePhases();
  for (const EngineModule& m : SortedModules())
    if (m.init) m.init();
  // Set last: initialised() still says false while the modules' init functions run.
  e.initialised = true;
}

// Does nothing unless Init has completed. Modules go first and in reverse order, so each can still
// use the core and the modules set up before it.
void Engine::Shutdown() {
  EngineState& e = E();
  if (!e.initialised) return;
  auto modules = SortedModules();
  for (auto it = modules.rbegin(); it != modules.rend(); ++it)
    if (it->shutdown) it->shutdown();
  RoutineScheduler::Clear();
  Tween::KillAll();
  World::Reset();
  SceneManager::Reset();
  Prefs::Close();
  Log::SetFile({});
  main_thread::Reset();
  // Without this the next Init would add the core phases a second time and every pass would run
  // twice per frame.
  e.phases.clear();
  e.added.clear();
  e.pre.clear();
  e.post.clear();
  e.initialised = false;
}

bool Engine::initialised() { return E().initialised; }

const EngineOptions& Engine::options() { return E().options; }

void Engine::Frame(double unscaledDelta) {
  EngineState& e = E();
  // Phases join only between frames (see AddPhase), so the list holds still;
  // the guard lets them join even when a phase throws.
  struct Between {
    EngineState& e;
    ~Between() {
      e.inFrame = false;
      for (Phase& p : e.added) Insert(e.phases, std::move(p));
      e.added.clear();
    }
  } between{e};
  e.inFrame = true;
  for (const Phase& p : e.phases) p.run(unscaledDelta);
}

void Engine::RunFor(double seconds) {
  // The 1e-9 makes a time that rounding left a hair short of the end count as reached, instead of
  // costing one more step. Zero or negative seconds run no frame.
  const double end = Time::unscaledTime() + seconds - 1e-9;
  while (Time::unscaledTime() < end && !Application::quitRequested()) Step();
}

void Engine::AddPhase(std::string name, int order, std::function<void(double)> fn) {
  EngineState& e = E();
  Phase p{std::move(name), order, std::move(fn)};
  // Inserting into the list while Frame iterates over it would invalidate the loop, so the phase
  // waits in added.
  if (e.inFrame) e.added.push_back(std::move(p));
  else Insert(e.phases, std::move(p));
}

// Phases added during the current frame are not listed until it ends.
std::vector<std::string> Engine::PhaseNames() {
  std::vector<std::string> names;
  for (const Phase& p : E().phases) names.push_back(p.name);
  return names;
}

// Takes effect at the next Init, and stays registered through Shutdown.
void Engine::RegisterModule(const EngineModule& module) { Modules().push_back(module); }

void Engine::AddPreUpdateHook(std::function<void(double)> fn) { E().pre.push_back(std::move(fn)); }

// Hooks are counted when their phase runs, so one added during an update still runs in the same
// frame, whereas a pre-update hook added there waits for the next.
void Engine::AddPostFrameHook(std::function<void(double)> fn) { E().post.push_back(std::move(fn)); }

void Engine::SendApplicationPause(bool paused) { World::SendApplicationPause(paused); }

// Prefs are saved after the world's quit handlers, so changes those make are written too. This
// only requests the end of the loop; Shutdown is a separate call.
void Engine::SendApplicationQuit() {
  World::SendApplicationQuit();
  Prefs::Save();
  Application::Quit();
}

}  // namespace engine
