/*
 * Each Layout reads a kind's unlock flag and count through Read, then switches the entries of its
 * scene lists on or off through ShowWhere, which passes over null entries. The grill, crepe and
 * croissant layouts take the kind from their first station and leave the scene untouched when that
 * list is empty.
 */
#include "stations/StationLayouts.h"

#include "level/LevelQueries.h"

TV_REGISTER_BEHAVIOUR(GrillMachineController);
TV_REGISTER_BEHAVIOUR(CrepeMachineSpriteController);
TV_REGISTER_BEHAVIOUR(CroissantMachineSpriteController);
TV_REGISTER_BEHAVIOUR(CheesePlateController);
TV_REGISTER_BEHAVIOUR(PizzaCocktailController);
TV_REGISTER_BEHAVIOUR(PizzaController);
TV_REGISTER_BEHAVIOUR(PizzaPlateLevelController);
TV_REGISTER_BEHAVIOUR(SodePlateLevel);

StationLayout::KindInPlay StationLayout::Read(bool event, int unlockKind, int countKind) {
  return {levelquery::IsMachineUnlocked(event, unlockKind), levelquery::GetMachineCount(event, countKind)};
}

namespace {
// The kind a list stands for: its first element's id.
template <class T>
int FirstId(const std::vector<engine::Ref<T>>& list) {
  // A null first element gives kind 0, even if later elements are set.
  return !list.empty() && list.front() ? list.front()->id : 0;
}
}  // namespace

void GrillMachineController::Layout() {
  for (auto [machines, locks] : {std::pair{&sausageMachines, &sausageLocks}, std::pair{&steakMachines, &steakLocks}}) {
    if (machines->empty()) continue;
    const KindInPlay kind = Read(false, FirstId(*machines));
    // Locks are the inverse of stations: with count 2, locks 0 and 1 are hidden and lock 2 shows;
    // a locked kind shows them all.
    ShowWhere(*locks, [&](size_t i) { return !kind.Shows(i); });
  }
}

void CrepeMachineSpriteController::Layout() {
  if (crepeMachines.empty()) return;
  const KindInPlay kind = Read(false, FirstId(crepeMachines));
  ShowWhere(crepeMachines, [&](size_t i) { return kind.Shows(i); });
  const size_t stations = crepeMachines.size();
  // Exactly one backdrop at most: count 2 shows only index 1, and count 0 or a locked kind shows
  // none.
  ShowWhere(crepeSprites,
            [&](size_t i) { return i < stations && kind.unlocked && kind.count == static_cast<int>(i) + 1; });
}

void CroissantMachineSpriteController::Layout() {
  if (croissantMachines.empty()) return;
  const KindInPlay kind = Read(false, FirstId(croissantMachines));
  ShowWhere(croissantMachines, [&](size_t i) { return kind.Shows(i); });
  const size_t stations = croissantMachines.size();
  // Signs beyond the last station are hidden, whatever the count.
  ShowWhere(crepeLockSprites, [&](size_t i) { return i < stations && !kind.Shows(i); });
}

void SodePlateLevel::Layout() {
  const KindInPlay kind = Read(false, machineId);
  ShowWhere(plates, [&](size_t i) { return kind.Shows(i); });
}
