/*
 * Builds the player's record, fits a stored one to newer definitions, and answers and changes its
 * entries by id. A new record gets one state for each defined item, station, ingredient and level,
 * while an update merges stored states into such a fresh list. The player's level is worked out
 * from xp on demand, and the tier is recalculated from the latest results whenever one is added.
 * Changes stay in memory, so the caller has to save them.
 */
#include "data/GameData.h"

#include <algorithm>
#include <unordered_set>

#include "data/DataController.h"
#include "data/ItemsData.h"
#include "data/LevelData.h"
#include "data/RestaurantData.h"
#include "engine/Clock.h"
#include "engine/Log.h"

// Only the top is bounded: 5 becomes 3, and lower values are kept as given.
void LevelState::SetLevel(int value) { level = std::min(3, value); }
void MachineState::SetLevel(int value) { level = std::min(3, value); }
void IngredientState::SetLevel(int value) { level = std::min(3, value); }

namespace {

// The stations of all restaurants go into one flat list without a chapter, so later lookups go by
// station id alone. The starting level comes from the definition.
std::vector<MachineState> FreshMachineStates(const std::vector<RestaurantData>& restaurants) {
  std::vector<MachineState> states;
  for (const RestaurantData& r : restaurants)
    for (const MachineData& m : r.machines) states.emplace_back(m.id, m.level);
  return states;
}

std::vector<IngredientState> FreshIngredientStates(const std::vector<RestaurantData>& restaurants) {
  std::vector<IngredientState> states;
  for (const RestaurantData& r : restaurants)
    for (const IngredientData& i : r.ingredients) states.emplace_back(i.id, i.level);
  return states;
}

// Each fresh entry takes the stored entry with its id; of several stored
// entries with one id the last wins.
template <class State>
std::vector<State> MergeById(std::vector<State> fresh, const std::vector<State>& stored) {
  // The result has the ids and order of the fresh list, so a stored entry whose id is no longer
  // defined drops out.
  for (State& entry : fresh)
    for (const State& old : stored)
      if (old.id == entry.id) entry = old;
  return fresh;
}

}  // namespace

GameData::GameData(const ItemsData& itemsData, const std::vector<RestaurantData>& restaurantDatas,
                   const std::vector<LevelData>& levelDatas) {
  double now = DataController::ConvertToUnixTime(engine::Clock::Get().UtcNow());
  energy = 5;
  energyTimeStamp = now;
  IceCreamTimeStamp = now;
  videoRewardTimeStamp = now;
  // NoResult matches neither a win nor a loss, so these empty slots end every streak that
  // CalculatePlayerTier counts.
  gameResultRecords.assign(5, NoResult);
  adsRewardRecords.assign(5, 0);
  for (const ItemData& item : itemsData.items) itemStates.emplace_back(item.id);
  machineStates = FreshMachineStates(restaurantDatas);
  ingredientStates = FreshIngredientStates(restaurantDatas);
  for (const LevelData& def : levelDatas) levelStates.emplace_back(def.chapter, def.id);
  payingType = "f1";
  // A new record has no earlier progress to work boxes out from, so UpdateGameData skips that step
  // for it.
  keyBoxesRecorded = true;
}

