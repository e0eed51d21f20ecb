/*
 * Runs dispensers as a timed loop: FillIngredent starts the work countdown, Update carries it
 * through Completed, where a short hold ends with the plates being filled, and back to Standby,
 * where an empty plate starts the next batch. The traits decide which steps a station takes, and
 * the virtual hooks let the Kachang, soda and soup stations change the looks without touching the
 * cycle. WineMachine replaces Start and Update and keeps its food in its own list instead of on
 * plates. FillIngredent accepts only Standby, so code that restarts a batch sets that state first.
 */
#include "stations/RefillMachine.h"

#include "engine/Object.h"
#include "level/CustomerFactory.h"
#include "level/FoodFactory.h"
#include "level/LevelQueries.h"
#include "level/TapPulse.h"
#include "stations/ServeFirstFood.h"

TV_REGISTER_BEHAVIOUR(GreenTeaMachine);
TV_REGISTER_BEHAVIOUR(JuiceMachineController);
TV_REGISTER_BEHAVIOUR(KachangMachine);
TV_REGISTER_BEHAVIOUR(SodaMachineController);
TV_REGISTER_BEHAVIOUR(SoupMachine);
TV_REGISTER_BEHAVIOUR(PizzaCocktailMachineController);
TV_REGISTER_BEHAVIOUR(CheeseMachineController);
TV_REGISTER_BEHAVIOUR(WineMachine);
TV_REGISTER_METHOD(GreenTeaMachine, OnSelect);
TV_REGISTER_METHOD(JuiceMachineController, OnSelect);
TV_REGISTER_METHOD(SodaMachineController, OnSelect);
TV_REGISTER_METHOD(PizzaCocktailMachineController, OnSelect);
TV_REGISTER_METHOD(CheeseMachineController, OnSelect);
TV_REGISTER_METHOD(WineMachine, OnSelect);

namespace {

bool Shown(const engine::Object* o) { return o && o->activeInHierarchy(); }

bool Wanted(int foodId) {
  CustomerFactory* customers = CustomerFactory::Instance();
  return customers && customers->CheckFood(foodId);
}

}  // namespace

void RefillMachine::CreateDispenser(Reads reads) {
  // Saved because CreateFrame may set this field; a wrapper assigned in the scene wins and is put
  // back below.
  const engine::Ref<MachineAnimationController> fromScene = animationController;
  // The event unlock is asked only when the station reads by switch and is marked as an event one;
  // otherwise the normal unlock counts.
  isMachineUnlock = levelquery::IsMachineUnlocked(reads == Reads::Switch && isEvent, id);
  // A locked cheese station never gets a clock.
  const engine::Ref<MachineClockController> clock = clockTemplate;
  // CreateFrame then finds no template to make a clock from. The template is restored right after,
  // so the field itself is not lost.
  if (traits().lockHides && !isMachineUnlock) clockTemplate.reset();
  CreateFrame(reads, TapArea::None);
  clockTemplate = clock;
  if (fromScene) animationController = fromScene;
  state = MachineStates::Standby;
  if (traits().lockHides) {
    if (engine::Object* first = gameObject()->GetChild(0)) first->SetActive(isMachineUnlock);
    if (clockPos) clockPos->SetActive(isMachineUnlock);
  }
}

void RefillMachine::Start() {
  CreateDispenser(Reads::Normal);
  const int count = levelquery::GetMachineCount(false, id);
  // Plates are shown up to the station's count: with three plates and a count of 2, plates 0 and 1
  // show and plate 2 is hidden. A locked station shows none. Hidden plates are skipped when
  // waiting and when filling.
  for (size_t i = 0; i < plates.size(); ++i)
    if (plates[i]) plates[i]->gameObject()->SetActive(isMachineUnlock && static_cast<int>(i) < count);
  ChooseLooks();
  if (traits().startsItself) StartCoroutine(FirstBatch());
}

// Update may already have started a batch by the time the frame has passed; FillIngredent then
// returns false and the running batch goes on undisturbed.
engine::Routine RefillMachine::FirstBatch() {
  co_await engine::NextFrame();
  FillIngredent();
}

