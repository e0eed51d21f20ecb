/*
 * Drives one cycle for a whole family of stations: FillIngredent starts the work, Update ends it
 * through Complete and later through Burn, and ServeFood empties the station by Deliver or
 * TossFood. Traits choose between variants inside these steps and the virtual stage methods supply
 * the looks, so the members defined here leave the state to the base. While isPlaying is false,
 * timers, fills, serves and taps all stop.
 */
#include "stations/HoldBurnMachine.h"

#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Tween.h"
#include "level/LevelQueries.h"
#include "level/TapPulse.h"
#include "level/TrashBinController.h"

TV_REGISTER_BEHAVIOUR(CakeMachine);
TV_REGISTER_BEHAVIOUR(BreadMachine);
TV_REGISTER_BEHAVIOUR(WhippedCreamMachine);
TV_REGISTER_BEHAVIOUR(CroissantMachine);
TV_REGISTER_BEHAVIOUR(LobsterMachine);
TV_REGISTER_BEHAVIOUR(GrillPorkMachine);
TV_REGISTER_BEHAVIOUR(SausageMachine);
TV_REGISTER_BEHAVIOUR(SausageMachineLevel);
TV_REGISTER_BEHAVIOUR(ServePlatePizzaController);
TV_REGISTER_BEHAVIOUR(WaffleMachine);
TV_REGISTER_BEHAVIOUR(StewchickenMachine);
TV_REGISTER_BEHAVIOUR(SashimiMachineController);
TV_REGISTER_METHOD(CakeMachine, OnSelect);
TV_REGISTER_METHOD(BreadMachine, OnSelect);
TV_REGISTER_METHOD(WhippedCreamMachine, OnSelect);
TV_REGISTER_METHOD(CroissantMachine, OnSelect);
TV_REGISTER_METHOD(LobsterMachine, OnSelect);
TV_REGISTER_METHOD(GrillPorkMachine, OnSelect);
TV_REGISTER_METHOD(SausageMachine, OnSelect);
TV_REGISTER_METHOD(SausageMachineLevel, OnSelect);
TV_REGISTER_METHOD(ServePlatePizzaController, OnSelect);
TV_REGISTER_METHOD(WaffleMachine, OnSelect);
TV_REGISTER_METHOD(StewchickenMachine, OnSelect);
TV_REGISTER_METHOD(SashimiMachineController, OnSelect);
TV_REGISTER_METHOD(CakeMachine, OnSelectUp);
TV_REGISTER_METHOD(BreadMachine, OnSelectUp);
TV_REGISTER_METHOD(WhippedCreamMachine, OnSelectUp);
TV_REGISTER_METHOD(CroissantMachine, OnSelectUp);
TV_REGISTER_METHOD(LobsterMachine, OnSelectUp);
TV_REGISTER_METHOD(WaffleMachine, OnSelectUp);
TV_REGISTER_METHOD(StewchickenMachine, OnSelectUp);
TV_REGISTER_METHOD(SashimiMachineController, OnSelectUp);

namespace {
constexpr float kTossWindow = 0.5f;
constexpr float kStewRestDelay = 0.5f;
}  // namespace

void HoldBurnMachine::Start() {
  CreateFrame(traits().reads, traits().area);
  ChooseLooks();
  if (traits().firstChildShowsFood) ShowFoodChild(false);
}

void HoldBurnMachine::ChooseLooks() {
  const int level = traits().skin == Skin::StationLevel ? MachineLevel() : IngredientLevel();
  SetSkin(level);
  // The sprite follows the station level even where the skin goes by ingredient level, as on
  // BreadMachine.
  if (traits().bodySprite) ShowBodySprite(MachineLevel());
}

void HoldBurnMachine::PlayEmpty() {
  if (traits().firstChildShowsFood) ShowFoodChild(false);
  else Play("idle");
}

void HoldBurnMachine::PauseLooks() {
  if (animationController && traits().pausesWhenStopped) animationController->Pause();
}

// The food is found by position, so it must stay the station's first child.
void HoldBurnMachine::ShowFoodChild(bool on) {
  if (engine::Object* food = gameObject()->GetChild(0)) food->SetActive(on);
}

void HoldBurnMachine::Update() {
  if (!isPlaying) {
    PauseLooks();
    return;
  }
  if (state == MachineStates::Working) {
    const bool done = RunWork();
    if (done) Complete();
  } else if (state == MachineStates::Completed && traits().burns) {
    if (RunHold()) Burn();
  }
}

void HoldBurnMachine::Complete() {
  // ServeFood, and on some stations FillIngredent, turned the tap area off; ready food has to be
  // tappable again.
  SetTapArea(true);
  state = MachineStates::Completed;
  PlayDone();
  if (traits().burns) {
    burnTime = HoldTime(traits().holdTimes);
    StartCountdown(burnTime);
  }
  levelfx::PlaySfx(completeSfx);
  if (!traits().burns || Armed(ItemType::Anti_OverCook)) HideClock();
  // Comes last because an override may serve at once, as PizzaMachine's does: that needs Completed
  // set, and any step after it would act on an emptied station.
  OnCompleted();
}

void HoldBurnMachine::Burn() {
  state = MachineStates::Burned;
  ReportBurn(traits().merges || traits().violationAtStation ? gameObject()->position() : RaisedPosition(), foodId);
  HideClock();
  PlayBurned();
  levelfx::PlaySfx(burnSfx);
}