void GameData::UpdateGameData(const ItemsData& itemsData, const std::vector<RestaurantData>& restaurantDatas,
                              const std::vector<LevelData>& levelDatas) {
  // Items, stations and ingredients are rebuilt only when the definitions hold more entries than
  // the record. With 10 items defined and 8 stored, the two new ones join at quantity 0 and the
  // others keep their stock.
  if (itemsData.items.size() > itemStates.size()) {
    std::vector<ItemState> fresh;
    for (const ItemData& item : itemsData.items) fresh.emplace_back(item.id);
    itemStates = MergeById(std::move(fresh), itemStates);
  }

  std::vector<MachineState> machines = FreshMachineStates(restaurantDatas);
  // MergeById finishes its own list before the assignment replaces the one it reads from.
  if (machines.size() > machineStates.size()) machineStates = MergeById(std::move(machines), machineStates);
  std::vector<IngredientState> ingredients = FreshIngredientStates(restaurantDatas);
  if (ingredients.size() > ingredientStates.size())
    ingredientStates = MergeById(std::move(ingredients), ingredientStates);

  // Duplicates go first because they would distort the count compared next: 100 defined levels
  // against 100 stored ones plus one duplicate would look like a larger record and skip the merge.
  RemoveDuplicateLevelStates();
  // Equal counts are merged too, so a level that took another's place gets its state. A record
  // with more levels than the definitions is left whole.
  if (levelDatas.size() >= levelStates.size()) {
    std::vector<LevelState> fresh;
    fresh.reserve(levelDatas.size());
    for (const LevelData& def : levelDatas) {
      LevelState entry(def.chapter, def.id);
      for (const LevelState& old : levelStates)
        if (old.id == entry.id && old.chapterId == entry.chapterId) {
          // The first match is enough, since each chapter and id now occurs once.
          entry = old;
          break;
        }
      fresh.push_back(entry);
    }
    levelStates = std::move(fresh);
  }
  // An absent restaurantRewardRecords reads as an empty array already.
  if (!keyBoxesRecorded) RecordPassedKeyBoxes(restaurantDatas, levelDatas);
}

void GameData::RecordPassedKeyBoxes(const std::vector<RestaurantData>& restaurantDatas,
                                    const std::vector<LevelData>& levelDatas) {
  // Setting the flag makes this a one-time step for a record. It reads levelStates, so it has to
  // run after they have been merged.
  keyBoxesRecorded = true;
  for (const RestaurantData& r : restaurantDatas) {
    std::vector<const LevelData*> levels;
    for (const LevelData& def : levelDatas)
      if (def.chapter == r.id) levels.push_back(&def);
    // A definition without sections is an error of its own, logged where it is read.
    for (int end : r.levelProgressLock) {
      // Each box is tested from level 1, not from the start of its section. With ends 10 and 25,
      // the second box needs the keys of levels 1 to 25.
      bool allKeys = true;
      for (int id = 1; id <= end && allKeys; ++id) {
        const auto def = std::find_if(levels.begin(), levels.end(), [id](const LevelData* d) { return d->id == id; });
        // A level without a definition is held to the default key of LevelData, and one without a
        // state counts as 0.
        const int key = def == levels.end() ? LevelData{}.key : (*def)->key;
        const auto state = std::find_if(levelStates.begin(), levelStates.end(),
                                        [&](const LevelState& st) { return st.chapterId == r.id && st.id == id; });
        allKeys = (state == levelStates.end() ? 0 : state->level) >= key;
      }
      // With the ends in rising order, a key missing here is missing for the later sections too,
      // so the walk can stop.
      if (!allKeys) break;
      SetKeyBoxOpened(r.id, end);
    }
  }
}

void GameData::RemoveDuplicateLevelStates() {
  std::unordered_set<std::string> seen;
  std::vector<LevelState> unique;
  unique.reserve(levelStates.size());
  // The insert succeeds only for a pair not met before, which keeps the first entry and the order
  // of the list. The underscore keeps pairs apart that would otherwise read alike: chapter 1 level
  // 12 gives "1_12", chapter 11 level 2 gives "11_2".
  for (const LevelState& s : levelStates)
    if (seen.insert(std::to_string(s.chapterId) + "_" + std::to_string(s.id)).second) unique.push_back(s);
  levelStates = std::move(unique);
}

// ---- experience ----

int GameData::LevelStep(int k) {
  // The steps grow from 350 at k = 0 to 430 at k = 8, then jump to 2051 at k = 9 and go on by 115,
  // so k = 10 gives 2166.
  if (k <= 8) return BASE_LEVEL_TIER1 + BASE_LEVEL_INCREASE_TIER1 * k;
  return BASE_LEVEL_TIER2 + BASE_LEVEL_INCREASE_TIER2 * (k - 9);
}

// Adds up steps until the sum passes xp. The first steps are 350 and 360, so 349 is level 1, 350
// is level 2 and 710 is level 3. The sum is 64-bit because it runs past xp, which may itself be
// near the limit of an int.
int GameData::Level() const {
  int64_t reached = 0;
  int level = 1;
  while (true) {
    reached += LevelStep(level - 1);
    if (xp < reached) return level;
    ++level;
  }
}

