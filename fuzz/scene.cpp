// A scene file with every behaviour of the game registered, loaded over the shipped
// templates, run for a few frames and unloaded again.
#include <filesystem>

#include "FuzzWorld.h"
#include "engine/Assets.h"
#include "engine/Files.h"
#include "engine/Scene.h"
#include "engine/SourceAssets.h"

namespace {

const std::filesystem::path& AssetsRoot() {
  static const std::filesystem::path root = [] {
    const std::filesystem::path dir = fuzz::World().dataDir() / "assets";
    std::filesystem::create_directories(dir / "Scenes");
    std::filesystem::copy(std::filesystem::path(TOLVENARI_SOURCE_ASSETS) / "Templates", dir / "Templates",
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    engine::WriteFileAtomic(dir / "Scenes" / "Empty.json", R"({"objects": []})");
    engine::Assets::SetRoot(dir);
    return dir;
  }();
  return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::WriteFileAtomic(AssetsRoot() / "Scenes" / "Fuzz.json", fuzz::AsText(data, size));
  if (engine::SceneManager::LoadScene("Fuzz")) fuzz::World().Step(2);
  fuzz::Require(engine::SceneManager::LoadScene("Empty"), "an empty scene always loads");
  fuzz::World().Step();
  fuzz::EndInput();
  return 0;
}
