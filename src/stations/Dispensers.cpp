/*
 * Puts ingredients on the shown plates in three ways: a tap offers the food down the plate list
 * until one accepts, a repeating coroutine flies a copy to an empty plate and stores the food
 * after the flight, and a tray merges its ingredient onto food already there. Start comes first,
 * since it records the scale the pulses use and the unlock flag the taps test. List order decides
 * which plate is fed when several could be.
 */
#include "stations/Dispensers.h"

#include <random>

#include "engine/Color.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "level/FoodFactory.h"
#include "level/LevelQueries.h"
#include "level/TapPulse.h"

TV_REGISTER_BEHAVIOUR(BunMachine);
TV_REGISTER_BEHAVIOUR(BunMachine16);
TV_REGISTER_BEHAVIOUR(AsparagusIngredientPlate);
TV_REGISTER_BEHAVIOUR(CheeseIngredientHolder);
TV_REGISTER_METHOD(BunMachine, OnSelect);
TV_REGISTER_METHOD(BunMachine, OnSelectUp);
TV_REGISTER_METHOD(BunMachine16, OnSelect);
TV_REGISTER_METHOD(BunMachine16, OnSelectUp);
TV_REGISTER_METHOD(AsparagusIngredientPlate, OnSelect);
TV_REGISTER_METHOD(AsparagusIngredientPlate, OnSelectUp);

namespace {

constexpr engine::Color kPressed{0.5f, 0.5f, 0.5f, 1};
constexpr engine::Color kWhite{1, 1, 1, 1};
// The flying copy lands smaller on the plates further back.
constexpr float kFlightScales[] = {1.1f, 0.9f, 0.75f};

bool Shown(const engine::Ref<ServePlateController>& plate) { return plate && plate->gameObject()->activeInHierarchy(); }

void ShowLevelSprite(engine::SpriteRenderer* display, const std::vector<std::string>& sprites, bool event, int food) {
  if (!display) return;
  const std::string& sprite = levelquery::ForLevel(sprites, levelquery::GetIngredientLevel(event, food));
  if (!sprite.empty()) display->sprite = sprite;
}

}  // namespace

void IngredientDispenser::Start() {
  originScale = gameObject()->localScale();
  isIngredientUnlocked = levelquery::IsIngredientUnlocked(isEvent, foodId);
  ingredientSprite = gameObject()->GetComponentInChildren<engine::SpriteRenderer>();
  if (!isIngredientUnlocked) {
    // Only the first child is hidden; the station's own object is not switched off, so its Update
    // can go on feeding plates while locked.
    if (engine::Object* first = gameObject()->GetChild(0)) first->SetActive(false);
    return;
  }
  ShowLevelSprite(ingredientSprite.get(), sprites, isEvent, foodId);
}

bool IngredientDispenser::ServeFood() {
  clickTimeStamp = static_cast<float>(engine::Time::time());
  for (const auto& plate : plates) {
    // A plate that refuses is passed over for the next one, so one call fills at most one plate.
    if (Shown(plate) && plate->StoreCookedFood(foodId)) {
      state = MachineStates::Standby;
      return true;
    }
  }
  return false;
}

void IngredientDispenser::Pulse() {
  levelfx::TapPulse(gameObject(), originScale, levelfx::TweenKey("Machine", 100, true));
}

// Pulse, grey picture and sound come before the food is offered, so a tap gets its response even
// when no plate has room.
void BunMachine::OnSelect() {
  if (!isPlaying || !isIngredientUnlocked) return;
  Pulse();
  if (ingredientSprite) ingredientSprite->color = kPressed;
  levelfx::PlaySfx(clickAudio);
  ServeFood();
}

void BunMachine::OnSelectUp() {
  if (ingredientSprite) ingredientSprite->color = kWhite;
}