// The full span of the current level, not what is left of it: at level 2 it is 360.
int GameData::GetLevelUpExperience() const { return LevelStep(Level() - 1); }

// Gives the experience gained since the current level began. With xp 500 the level is 2 and the
// 350 below it is taken off, leaving 150 of the 360 that GetLevelUpExperience reports. At level 1
// the loop does not run and xp comes back whole.
int GameData::GetLevelRemainExperience() const {
  int below = 0;
  int level = Level();
  for (int k = 0; k <= level - 2; ++k) below += LevelStep(k);
  return xp - below;
}

// ---- per-key lookups ----

int GameData::GetLevelState(int chapter, int levelId) {
  for (const LevelState& s : levelStates)
    if (s.chapterId == chapter && s.id == levelId) return s.level;
  // Reading an unknown level adds it at 0, so this lookup can grow levelStates and invalidate
  // references or iterators into it.
  levelStates.emplace_back(chapter, levelId);
  return 0;
}

void GameData::SetLevelState(int chapter, int levelId, int value) {
  for (auto it = levelStates.rbegin(); it != levelStates.rend(); ++it)
    if (it->chapterId == chapter && it->id == levelId) {
      it->SetLevel(value);
      return;
    }
  LevelState entry(chapter, levelId);
  // Going through SetLevel applies the cap of 3 to a new entry as well.
  entry.SetLevel(value);
  levelStates.push_back(entry);
  engine::Log::Warning("Cant find this level state. Init a new one");
}

int GameData::GetMachineState(int machineId) const {
  for (const MachineState& s : machineStates)
    if (s.id == machineId) return s.level;
  // An unknown station reads as level 1, where an unknown game level reads as 0, and nothing is
  // added to the record.
  return 1;
}

void GameData::SetMachineState(int machineId, int level) {
  for (auto it = machineStates.rbegin(); it != machineStates.rend(); ++it)
    if (it->id == machineId) {
      it->SetLevel(level);
      return;
    }
  machineStates.emplace_back(machineId, level);
  engine::Log::Error("Cant find this machine, init a new one");
}

int GameData::GetIngredientState(int ingredientId) const {
  for (const IngredientState& s : ingredientStates)
    if (s.id == ingredientId) return s.level;
  return 1;
}

void GameData::SetIngredientState(int ingredientId, int level) {
  for (auto it = ingredientStates.rbegin(); it != ingredientStates.rend(); ++it)
    if (it->id == ingredientId) {
      it->SetLevel(level);
      return;
    }
  ingredientStates.emplace_back(ingredientId, level);
  engine::Log::Warning("Cant find this ingredient. init a new one");
}

void GameData::AddItem(int itemId, int amount) {
  for (ItemState& s : itemStates)
    if (s.id == itemId) {
      s.quantity += amount;
      return;
    }
  // The new entry starts with its free claim still open.
  itemStates.emplace_back(itemId, amount);
}

int GameData::GetItemQuantity(int itemId) const {
  for (const ItemState& s : itemStates)
    if (s.id == itemId) return s.quantity;
  return 0;
}

void GameData::UseItem(int itemId, int amount) {
  // Stock stops at 0: using 5 of 2 leaves 0, with no sign of the shortfall, so a caller that cares
  // has to ask GetItemQuantity first. An item not held is ignored.
  for (ItemState& s : itemStates)
    if (s.id == itemId) s.quantity = std::max(0, s.quantity - amount);
}

bool GameData::HasClaimFree(int itemId) const {
  for (const ItemState& s : itemStates)
    if (s.id == itemId) return s.hasClaimFree;
  // An item the record lacks counts as already claimed, which fits ClaimFree, as that adds no
  // entry.
  return true;
}

void GameData::ClaimFree(int itemId) {
  for (ItemState& s : itemStates)
    if (s.id == itemId) s.hasClaimFree = true;
}

// ---- results and tier ----

