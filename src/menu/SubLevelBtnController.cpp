/*
 * Shows one marker's state by taking each sprite from a two-entry list and switching the stars and
 * key mark on or off.
 */
#include "menu/SubLevelBtnController.h"

TV_REGISTER_BEHAVIOUR(SubLevelBtnController);

namespace {
const std::string& Pick(const std::vector<std::string>& sprites, bool active) {
  // Static because Pick returns a reference to it when the list is too short.
  static const std::string none;
  const size_t i = active ? 1 : 0;
  return i < sprites.size() ? sprites[i] : none;
}
}  // namespace

void SubLevelBtnController::Init(bool isActive, bool isKey) {
  if (level) level->sprite = Pick(levelBtnSprites, isActive);
  for (auto& background : starBackgrounds)
    if (background) background->sprite = Pick(starBackgroundSprites, isActive);
  for (auto& star : stars)
    if (star) star->SetActive(isActive);
  if (key) key->SetActive(isKey);
}