// The pulse plays whether or not the serve succeeds. Tap::Nothing shuts out only the tap;
// ServeFood can still be called directly.
void HoldBurnMachine::OnSelect() {
  if (!isPlaying || traits().tap == Tap::Nothing) return;
  if (traits().tap == Tap::PulseThenServe) TapPulse();
  ServeFood();
}

bool HoldBurnMachine::FillIngredent() {
  if (!isPlaying || state != MachineStates::Standby) return false;
  state = MachineStates::Working;
  StartCountdown(workDuration);
  if (traits().antiOverCook && antiOverCookEffect && Armed(ItemType::Anti_OverCook))
    antiOverCookEffect->SetActive(true);
  ApplyInstantCook(EffectOffset());
  if (traits().firstChildShowsFood) ShowFoodChild(true);
  PlayCooking();
  if (traits().startSound) levelfx::PlaySfx(processSfx);
  if (traits().tapAreaOffAfterFill) SetTapArea(false);
  return true;
}

// Plates are tried in list order and the first active one that accepts takes the food; a refusal
// moves on to the next. False leaves the food on the station, still on hold.
bool HoldBurnMachine::Deliver() {
  for (const auto& plate : plates) {
    if (!plate || !plate->gameObject()->activeInHierarchy()) continue;
    if (traits().merges ? plate->AddIngredient(foodId) : plate->StoreCookedFood(foodId)) return true;
  }
  return false;
}

// Not playing: the level has ended and the station takes no further action,
// whoever asks.
bool HoldBurnMachine::ServeFood() {
  if (!isPlaying) return false;
  // Tossing needs an earlier tap less than 0.5 before this one: after a stamp at 20.0, a tap at
  // 20.4 tosses and one at 20.5 does not. Taps on cooking or undeliverable food are stamped as
  // well.
  if (state == MachineStates::Burned && GameTime() - clickTimeStamp < kTossWindow) {
    TossFood();
    SetTapArea(false);
    return true;
  }
  if (state == MachineStates::Completed && Deliver()) {
    state = MachineStates::Standby;
    PlayEmpty();
    HideClock();
    SetTapArea(false);
    if (antiOverCookEffect) antiOverCookEffect->SetActive(false);
    return true;
  }
  clickTimeStamp = GameTime();
  return false;
}

void HoldBurnMachine::TossFood() {
  state = MachineStates::Standby;
  PlayEmpty();
  HideClock();
  if (auto* bin = engine::Object::FindObjectOfType<TrashBinController>()) bin->TossTrash(TossedFoodId());
}

void HoldBurnMachine::BackToWorkingStatus() {
  if (!traits().burns) return;  // nothing burned, nothing to restore
  SetTapArea(true);
  state = MachineStates::Completed;
  PlaySecondChance();
  // burnTime is still the one Complete picked, so the full hold starts over: 15 with the default
  // times at tier 0.
  StartCountdown(burnTime);
}

void LobsterMachine::PlayCooking() {
  // A shorter work time gives a larger factor, 2 at 4 and 0.5 at 16; the check on workDuration
  // prevents a division by zero.
  if (ScaleWorkDuration && workDuration > 0) Play("lv1", true, 8 / workDuration);
  else Play("lv1");
}

void SausageMachine::ChooseLooks() {
  if (checkSkin == 0) SetSkin(IngredientLevel());
}

// Replaces the base choice without calling it, so the skin and bodySprite traits have no effect on
// two-part stations.
void TwoPartMachine::ChooseLooks() {
  if (machineBodyAnimation) machineBodyAnimation->SetMachineSkin(std::to_string(MachineLevel()));
  SetSkin(IngredientLevel());
}

void TwoPartMachine::PauseLooks() {
  // pausesWhenStopped governs only this food animation; the body pauses regardless.
  HoldBurnMachine::PauseLooks();
  if (machineBodyAnimation) machineBodyAnimation->Pause();
}

void TwoPartMachine::PlayBody(const std::string& anim, bool loop) {
  if (machineBodyAnimation) machineBodyAnimation->PlayAnimation(anim, loop);
}

void WaffleMachine::PlayCooking() {
  Play("idle");
  PlayBody("off", false);
}

void WaffleMachine::PlayDone() {
  PlayBody("on", false);
  Play("lv2");
}

void StewchickenMachine::ChooseLooks() {
  TwoPartMachine::ChooseLooks();
  if (machineBody) {
    const std::string& sprite = levelquery::ForLevel(machineBodiesSprites, MachineLevel());
    if (!sprite.empty()) machineBody->sprite = sprite;
  }
}

void StewchickenMachine::PlayCooking() {
  PlayBody("lv1", true);
  // The food's stages sit one higher than the base's: lv2 cooking, lv3 ready, lv4 burned.
  Play("lv2");
}

void StewchickenMachine::PlayDone() {
  PlayBody("lv2", true);
  // The body settles on idle_2 half a second after the food is ready; a second chance repeats
  // this, since it replays PlayDone.
  engine::Tween::DelayedCall(
      this, kStewRestDelay, [this] { PlayBody("idle_2", false); }, false);
  Play("lv3");
}

void SashimiMachineController::PlayCooking() {
  // Without a positive work time nothing is played here, where LobsterMachine falls back to a
  // plain lv1.
  if (workDuration > 0) Play("lv1", true, 8 / workDuration);
}
