// A counter or plate picture that follows the upgrade level of a station kind.
#pragma once
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/view/SpriteRenderer.h"

class PlateSpriteController : public engine::Behaviour {
 public:
  int id = 1100;
  engine::Ref<engine::SpriteRenderer> PlateSprite;
  std::vector<std::string> sprites;
  TV_BEHAVIOUR(PlateSpriteController, engine::Behaviour, id, PlateSprite, sprites)

  void Start() override;
};
