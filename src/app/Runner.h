// Command-line options of the executable and the run itself.
#pragma once
#include <string>
#include <vector>

namespace app {

struct RunOptions {
  bool headless = false;
  bool help = false;
  std::string dataDir;
  std::string scene;
  double seconds = -1;  // < 0: until quit
  bool seeded = false;
  unsigned long long seed = 0;
  std::string screenshot;
  std::string play;  // CHAPTER_LEVEL
  bool autoplay = false;
  std::vector<std::string> settings;  // KEY=VALUE
};

bool ParseOptions(const std::vector<std::string>& args, RunOptions& out, std::string& error);
std::string Usage();
int Run(const RunOptions& options);
// After the engine's set-up: the backend's remote configuration from the
// settings, analytics recorded as JSON lines in the data folder
// ("analytics.jsonl"), and the hosted services' completions delivered on the
// main thread at the start of every frame.
void InstallServices();

}  // namespace app
