// The scripted player in a level: the pause, the continue offer and the closing
// line on its panels, and in the kitchen the general rules of serving, topping
// and starting dishes, which hand each station family over to its own rules.
#include "app/ScriptedPlayer.h"

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "app/ScriptedPlayerRules.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "level/GameController.h"
#include "level/IngredientHolder.h"
#include "level/LevelQueries.h"
#include "level/Machine.h"
#include "level/ServePlateController.h"
#include "level/ToppingIngredient.h"

using autoplay::ActOnSpits;
using autoplay::AsparagusTrayTap;
using autoplay::BatchStationTap;
using autoplay::Claim;
using autoplay::DispenserTap;
using autoplay::Fingers;
using autoplay::FoodOn;
using autoplay::Ingredients;
using autoplay::InPlay;
using autoplay::InPlayOfType;
using autoplay::IsDrink;
using autoplay::LeadsTo;
using autoplay::Look;
using autoplay::MergeOf;
using autoplay::MergingStationTap;
using autoplay::Need;
using autoplay::RecipeOf;
using autoplay::SelfRefillingTap;
using autoplay::SkewerPlateTap;
using autoplay::StartRowStations;
using autoplay::VesselGlassTap;
using autoplay::WaitingNeeds;
using autoplay::WineTap;

namespace {

// The condition under which throwing food away loses the level.
constexpr int kNoThrownFood = 2;

// Plates a station fills by itself: they are never free for a holder's
// station, and food nobody wants on them waits for its customer.
bool FedByItsStation(const ServePlateController* plate) {
  return autoplay::FedByBatchStation(plate) || autoplay::FedByRefillStation(plate);
}

// Stations that start and fill their plates on their own rules.
bool HasOwnRule(const Machine* station) {
  return autoplay::IsMergingStation(station) || autoplay::IsBatchStation(station) ||
         autoplay::IsRefillStation(station) || autoplay::IsVesselStation(station);
}

}  // namespace

bool ScriptedPlayer::ActOnPanels() {
  GameController* level = engine::Object::FindObjectOfType<GameController>();
  if (!level) return false;
  if (level->isPlaying) KeepStartingRecord(level);
  if (pauseAt >= 0 && !paused_ && level->isPlaying && level->playTime >= pauseAt)
    if (engine::Object* pause = ButtonFor({"GameController.OnClickPause"})) {
      paused_ = true;
      Tap(pause, "pauses the level");
      return true;
    }
  if (!level->isEndGame) {
    // A continue offer is declined: the attempt ends as it stands.
    static autoplay::BoundButtons offerCloses = {"EndGameItemPanel.OnClickClose", "UseItemPanel.OnClickClose",
                                                 "BuyOrWatchAdsItemPanel.OnClickClose",
                                                 "FreeItemPanel.OnClickClaimFreeItem"};
    engine::Object* close = offerCloses.First();
    if (!close || Resting(close)) return false;
    Tap(close, "closes the continue offer");
    return true;
  }
  // The end step settles the result at once; the panels open a moment later.
  const bool won = level->isGameWin;
  if (reported_ != level->gameObject()) {
    reported_ = level->gameObject();
    std::string line = "Level " + std::to_string(level->levelData.chapter) + "_" + std::to_string(level->levelData.id) +
                       (won ? " won" : " lost") + ": gold " + std::to_string(level->totalGold);
    if (won)
      line += ", reward " + std::to_string(level->GetGoldsReward()) + " gold and " +
              std::to_string(level->levelData.GetRewardExperience()) + " experience";
    line += ", hearts " + std::to_string(level->totalHeart) + ", dishes served " +
            std::to_string(level->servedFoods.size());
    engine::Log::Info("Autoplay: " + line);
    std::cout << line << std::endl;
    NoteResult(level, line);
    return true;
  }
  if (continued_ == level->gameObject()) return false;
  if (!won) {
    // The campaign player goes back to its upgrades after a loss, then plays the level again.
    engine::Object* upgrade = campaign ? ButtonFor({"LosePanelController.OnClickUpgrade"}) : nullptr;
    if (!upgrade) return false;
    continued_ = level->gameObject();
    Tap(upgrade, "goes to the upgrades after the loss");
    return true;
  }
  engine::Object* next = ButtonFor({"WinPanelController.OnClickContinue"});
  if (!next) return false;
  continued_ = level->gameObject();
  Tap(next, "goes on from the win panel");
  return true;
}

engine::Object* ScriptedPlayer::TapTargetOf(const Machine* station) { return autoplay::StationTapArea(station); }