void GameData::SaveGameResult(bool isWin, bool isUseItem) {
  DataController* hub = DataController::Instance();
  // Results count only from chapter 2 on, by the hub's current chapter; without a hub nothing is
  // recorded.
  if (!hub || hub->currentChapter <= 1) return;
  // A stored record without this list reads as empty, and the rotation below needs at least one
  // element to step past.
  if (gameResultRecords.size() < 5) gameResultRecords.assign(5, NoResult);
  // Rotating left brings the oldest result to the back, where the new one overwrites it, so the
  // list keeps its length.
  std::rotate(gameResultRecords.begin(), gameResultRecords.begin() + 1, gameResultRecords.end());
  if (isWin) gameResultRecords.back() = isUseItem ? WonWithBooster : WonWithoutBooster;
  else gameResultRecords.back() = isUseItem ? LostWithBooster : LostWithoutBooster;
  CalculatePlayerTier();
}

void GameData::CalculatePlayerTier() {
  // Counts back from the newest result until one does not match: 5, 0, 5, 6, 5 gives a run of 3
  // wins.
  auto trailing = [this](auto matches) {
    int run = 0;
    for (auto it = gameResultRecords.rbegin(); it != gameResultRecords.rend() && matches(*it); ++it) ++run;
    return run;
  };
  int wins = trailing([](int code) { return code >= WonWithoutBooster; });
  // The two kinds of loss are counted apart, so a loss of one kind breaks a run of the other.
  int boosterLosses = trailing([](int code) { return code == LostWithBooster; });
  int plainLosses = trailing([](int code) { return code == LostWithoutBooster; });

  // After a drop only the newest loss stays, so the same losses can't lower the tier twice. A
  // player who falls from 1 to 0 on three booster losses needs two more to fall to -1, not one.
  auto clearAllButNewest = [this] {
    for (size_t i = 0; i + 1 < gameResultRecords.size(); ++i) gameResultRecords[i] = NoResult;
  };

  // Five wins in a row lead to tier 1 from any tier, even straight from -1.
  if (wins >= 5) {
    playerTier = 1;
    return;
  }
  if (playerTier == -1 && wins >= 1) playerTier = 0;
  // Tier 0 is tested before tier 1 on purpose: in the other order, three booster losses at tier 1
  // would pass both tests and drop the player to -1 in one call.
  if (playerTier == 0 && (boosterLosses >= 3 || plainLosses >= 4)) {
    playerTier = -1;
    clearAllButNewest();
  }
  if (playerTier == 1 && (boosterLosses >= 3 || plainLosses >= 3)) {
    playerTier = 0;
    clearAllButNewest();
  }
}

// ---- key boxes ----

bool GameData::IsKeyBoxOpened(int chapter, int sectionEnd) const {
  return std::any_of(openedKeyBoxes.begin(), openedKeyBoxes.end(),
                     [&](const KeyBoxState& b) { return b.chapterId == chapter && b.id == sectionEnd; });
}

void GameData::SetKeyBoxOpened(int chapter, int sectionEnd) {
  // A box is open simply by being listed, so a second opening must not add it again.
  if (!IsKeyBoxOpened(chapter, sectionEnd)) openedKeyBoxes.emplace_back(chapter, sectionEnd);
}

// ---- restaurant rewards ----

bool GameData::HasRestaurantRewarded(int chapterId) {
  if (chapterId < 1) {
    engine::Log::Error("HasRestaurantRewarded: chapter " + std::to_string(chapterId) + " is not a restaurant");
    return false;
  }
  // Chapter n sits at index n - 1. The check for chapters below 1 comes first because 0 - 1 would
  // wrap to a huge index, and a list too short for the chapter means not rewarded.
  return restaurantRewardRecords.size() >= static_cast<size_t>(chapterId) &&
         restaurantRewardRecords[static_cast<size_t>(chapterId - 1)] == 1;
}

void GameData::SetRestaurantRewarded(int chapterId) {
  if (chapterId < 1) {
    engine::Log::Error("SetRestaurantRewarded: chapter " + std::to_string(chapterId) + " is not a restaurant");
    return;
  }
  // The gap is filled with 0, so skipped chapters stay unrewarded: a list holding just 1 becomes
  // 1, 0, 0, 1 when chapter 4 is rewarded.
  if (restaurantRewardRecords.size() < static_cast<size_t>(chapterId))
    restaurantRewardRecords.resize(static_cast<size_t>(chapterId), 0);
  restaurantRewardRecords[static_cast<size_t>(chapterId - 1)] = 1;
}
