// The icons of a level's objective, limit and condition, picked from a
// scene's sprite list by type (type 1 is the first sprite).
#pragma once
#include <string>
#include <vector>

#include "engine/Object.h"

namespace levelicons {

// Puts the sprite of `type` on the icon's renderer. A type the list has no
// sprite for leaves the icon blank and logs, naming `what` ("objective").
void ShowTypeSprite(engine::Object* icon, const std::vector<std::string>& sprites, int type, const std::string& what);

}  // namespace levelicons