void RefillMachine::ChooseLooks() { SetSkin(traits().skin == Skin::StationLevel ? MachineLevel() : IngredientLevel()); }

void RefillMachine::PlayStage(const Stage& stage) {
  if (stage.name.empty()) return;
  if (stage.speed > 0) Play(stage.name, stage.loop, stage.speed);
  else Play(stage.name, stage.loop);
}

void RefillMachine::PauseLooks() {
  if (animationController) animationController->Pause();
}

// A single shown plate without food is enough, so a batch can start while the other plates are
// still full.
bool RefillMachine::Waiting() const {
  for (const auto& plate : plates)
    if (plate && Shown(plate->gameObject()) && !plate->activeFood) return true;
  return false;
}

bool RefillMachine::FillIngredent() {
  if (state != MachineStates::Standby) return false;
  StartCountdown(workDuration);
  ApplyInstantCook(traits().effectOffset);
  state = MachineStates::Working;
  PlayWork();
  return true;
}

void RefillMachine::Update() {
  // A stopped or locked station keeps its state and countdown, and picks up from there when it
  // runs again.
  if (!isPlaying || (traits().lockHides && !isMachineUnlock)) {
    if (traits().pausesWhenStopped) PauseLooks();
    return;
  }
  switch (state) {
    case MachineStates::Working: {
      const bool done = RunWork();
      if (!done) {
        WhileWorking();
        return;
      }
      WorkEnded();
      state = MachineStates::Completed;
      HideClock();
      // The hold uses the same countdown as the work, so it can start only once the work is over.
      StartCountdown(kHoldSeconds);
      return;
    }
    case MachineStates::Completed:
      if (!RunCountdown()) return;
      levelfx::PlaySfx(completeSfx);
      // Idle plays at most once per batch, and playing before the fill takes precedence.
      // PizzaCocktailMachineController has both flags on, so it idles before the plates are filled
      // and not again after.
      if (traits().idleBeforeFill) PlayIdle();
      FillPlates();
      if (traits().idleAtHoldEnd && !traits().idleBeforeFill) PlayIdle();
      state = MachineStates::Standby;
      return;
    case MachineStates::Standby:
      if (traits().startsItself && Waiting()) FillIngredent();
      return;
    case MachineStates::Burned:
      return;
  }
}

void RefillMachine::FillPlates() {
  for (const auto& plate : plates)
    if (plate && Shown(plate->gameObject())) plate->StoreCookedFood(foodId);
}

// No pulse, and neither the level's end nor the unlock is asked.
void RefillMachine::OnSelect() {
  // The order matters: a station without a tap handler or a dish nobody wants ends here, before
  // any plate is touched.
  if (!traits().serves || !Wanted(foodId)) return;
  if (!stations::ServeFirstFood(plates, foodServeSfx)) return;
  // Standby is forced because FillIngredent refuses any other state. A batch under way is dropped
  // and its work time starts from the beginning; when nothing was served, the return above leaves
  // it running.
  state = MachineStates::Standby;
  FillIngredent();
}

// The two skins follow different upgrades: the body the station's level, the station's own
// animation the ingredient's.
void KachangMachine::ChooseLooks() {
  if (machineBody) machineBody->SetMachineSkin(std::to_string(MachineLevel()));
  SetSkin(IngredientLevel());
}

void KachangMachine::PlayWork() {
  Play("lv1", true);
  if (machineBody) machineBody->PlayAnimation("lv1", false);
}

void KachangMachine::PlayIdle() {
  Play("idle", false);
  if (machineBody) machineBody->PlayAnimation("idle", false);
}

void SodaMachineController::ChooseLooks() {
  RefillMachine::ChooseLooks();
  const int level = MachineLevel();
  if (machineBody) {
    const std::string& sprite = levelquery::ForLevel(machineBodiesSprites, level);
    if (!sprite.empty()) machineBody->sprite = sprite;
  }
  if (machineBodyCoc) {
    const std::string& cup = levelquery::ForLevel(machineBodiesCoc, level);
    if (!cup.empty()) machineBodyCoc->sprite = cup;
  }
  ShowCup(false);
}

