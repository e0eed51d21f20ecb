// Stations that cook nothing: they put an ingredient (a bun, a base, a side)
// onto the serving plates. BunMachine does it on a tap, BunMachine16 by
// itself one empty plate after another with a flying copy of the food; the
// asparagus tray merges its ingredient onto the food a plate holds. They
// stay in Standby, have no clock, never burn and ask no booster.
#pragma once
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/view/SpriteRenderer.h"
#include "level/Machine.h"
#include "level/ServePlateController.h"

// A copy of food foodId flying from `from` to `to` at depth -0.4, quintic
// out, back in the pool as it lands; null when there is no such food.
Food* FlyFoodCopy(engine::Object* from, int foodId, engine::Object* to, float seconds);

class IngredientDispenser : public Machine {
 public:
  std::vector<engine::Ref<ServePlateController>> plates;
  std::vector<std::string> sprites;
  std::string clickAudio;
  bool isEvent = false;
  engine::Ref<engine::SpriteRenderer> ingredientSprite;
  bool isIngredientUnlocked = false;
  engine::Vec3 originScale{1, 1, 1};

  void Start() override;
  // Not a station that derodir: nothing to start, toss or rescue.
  bool FillIngredent() override { return false; }
  // The food onto the first shown plate that takes it. Asks neither whether
  // the level plays nor whether the ingredient is unlocked: tutorials call it.
  bool ServeFood() override;
  void TossFood() override {}
  void BackToWorkingStatus() override {}

 protected:
  void Pulse();
};

class BunMachine : public IngredientDispenser {
 public:
  TV_BEHAVIOUR(BunMachine, Machine, plates, sprites, clickAudio, isEvent, ingredientSprite, isIngredientUnlocked,
               originScale)
  void OnSelect();
  // The picture stays grey while the finger is down.
  void OnSelectUp();
};

class BunMachine16 : public IngredientDispenser {
 public:
  static constexpr float kFlightSeconds = 0.4f;
  static constexpr float kPauseSeconds = 0.15f;
  bool isAutoGiveBun = false;
  TV_BEHAVIOUR(BunMachine16, Machine, plates, sprites, clickAudio, isEvent, ingredientSprite, isIngredientUnlocked,
               originScale, isAutoGiveBun)

  // Feeds before the level starts, after it ends and while locked alike.
  void Update() override;
  // Only the pulse and the sound: the runs feed the plates.
  void OnSelect();
  void OnSelectUp() {}

 private:
  engine::Routine FeedRun();
  void Fly(ServePlateController* plate, size_t index);
};

// A tray whose tap adds its ingredient onto the food of the first plate that
// makes a dish of it. Locked, the whole tray is hidden for the level.
class AsparagusIngredientPlate : public engine::Behaviour {
 public:
  int foodId = 10;
  std::vector<std::string> sprites;
  std::vector<engine::Ref<ServePlateController>> plates;
  std::string clickAudio;
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  bool isEvent = false;
  bool isIngredientUnlocked = false;
  engine::Vec3 originScale{1, 1, 1};
  TV_BEHAVIOUR(AsparagusIngredientPlate, engine::Behaviour, foodId, sprites, plates, clickAudio, spriteRenderer,
               isEvent, isIngredientUnlocked, originScale)

  void Start() override;
  void AddIngredient();
  void OnSelect() { AddIngredient(); }
  void OnSelectUp() {}
};

// Scene dressing of the cheese restaurant: no behaviour of its own.
class CheeseIngredientHolder : public engine::Behaviour {
 public:
  TV_BEHAVIOUR(CheeseIngredientHolder, engine::Behaviour)
};
