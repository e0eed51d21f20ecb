/*
 * Shows the sprite of a numbered type on an icon, or blanks it.
 */
#include "level/LevelIcons.h"

#include "engine/Log.h"
#include "engine/view/SpriteRenderer.h"

namespace levelicons {

void ShowTypeSprite(engine::Object* icon, const std::vector<std::string>& sprites, int type, const std::string& what) {
  if (!icon) return;
  auto* renderer = icon->GetComponent<engine::SpriteRenderer>();
  if (!renderer) return;
  // Types count from 1: with three sprites, types 1 to 3 use indexes 0 to 2, while 0 and 4 are
  // unknown.
  const bool known = type >= 1 && type <= static_cast<int>(sprites.size());
  if (!known)
    engine::Log::Warning(icon->Path() + ": no " + what + " icon for type " + std::to_string(type) + "; left blank");
  renderer->sprite = known ? sprites[static_cast<size_t>(type - 1)] : std::string();
  renderer->SetEnabled(known);
}

}  // namespace levelicons
