// A player's "settings.json" over the shipped one, then every typed getter on every key.
#include <filesystem>
#include <string>
#include <vector>

#include "FuzzWorld.h"
#include "engine/Files.h"
#include "engine/Json.h"
#include "engine/Settings.h"
#include "engine/SourceAssets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::filesystem::path dir = fuzz::World().dataDir() / "settings";
  engine::WriteFileAtomic(dir / "settings.json", fuzz::AsText(data, size));
  // The override is given on every load, whatever seed the input's file may hold; the check below
  // relies on it.
  engine::Settings::Load(TOLVENARI_SOURCE_ASSETS, dir, {"seed=3"});
  // The keys are copied first, so the getters don't run while the settings are being iterated.
  std::vector<std::string> keys;
  for (const auto& [key, value] : engine::Settings::All().items()) keys.push_back(key);
  for (const std::string& key : keys) {
    fuzz::Require(engine::Settings::Has(key), "a listed key is there");
    // Each getter meets values of other types too; the results are dropped, as only getting
    // through matters.
    engine::Settings::GetString(key);
    engine::Settings::GetBool(key);
    engine::Settings::GetInt(key);
    engine::Settings::GetDouble(key);
  }
  fuzz::Require(engine::Settings::GetInt("seed") == 3, "an override wins over the files");
  // Leaves no settings behind for the next input.
  engine::Settings::Clear();
  fuzz::EndInput();
  return 0;
}
