// The combo bar: dishes served in quick succession make a chain; the third,
// fourth and fifth dish of a chain pay a gold bonus with a sound and an
// effect, a sixth starts the chain again at one, and a chain breaks when no
// dish comes within the window (1.5 s for the hardest tier, else 2 s).
#pragma once
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/Graphic.h"
#include "level/ComboTextController.h"

class GameController;

class ComboBarController : public engine::Behaviour {
 public:
  static constexpr int COMBO_COOLDOWN = 2;
  int combo = 0;
  float comboTimeStamp = 0;
  // Holds the window open until the first bonus (tutorials teach the combo).
  bool isTut = false;
  engine::Ref<ComboTextController> goldBonusEffect;
  engine::Ref<engine::Object> combo3Effect;
  engine::Ref<engine::Object> combo4Effect;
  engine::Ref<engine::Object> combo5Effect;
  // Gold at chain lengths 3, 4 and 5.
  std::vector<int> combosBonus{5, 10, 20};
  std::vector<std::string> comboSoundSfx;
  engine::Ref<engine::Image> comboCountDown;
  std::vector<engine::Ref<engine::Object>> comboLevels;
  bool isPro = false;
  engine::Ref<GameController> gameController;
  TV_BEHAVIOUR(ComboBarController, engine::Behaviour, isTut, goldBonusEffect, combo3Effect, combo4Effect, combo5Effect,
               combosBonus, comboSoundSfx, comboCountDown, comboLevels)

  void Start() override;
  void Update() override;

  int Combo() const { return combo; }
  void SetCombo(int value);

  // The effect and the bonus text of a chain of 3, 4 or 5 at a served dish.
  void SpawnComboEffect(engine::Vec3 spawnPos, int newCombo);
};
