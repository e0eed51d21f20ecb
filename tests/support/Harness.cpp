/*
 * Brings a headless, seeded engine up on a data folder and takes it down again. The constructor
 * chooses folder and clock once; Start, which Restart shares, reuses both, so files and the manual
 * clock carry over into the next run while the log lines are cleared.
 */
#include "support/Harness.h"

#include <atomic>
#include <random>
#include <unistd.h>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace engine::testing {

namespace {
std::filesystem::path NewTempDir() {
  static std::atomic<int> counter{0};
  std::random_device rd;
  // The process id separates test processes running side by side, the counter separates folders
  // within one process.
  auto dir = std::filesystem::temp_directory_path() / ("tolvenari-test-" + std::to_string(::getpid()) + "-" +
                                                       std::to_string(counter++) + "-" + std::to_string(rd() % 100000));
  std::filesystem::create_directories(dir);
  return dir;
}
}  // namespace

Harness::Harness(const HarnessOptions& options) : options_(options) {
  if (options_.dataDir.empty()) {
    dataDir_ = NewTempDir();
    ownsDir_ = true;
  } else {
    dataDir_ = options_.dataDir;
  }
  clock_ = std::make_shared<ManualClock>();
  Start();
}

void Harness::Start() {
  Log::ClearLines();
  Clock::Set(clock_);
  EngineOptions eo;
  eo.dataDir = dataDir_;
  eo.settingsOverrides = options_.settings;
  eo.seed = options_.seed;
  eo.seeded = true;
  eo.headless = true;
  Engine::Init(eo);
}

Harness::~Harness() {
  Engine::Shutdown();
  Clock::Reset();
  if (ownsDir_) {
    // With an error code a failed removal is ignored instead of throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }
}

void Harness::Restart() {
  // Quit handlers need a live engine, so this precedes Shutdown; the destructor sends no quit.
  Engine::SendApplicationQuit();
  Engine::Shutdown();
  Start();
}

void Harness::Step(int frames) {
  for (int i = 0; i < frames; ++i) Engine::Step();
}

void Harness::StepDelta(double unscaledDelta, int frames) {
  for (int i = 0; i < frames; ++i) Engine::Frame(unscaledDelta);
}

void Harness::Advance(double seconds) {
  // The slack absorbs rounding: 60 steps of 1/60 may sum to just under 1, and Advance(1) would
  // then run a 61st.
  const double end = Time::unscaledTime() + seconds - 1e-9;
  while (Time::unscaledTime() < end) Engine::Step();
}

bool Harness::LoadScene(const std::string& name) { return SceneManager::LoadScene(name); }

Object* Harness::Find(const std::string& path) const { return Object::FindByPath(path); }

}  // namespace engine::testing
