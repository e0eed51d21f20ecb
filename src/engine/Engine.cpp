#include "engine/Engine.h"

#include <cstdlib>

#include "engine/Application.h"
#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/view/Presentation.h"
#include "engine/SourceAssets.h"

namespace engine {

namespace {
struct EngineState {
  bool initialised = false;
  EngineOptions options;
  std::vector<std::function<void(double)>> pre, post;
};
EngineState& E() {
  static EngineState e;
  return e;
}
}  // namespace

std::filesystem::path Engine::DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "tolvenari";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "tolvenari";
  return std::filesystem::current_path() / "tolvenari-data";
}

void Engine::Init(const EngineOptions& options) {
  if (E().initialised) Shutdown();
  EngineState& e = E();
  e.options = options;
  if (e.options.assetsDir.empty()) e.options.assetsDir = TOLVENARI_SOURCE_ASSETS;
  if (e.options.dataDir.empty()) e.options.dataDir = DefaultDataDir();
  std::error_code ec;
  std::filesystem::create_directories(e.options.dataDir, ec);
  if (e.options.logToFile) Log::SetFile(e.options.dataDir / "log.txt");
  Assets::SetRoot(e.options.assetsDir);
  Settings::Load(e.options.assetsDir, e.options.dataDir, e.options.settingsOverrides);
  Application::ResetForTests();
  Application::SetPersistentDataPath(e.options.dataDir);
  Prefs::Open(e.options.dataDir);
  Random::Seed(e.options.seeded ? e.options.seed : static_cast<uint64_t>(Settings::GetInt("seed", 0)));
  Time::Reset();
  World::Reset();
  SceneManager::Reset();
  Presentation::Install();
  e.initialised = true;
}

void Engine::Shutdown() {
  EngineState& e = E();
  if (!e.initialised) return;
  Presentation::Uninstall();
  RoutineScheduler::Clear();
  Tween::KillAll();
  World::Reset();
  SceneManager::Reset();
  Prefs::Close();
  Log::SetFile({});
  e.pre.clear();
  e.post.clear();
  e.initialised = false;
}

bool Engine::initialised() { return E().initialised; }

const EngineOptions& Engine::options() { return E().options; }

void Engine::Frame(double unscaledDelta) {
  EngineState& e = E();
  Time::BeginFrame(unscaledDelta);
  SceneManager::SetInFrame(true);
  auto pre = e.pre;
  for (auto& fn : pre) fn(unscaledDelta);
  World::StartPass();
  World::UpdatePass();
  RoutineScheduler::Tick();
  Tween::Tick();
  World::LateUpdatePass();
  auto post = e.post;
  for (auto& fn : post) fn(unscaledDelta);
  World::DestroyPass();
  SceneManager::SetInFrame(false);
  SceneManager::Update();
  Prefs::Save();
}

void Engine::RunFor(double seconds) {
  const double end = Time::unscaledTime() + seconds - 1e-9;
  while (Time::unscaledTime() < end && !Application::quitRequested()) Step();
}

void Engine::AddPreUpdateHook(std::function<void(double)> fn) { E().pre.push_back(std::move(fn)); }

void Engine::AddPostFrameHook(std::function<void(double)> fn) { E().post.push_back(std::move(fn)); }

void Engine::SendApplicationPause(bool paused) { World::SendApplicationPause(paused); }

void Engine::SendApplicationQuit() {
  World::SendApplicationQuit();
  Prefs::Save();
  Application::Quit();
}

}  // namespace engine
