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

// The file's bytes, or nullopt when it is missing or cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

}  // namespace engine