void BunMachine16::Update() {
  // The flag admits one run at a time. FeedRun clears it as it ends, and the next Update starts
  // another.
  if (isAutoGiveBun) return;
  isAutoGiveBun = true;
  StartCoroutine(FeedRun());
}

engine::Routine BunMachine16::FeedRun() {
  size_t index = 0;
  ServePlateController* target = nullptr;
  for (; index < plates.size(); ++index) {
    if (Shown(plates[index]) && !plates[index]->activeFood) {
      target = plates[index].get();
      break;
    }
  }
  if (target) {
    // Held as a Ref because the plate may be gone by the end of the wait; the test after it then
    // skips the store.
    engine::Ref<ServePlateController> plate = target;
    if (isPlaying && isIngredientUnlocked) Pulse();
    Fly(target, index);
    state = MachineStates::Standby;
    co_await engine::WaitForSeconds(kFlightSeconds);
    if (plate) plate->StoreCookedFood(foodId);
  }
  // This pause also follows a search that found no plate, so a full counter is searched about
  // every 0.15 s instead of each frame. A run that feeds takes about 0.55 s, 0.4 of flight and
  // 0.15 of pause.
  co_await engine::WaitForSeconds(kPauseSeconds);
  isAutoGiveBun = false;
}

void BunMachine16::Fly(ServePlateController* plate, size_t index) {
  Food* copy = FlyFoodCopy(gameObject(), foodId, plate->gameObject(), kFlightSeconds);
  if (!copy) return;
  // The scale goes by place in the plate list: index 0 gives 1.1, index 2 gives 0.75, and index 3
  // or later falls back to 1.
  const float s = index < std::size(kFlightScales) ? kFlightScales[index] : 1.0f;
  engine::Tween::Scale(copy->gameObject(), engine::Vec3{s, s, s}, kFlightSeconds)
      .SetEase(engine::Ease::OutQuint)
      .SetId(levelfx::TweenKey("FoodPropScale", 100, true));
}

Food* FlyFoodCopy(engine::Object* from, int foodId, engine::Object* to, float seconds) {
  FoodFactory* factory = FoodFactory::Instance();
  Food* copy = factory ? factory->SpawnFoodById(foodId, from) : nullptr;
  if (!copy) return nullptr;
  engine::Object* flying = copy->gameObject();
  engine::Vec3 start = flying->position();
  // Start and end share one depth, so the copy keeps it for the whole flight.
  start.z = -0.4f;
  flying->SetPosition(start);
  engine::Vec3 end = to->position();
  end.z = -0.4f;
  engine::Ref<Food> food = copy;
  engine::Tween::Move(flying, end, seconds)
      .SetEase(engine::Ease::OutQuint)
      .SetId(levelfx::TweenKey("FoodProp", 100, true))
      .OnComplete([food] {
        // The copy may be gone before the tween completes, so the callback holds a Ref and tests
        // it before hiding and disposing.
        if (!food) return;
        food->gameObject()->SetActive(false);
        food->DisposeFood();
      });
  return copy;
}

void BunMachine16::OnSelect() {
  Pulse();
  levelfx::PlaySfx(clickAudio);
}

void AsparagusIngredientPlate::Start() {
  originScale = gameObject()->localScale();
  isIngredientUnlocked = levelquery::IsIngredientUnlocked(isEvent, foodId);
  if (!isIngredientUnlocked) {
    gameObject()->SetActive(false);
    return;
  }
  ShowLevelSprite(spriteRenderer.get(), sprites, isEvent, foodId);
}

// The tray pulses on each unlocked tap, even if no plate can use the ingredient. The loop stops at
// the first plate that merges it, so one tap changes one dish.
void AsparagusIngredientPlate::AddIngredient() {
  if (!isIngredientUnlocked) return;
  levelfx::TapPulse(gameObject(), originScale, levelfx::TweenKey("Topping", 100, true));
  for (const auto& plate : plates)
    if (Shown(plate) && plate->AddIngredient(foodId)) return;
}
