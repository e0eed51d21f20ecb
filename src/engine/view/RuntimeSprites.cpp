/*
 * Maps sprite names to image files and pixel sizes in one process-wide table. Registering decodes
 * the file to check and measure it, then keeps the path and size but not the pixels. Changes to
 * the table also drop the display's copy and the cached sizes, so that later lookups do not use
 * the old image.
 */
#include "engine/view/RuntimeSprites.h"

#include <SDL2/SDL_image.h>

#include <map>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/view/Display.h"
#include "engine/view/Drawable.h"

namespace engine {

namespace {
struct RuntimeSprite {
  std::filesystem::path file;
  Vec2 size;
};
// Built on first use, so a call during static initialisation still finds a constructed map.
std::map<std::string, RuntimeSprite>& Sprites() {
  static std::map<std::string, RuntimeSprite> m;
  return m;
}

// Whatever was drawn or measured under the name is out of date.
void Changed(const std::string& name) {
  Display::ForgetSprite(name);
  ClearSpriteSizes();
}
}  // namespace

bool RegisterSpriteFile(const std::string& name, const std::filesystem::path& file) {
  const std::filesystem::path path =
      file.is_relative() ? std::filesystem::path(Application::persistentDataPath()) / file : file;
  // Decoding the whole image is the only check that a download is not cut short.
  SDL_Surface* image = IMG_Load(path.string().c_str());
  if (!image) {
    Log::Warning("Sprite \"" + name + "\" not registered: " + path.string() + " is not a readable image (" +
                 IMG_GetError() + ")");
    return false;
  }
  const Vec2 size{static_cast<float>(image->w), static_cast<float>(image->h)};
  SDL_FreeSurface(image);
  // The resolved path is stored, and an earlier entry of the same name is replaced.
  Sprites()[name] = {path, size};
  Changed(name);
  return true;
}

void UnregisterSprite(const std::string& name) {
  // An unknown name erases nothing and leaves the caches alone.
  if (Sprites().erase(name)) Changed(name);
}

std::filesystem::path RuntimeSpriteFile(const std::string& name) {
  auto it = Sprites().find(name);
  return it == Sprites().end() ? std::filesystem::path() : it->second.file;
}

std::optional<Vec2> RuntimeSpriteSize(const std::string& name) {
  auto it = Sprites().find(name);
  if (it == Sprites().end()) return std::nullopt;
  return it->second.size;
}

void ClearRuntimeSprites() {
  auto& m = Sprites();
  // The names are read from the map, so this loop must run before it is emptied.
  for (const auto& [name, sprite] : m) Display::ForgetSprite(name);
  m.clear();
  ClearSpriteSizes();
}

}  // namespace engine
