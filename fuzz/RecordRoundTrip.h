// The save-file targets' shared check: whatever the file held, the record the store ends
// up with (loaded, or fresh when the file did not read) is saved and loads back unchanged.
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>

#include "FuzzWorld.h"
#include "data/GameData.h"
#include "engine/Fields.h"
#include "engine/Nrbf.h"

namespace fuzz {

inline void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// load() runs the store's own load over the file at path; record() is what it holds then.
inline void CheckRecordRoundTrip(const std::filesystem::path& path, std::string_view bytes,
                                 const std::function<void()>& load, const std::function<GameData&()>& record) {
  WriteBytes(path, bytes);
  load();
  const std::string first = engine::ToJsonText(record());
  WriteBytes(path, engine::EncodeNrbfString(first));
  load();
  const std::string second = engine::ToJsonText(record());
  Require(first == second, "a saved record loads back unchanged");
  EndInput();
}

}  // namespace fuzz
