// Text assets shipped in the assets folder, named by a relative path without extension
// ("RestaurantsData/res_config_1"). Nothing outside the folder can be reached through it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Assets {
 public:
  // Starts as the source tree's assets folder.
  static void SetRoot(const std::filesystem::path& root);
  static const std::filesystem::path& Root();

  // Tries the path as given, then with ".json", then with ".txt". Absolute paths and paths
  // with a ".." part are refused with a log line.
  static std::optional<std::string> ReadText(std::string_view path);
  static bool Exists(std::string_view path);
  // Names without extension of the ".json" and ".txt" files directly in the folder, sorted
  // by byte order; an empty folder name lists the root.
  static std::vector<std::string> List(std::string_view folder);
  // The same files with their extension, each the one ReadText would pick for its
  // name (".json" before ".txt"), so reading them probes nothing.
  static std::vector<std::string> ListFiles(std::string_view folder);
};

}  // namespace engine
