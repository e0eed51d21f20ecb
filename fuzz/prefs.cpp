// "prefs.json" as the preference store opens it: whatever it keeps of the file, a save and
// a reopen keep exactly.
#include <filesystem>

#include "FuzzWorld.h"
#include "engine/Files.h"
#include "engine/Prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::filesystem::path dir = fuzz::World().dataDir() / "prefs";
  std::filesystem::create_directories(dir);
  engine::Prefs::Close();
  std::filesystem::remove(dir / "prefs.json.bad");
  engine::WriteFileAtomic(dir / "prefs.json", fuzz::AsText(data, size));

  engine::Prefs::Open(dir);
  engine::Prefs::GetInt("days_played", 1);
  engine::Prefs::GetFloat("volume", 1);
  engine::Prefs::GetString("first_date");
  engine::Prefs::SetInt("fuzz_mark", 7);
  engine::Prefs::Close();
  const auto saved = engine::ReadFile(dir / "prefs.json");
  fuzz::Require(saved.has_value(), "a change is saved");

  engine::Prefs::Open(dir);
  fuzz::Require(engine::Prefs::GetInt("fuzz_mark") == 7, "a saved value reads back");
  // A change and its undoing force a save of what was read.
  engine::Prefs::SetInt("fuzz_mark", 8);
  engine::Prefs::SetInt("fuzz_mark", 7);
  engine::Prefs::Close();
  fuzz::Require(engine::ReadFile(dir / "prefs.json") == saved, "what was read saves as it was");
  fuzz::EndInput();
  return 0;
}
