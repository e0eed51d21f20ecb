/*
 * Carries one food through a plate: StoreCookedFood spawns it into activeFood, AddIngredient swaps
 * it for the merged dish, and a tap or the auto-serve in Update hands it out and empties the slot.
 * Each of these steps tests activeFood first, so a full plate refuses a second food and an empty
 * one ignores taps and toppings. The Start methods pick the dish picture and fetch the tap area
 * where the class has one.
 */
#include "stations/DispenserPlate.h"

#include "data/DataController.h"
#include "engine/Object.h"
#include "level/CustomerFactory.h"
#include "level/FoodAnimatorController.h"
#include "level/FoodFactory.h"
#include "level/LevelQueries.h"
#include "level/TapPulse.h"
#include "stations/StationFrame.h"

TV_REGISTER_BEHAVIOUR(CocktailPlateController);
TV_REGISTER_BEHAVIOUR(SodaPlateController);
TV_REGISTER_BEHAVIOUR(JuicePlateController);
TV_REGISTER_BEHAVIOUR(KingCrabPlateController);
TV_REGISTER_BEHAVIOUR(OrangePlate);
TV_REGISTER_BEHAVIOUR(OrangeJuiceMachine);

namespace {
void Appear(Food* food) {
  if (auto* anim = food->gameObject()->GetComponent<FoodAnimatorController>()) anim->Play("FoodAppear");
}
}  // namespace

void DispenserPlate::TakeTapArea() {
  engine::Ref<engine::BoxCollider2D>* area = Collider();
  // OwnWhenSet replaces only a reference that is already filled; an empty one stays empty here,
  // and SetTappable then does nothing. Own looks the box up either way.
  if (!area || (Area() == TapArea::OwnWhenSet && !*area)) return;
  *area = gameObject()->GetComponent<engine::BoxCollider2D>();
  SetTappable(false);
}

void DispenserPlate::SetTappable(bool on) {
  engine::Ref<engine::BoxCollider2D>* area = Collider();
  if (area && *area) (*area)->SetEnabled(on);
}

void DispenserPlate::ShowDish(int level) {
  if (!dish) return;
  const std::string& sprite = levelquery::ForLevel(dishSprites, level);
  // An empty sprite name keeps the picture the scene gave.
  if (!sprite.empty()) dish->sprite = sprite;
}

bool DispenserPlate::StoreCookedFood(int foodId) {
  // Every false return comes before the slot, sound and tap area are touched, so a refusal leaves
  // the plate as it was.
  if (activeFood) return false;
  FoodFactory* factory = FoodFactory::Instance();
  Food* food = factory ? factory->SpawnFoodById(foodId, gameObject()) : nullptr;
  if (!food) return false;
  activeFood = food;
  Appear(food);
  levelfx::PlaySfx(addIngredientSfx);
  SetTappable(true);
  return true;
}

bool DispenserPlate::AddIngredient(int ingredientId) {
  if (!activeFood) return false;
  Food* merged = activeFood->MergeFood(ingredientId);
  // Without a merged dish the plate keeps its present food and stays silent.
  if (!merged) return false;
  activeFood = merged;
  Appear(merged);
  levelfx::PlaySfx(addIngredientSfx);
  return true;
}

void DispenserPlate::OnSelect(const engine::Finger& finger) {
  Selectable::OnSelect(finger);
  ServeFood();
}

void DispenserPlate::ServeFood() {
  // The food has the last word: when OnClick returns false it stays on the plate and the tap area
  // stays on for another try.
  if (!activeFood || !activeFood->OnClick()) return;
  levelfx::PlaySfx(foodServeSfx);
  activeFood.reset();
  SetTappable(false);
}

void DispenserPlate::Update() {
  if (!activeFood || !levelquery::IsItemActive(ServePlateController::kAutoServe)) return;
  CustomerFactory* customers = CustomerFactory::Instance();
  // With no taker for this food it stays on the plate, and the question is asked again next frame.
  if (!customers || !customers->CheckFood(activeFood->FoodId())) return;
  Food* food = activeFood.get();
  customers->ServeFood(food);
  StationFrame::SpawnEffect(autoServeEffect, gameObject()->position());
  food->DisposeFood();
  levelfx::PlaySfx(foodServeSfx);
  activeFood.reset();
}

void CocktailPlateController::Start() {
  DataController* hub = DataController::Instance();
  // Without the data hub the dish is chosen as for level 1.
  plateLevel = hub ? hub->GetGameData().GetMachineState(id) : 1;
  ShowDish(plateLevel);
}

void SodaPlateController::Start() {
  TakeTapArea();
  ShowDish(levelquery::GetMachineLevel(false, id));
  if (dish) dish->SetEnabled(false);
}

void JuicePlateController::Start() {
  TakeTapArea();
  ShowDish(levelquery::GetMachineLevel(false, id));
}

void KingCrabPlateController::Start() {
  TakeTapArea();
  ShowDish(levelquery::GetMachineLevel(false, id));
}

void OrangePlate::Start() {
  if (auto* area = gameObject()->GetComponent<engine::BoxCollider2D>()) area->SetEnabled(false);
}