void SodaMachineController::ShowCup(bool on) {
  if (machineBodyCoc) machineBodyCoc->gameObject()->SetActive(on);
}

void SodaMachineController::PlayWork() {
  // WorkEnded leaves the animation paused, so it has to be resumed before the next batch can be
  // seen moving.
  if (animationController) animationController->Resume();
  Play("doing", true);
}

// The cup shows while the first plate has nothing to show for it.
void SodaMachineController::WhileWorking() {
  // The list is checked before front(), which must not be called on an empty vector.
  if (!plateList_.Has(0, plates.size(), gameObject())) return;
  const auto& first = plates.front();
  if (!first || !Shown(first->gameObject()) || !first->activeFood) ShowCup(true);
}

void SodaMachineController::WorkEnded() {
  ShowCup(false);
  PauseLooks();
}

void SoupMachine::ChooseLooks() {
  RefillMachine::ChooseLooks();
  if (!machineBody) return;
  const std::string& sprite = levelquery::ForLevel(machineBodiesSprites, MachineLevel());
  if (!sprite.empty()) machineBody->sprite = sprite;
}

// Replaces the base Start, so no plates are shown or hidden here. The animation wrapper comes from
// the station's own object, overriding what CreateDispenser chose, and has to be set before the
// skin is applied.
void WineMachine::Start() {
  isReady = true;
  CreateDispenser(Reads::Switch);
  animationController = gameObject()->GetComponent<MachineAnimationController>();
  SetSkin(IngredientLevel());
  machineLevel = MachineLevel();
  StartCoroutine(FirstBatch());
}

// Standby has no branch: batches begin from FirstBatch or from ServeFood. While Completed and
// ready, Refill runs every frame, which is what lets auto-serve wait for a customer.
void WineMachine::Update() {
  if (!isPlaying) {
    PauseLooks();
    return;
  }
  if (state == MachineStates::Working) {
    const bool done = RunWork();
    if (!done) return;
    HideClock();
    state = MachineStates::Completed;
    isReady = true;
    Play("lv4", false);
    levelfx::PlaySfx(completeSfx);
  } else if (state == MachineStates::Completed && isReady) {
    Refill();
  }
}

// Each glass in turn, and under auto-serve each may go to a customer in the
// same frame; the glasses after it are refilled all the same.
void WineMachine::Refill() {
  FoodFactory* factory = FoodFactory::Instance();
  // The level is clamped at 0 before the cast, as a negative value would become a huge unsigned
  // count. Level 2 covers glasses 0 and 1; a list that is too short ends the loop.
  for (size_t i = 0; i < static_cast<size_t>(std::max(machineLevel, 0)); ++i) {
    if (!glassList_.Has(i, foods.size(), gameObject())) break;
    // Only empty places get a new glass, so running this every frame does not pile up food.
    if (!foods[i] && factory && pointList_.Has(i, foodSpawnPos.size(), gameObject()) && foodSpawnPos[i])
      foods[i] = factory->SpawnFoodById(foodId, foodSpawnPos[i].get());
    if (Armed(ItemType::AutoServe) && ServeFood()) {
      // ServeFood has already started the next batch; clearing the flag keeps Refill from running
      // again until that batch completes.
      isReady = false;
      SpawnEffect(autoServeEffect, gameObject()->position());
    }
  }
  Play("idle", false);
}

bool WineMachine::ServeFood() {
  if (!isPlaying || !Wanted(foodId)) return false;
  // Bounded by the list as well as the level: level 3 with two glasses looks at two.
  const size_t level = std::min(static_cast<size_t>(std::max(machineLevel, 0)), foods.size());
  for (size_t i = 0; i < level; ++i) {
    if (!foods[i]) continue;
    if (foods[i]->OnClick()) {
      levelfx::PlaySfx(foodServeSfx);
      foods[i].reset();
    }
    // As with a tap on the other dispensers, the state is reset first so that FillIngredent
    // accepts the new batch.
    state = MachineStates::Standby;
    FillIngredent();
    return true;
  }
  return false;
}
