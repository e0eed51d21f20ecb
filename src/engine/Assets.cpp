/*
 * Maps relative asset names to files under a replaceable root, then reads or lists them. Inside
 * turns away paths that could leave the root. Reading and existence checks go on through Resolve,
 * which tries the extensions, while listing uses the joined folder directly. List is ListFiles
 * with the extensions cut off, so both give the same order and the same choice between files that
 * share a name.
 */
#include "engine/Assets.h"

#include <algorithm>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/SourceAssets.h"

namespace engine {

namespace {

std::filesystem::path& RootPath() {
  static std::filesystem::path root = TOLVENARI_SOURCE_ASSETS;
  return root;
}

// The asset path joined to the root, or nullopt when it could point outside the root.
std::optional<std::filesystem::path> Inside(std::string_view path) {
  const std::filesystem::path relative{std::string(path)};
  // On Windows "C:x" is not absolute yet has a root name, and joining it could drop the assets
  // root; has_root_path catches it.
  bool escapes = relative.is_absolute() || relative.has_root_path();
  // Whole parts are compared, so "a..b" passes while "a/../b" is refused although it would end up
  // inside.
  for (const auto& part : relative) {
    if (part == "..") escapes = true;
  }
  if (escapes) {
    Log::Error("Asset path \"" + std::string(path) + "\" is refused: it must stay inside the assets folder");
    return std::nullopt;
  }
  return RootPath() / relative;
}

std::optional<std::filesystem::path> Resolve(std::string_view path) {
  const std::optional<std::filesystem::path> base = Inside(path);
  // Inside accepts an empty path as the root itself, which listing relies on; here it names no
  // file.
  if (!base || path.empty()) return std::nullopt;
  for (const char* extension : {"", ".json", ".txt"}) {
    std::filesystem::path candidate = *base;
    // Appends to the name instead of replacing an extension, so "v1.2" is tried as "v1.2.json" and
    // not "v1.json".
    candidate += extension;
    // With an error code, a path that can't be checked counts as no match instead of throwing.
    std::error_code ec;
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
  }
  return std::nullopt;
}

}  // namespace

void Assets::SetRoot(const std::filesystem::path& root) { RootPath() = root; }

const std::filesystem::path& Assets::Root() { return RootPath(); }

std::optional<std::string> Assets::ReadText(std::string_view path) {
  const std::optional<std::filesystem::path> file = Resolve(path);
  if (!file) return std::nullopt;
  return ReadFile(*file);
}

bool Assets::Exists(std::string_view path) { return Resolve(path).has_value(); }

std::vector<std::string> Assets::ListFiles(std::string_view folder) {
  std::vector<std::string> names;
  const std::optional<std::filesystem::path> dir = Inside(folder);
  if (!dir) return names;
  std::error_code ec;
  std::filesystem::directory_iterator it(*dir, ec);
  if (ec) {
    Log::Warning("Asset folder \"" + std::string(folder) + "\" cannot be listed: " + ec.message());
    return names;
  }
  for (const auto& entry : it) {
    const std::filesystem::path& file = entry.path();
    const std::filesystem::path extension = file.extension();
    if ((extension == ".json" || extension == ".txt") && entry.is_regular_file(ec)) {
      names.push_back(file.filename().string());
    }
  }
  // By name without extension, then ".json" before ".txt" ('j' < 't'); one file per
  // name, as ReadText sees it.
  auto stem = [](const std::string& name) { return std::string_view(name).substr(0, name.rfind('.')); };
  std::sort(names.begin(), names.end(),
            [&](const std::string& a, const std::string& b) { return stem(a) != stem(b) ? stem(a) < stem(b) : a < b; });
  // unique drops only neighbours, so it needs the sort above: "a.txt", "b.json", "a.json" sorts to
  // "a.json", "a.txt", "b.json" and leaves "a.json", "b.json".
  names.erase(std::unique(names.begin(), names.end(),
                          [&](const std::string& a, const std::string& b) { return stem(a) == stem(b); }),
              names.end());
  return names;
}

std::vector<std::string> Assets::List(std::string_view folder) {
  std::vector<std::string> names = ListFiles(folder);
  for (std::string& name : names) name.erase(name.rfind('.'));
  return names;
}

}  // namespace engine
