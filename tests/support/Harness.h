// A fresh engine per test: a temporary data folder, a fixed 1/60 s step, a
// manual wall clock and a fixed seed. Tests step frames or advance seconds
// and look at objects, files and the log.
#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Object.h"

namespace engine::testing {

struct HarnessOptions {
  std::vector<std::string> settings;  // "KEY=VALUE"
  std::filesystem::path dataDir;      // empty: a new temporary folder
  uint64_t seed = 1;
};

class Harness {
 public:
  Harness() : Harness(HarnessOptions{}) {}
  explicit Harness(const HarnessOptions& options);
  ~Harness();
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  void Step(int frames = 1);
  // Frames of an explicit unscaled delta, for irregular frame times.
  void StepDelta(double unscaledDelta, int frames = 1);
  // Steps fixed frames until this many seconds of unscaled time have passed.
  void Advance(double seconds);
  bool LoadScene(const std::string& name);
  Object* Find(const std::string& path) const;
  const std::filesystem::path& dataDir() const { return dataDir_; }
  ManualClock& clock() { return *clock_; }
  // Ends this run and starts a new one on the same data folder.
  void Restart();

 private:
  void Start();
  HarnessOptions options_;
  std::filesystem::path dataDir_;
  bool ownsDir_ = false;
  std::shared_ptr<ManualClock> clock_;
};

}  // namespace engine::testing
