// Whole-file reads and crash-safe whole-file writes: a reader sees the old file or the new
// one, never a half-written one.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Writes "<path>.tmp" beside the target, syncs it to disk and renames it over the target.
// Creates missing parent folders. On failure logs, removes the temporary file, leaves the
// target as it was and returns false.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes);

// Why files cannot be kept in the folder (a file in its place, a place that cannot be made,
// no right to write), or nullopt when a file can be made there. Makes the folder when it is
// missing; a file it makes to try is removed at once. Logs nothing.
std::optional<std::string> FolderWriteProblem(const std::filesystem::path& folder);

// The file's bytes, or nullopt when it is missing or cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

}  // namespace engine
