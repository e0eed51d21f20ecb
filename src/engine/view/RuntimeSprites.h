// Sprites that arrive while the game runs (downloaded campaign images): a file
// in the data folder registered under a sprite name, drawn by every
// SpriteRenderer and UI Image of that name in place of the shipped asset.
#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "engine/Math.h"

namespace engine {

// A relative path is taken from the data folder. False, with a log line, when
// the file does not decode as an image; an earlier registration of the name
// then stays as it was.
bool RegisterSpriteFile(const std::string& name, const std::filesystem::path& file);
void UnregisterSprite(const std::string& name);

// The registered file of a sprite name; empty when there is none.
std::filesystem::path RuntimeSpriteFile(const std::string& name);
// Its pixel size, read when it was registered.
std::optional<Vec2> RuntimeSpriteSize(const std::string& name);
void ClearRuntimeSprites();

}  // namespace engine
