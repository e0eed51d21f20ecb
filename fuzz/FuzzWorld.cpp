#include "FuzzWorld.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/SourceAssets.h"

namespace fuzz {

engine::testing::Harness& World() {
  static engine::testing::Harness* world = [] {
    auto* h = new engine::testing::Harness();
    engine::Assets::SetRoot(TOLVENARI_SOURCE_ASSETS);
    // Millions of inputs would fill the disk through log.txt and the terminal with noise.
    engine::Log::SetFile({});
    engine::Log::SetMinLevel(engine::LogLevel::Error);
    return h;
  }();
  return *world;
}

std::filesystem::path WriteDataFile(const std::string& name, std::string_view bytes) {
  const std::filesystem::path path = World().dataDir() / name;
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return path;
}

void Require(bool holds, std::string_view what) {
  if (holds) return;
  std::fprintf(stderr, "broken promise: %.*s\n", static_cast<int>(what.size()), what.data());
  std::abort();
}

void EndInput() {
  engine::Log::ClearLines();
  // Registered after the first input, so it runs before the destructors of the statics that
  // input brought to life.
  static const bool registered = [] {
    std::atexit([] {
      std::fflush(nullptr);
      std::_Exit(0);
    });
    return true;
  }();
  (void)registered;
}

}  // namespace fuzz