bool ScriptedPlayer::ActInLevel() {
  GameController* level = engine::Object::FindObjectOfType<GameController>();
  if (!level || !level->isPlaying || engine::Time::timeScale() == 0) return false;
  const bool mayThrow = levelquery::CurrentConditionType() != kNoThrownFood;
  const Fingers hands{[this](engine::Object* o, const std::string& why, bool twice) { Tap(o, why, twice); },
                      [this](const engine::Object* o) { return Resting(o); }};
  if (ActOnPizzas(mayThrow)) return true;

  std::vector<Need> needs = WaitingNeeds();
  const auto plates = InPlayOfType<ServePlateController>().vector();
  auto stations = InPlayOfType<Machine>().vector();
  std::erase_if(stations, InPizzaChain);
  const auto toppings = InPlayOfType<ToppingIngredient>();
  const auto holders = InPlayOfType<IngredientHolder>();
  Look look{needs, plates, [this](const engine::Object* o) { return Resting(o); }};

  // A drink of a self-refilling station goes out through the station, which starts its next batch at once.
  if (auto plan = SelfRefillingTap(look)) return Tap(plan->target, plan->why), true;

  // What is on the plates: served now, topped next, or in the way.
  struct PlatePlan {
    ServePlateController* plate;
    const Need* need;
  };
  std::vector<PlatePlan> onPlates;
  ServePlateController* freePlate = nullptr;
  for (ServePlateController* p : plates) {
    if (!FoodOn(p)) {
      if (!freePlate && !FedByItsStation(p)) freePlate = p;
      continue;
    }
    onPlates.push_back({p, Claim(needs, FoodOn(p))});
  }
  for (const auto& [plate, need] : onPlates)
    if (need && need->dish == FoodOn(plate) && !IsDrink(FoodOn(plate)) && !Resting(plate->gameObject()))
      return Tap(plate->gameObject(), "serves " + std::to_string(need->dish)), true;

  if (auto plan = WineTap(look)) return Tap(plan->target, plan->why), true;
  if (auto plan = MergingStationTap(look)) return Tap(plan->target, plan->why), true;
  if (auto plan = SkewerPlateTap(look)) return Tap(plan->target, plan->why), true;
  if (auto plan = VesselGlassTap(look)) return Tap(plan->target, plan->why), true;
  if (ActOnSpits(needs, stations, mayThrow, hands)) return true;

  // Ready food goes on to a plate or a customer; burned food goes to the bin.
  for (Machine* m : stations) {
    const Need* need = m->state == MachineStates::Completed ? Claim(needs, m->foodId) : nullptr;
    engine::Object* target = TapTargetOf(m);
    if (!target || Resting(target)) continue;
    if (m->state == MachineStates::Burned && mayThrow) return Tap(target, "throws burned food away", true), true;
    if (m->state != MachineStates::Completed || HasOwnRule(m)) continue;
    // Wanted food goes on; food nobody waits for only makes room on a plate
    // before it burns (a drink waits on its station and never burns).
    const bool wanted = need && (need->dish == m->foodId || freePlate);
    if (wanted || (freePlate && !IsDrink(m->foodId)))
      return Tap(target, "takes " + std::to_string(m->foodId) + " off the station"), true;
  }

  // Toppings onto the plates whose food leads to a dish someone waits for.
  for (const auto& [plate, need] : onPlates) {
    if (!need || need->dish == FoodOn(plate)) continue;
    for (ToppingIngredient* t : toppings) {
      if (!t->isIngredientUnlocked || Resting(t->gameObject())) continue;
      const int made = MergeOf(FoodOn(plate), t->foodId);
      if (made < 0 || !LeadsTo(made, need->dish)) continue;
      // The tray tops the first plate that takes it, which must be this one.
      ServePlateController* first = nullptr;
      for (const auto& p : t->plates)
        if (InPlay(p.get()) && FoodOn(p.get()) && MergeOf(FoodOn(p.get()), t->foodId) >= 0) {
          first = p.get();
          break;
        }
      if (first != plate) continue;
      return Tap(t->gameObject(), "tops " + std::to_string(FoodOn(plate)) + " for " + std::to_string(need->dish)), true;
    }
    if (auto plan = AsparagusTrayTap(look, plate, *need)) return Tap(plan->target, plan->why), true;
  }

  // Food under way counts for the dishes it leads to.
  for (Machine* m : stations)
    if (m->state == MachineStates::Working) Claim(needs, m->foodId);

  if (auto plan = DispenserTap(look)) return Tap(plan->target, plan->why), true;
  if (auto plan = BatchStationTap(look)) return Tap(plan->target, plan->why), true;
  if (StartRowStations(needs, hands)) return true;

  // A new base for the most impatient dish nothing is made for yet.
  for (const Need& n : needs) {
    if (n.covered) continue;
    const Ingredients* recipe = RecipeOf(n.dish);
    const int base = recipe && !recipe->empty() ? recipe->front() : n.dish;
    for (IngredientHolder* h : holders) {
      if (h->id != base || !h->isIngredientUnlocked || Resting(h->gameObject())) continue;
      const bool free = std::any_of(h->machines.begin(), h->machines.end(), [](const engine::Ref<Machine>& m) {
        return InPlay(m.get()) && m->state == MachineStates::Standby;
      });
      if (free) return Tap(h->gameObject(), "starts " + std::to_string(base) + " for " + std::to_string(n.dish)), true;
    }
  }

  // With every plate taken by food nobody waits for, one of them makes room.
  const bool waiting = std::any_of(needs.begin(), needs.end(), [](const Need& n) { return !n.covered; }) ||
                       std::any_of(stations.begin(), stations.end(),
                                   [](const Machine* m) { return m->state == MachineStates::Completed; });
  if (!freePlate && waiting && mayThrow)
    for (const auto& [plate, need] : onPlates)
      if (!need && !FedByItsStation(plate) && !Resting(plate->gameObject()))
        return Tap(plate->gameObject(), "throws unwanted " + std::to_string(FoodOn(plate)) + " away", true), true;
  return false;
}
