#include "data/LevelDataController.h"

#include <algorithm>

#include "data/DataController.h"
#include "data/TextNumbers.h"
#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "data/DefinitionSources.h"

TV_REGISTER_BEHAVIOUR(LevelDataController);

LevelDataController* LevelDataController::instance = nullptr;

namespace {

// These two ids repeat values from ItemType and itemArray and must stay equal to them.
constexpr int kDoubleCoin = 110000;
constexpr int kAntiOverCook = 100000;

// "level_<chapter>_<id>" names its level; other names give the defaults.
void NumbersFromName(const std::string& name, int& chapter, int& id) {
  // Both numbers are parsed before either is stored, so a name such as "level_3_x" leaves chapter
  // and id untouched rather than half changed.
  std::vector<std::string_view> parts = SplitText(name, '_');
  if (parts.size() != 3 || parts[0] != "level") return;
  auto c = ParseInt(parts[1]);
  auto i = ParseInt(parts[2]);
  if (!c || !i) return;
  chapter = *c;
  id = *i;
}

// A missing definition is played with the defaults, at the chapter and id asked for.
LevelData LevelFromText(const std::optional<std::string>& text, const char* what, const std::string& key, int chapter,
                        int levelId) {
  if (!text) {
    engine::Log::Error(std::string(what) + " \"" + key + "\" is missing; using the defaults");
    LevelData level;
    level.chapter = chapter;
    level.id = levelId;
    return level;
  }
  LevelData level = LevelData::Read(*text, key, chapter, levelId);
  // The mismatch is only logged; the record keeps the numbers from its text, and its getters then
  // follow the state of that other level.
  if (level.chapter != chapter || level.id != levelId)
    engine::Log::Warning(std::string(what) + " \"" + key + "\" names level " + std::to_string(level.chapter) + "-" +
                         std::to_string(level.id) + " in its text");
  return level;
}

}  // namespace

LevelDataController::~LevelDataController() {
  // Only the owner clears the pointer, so destroying an inert copy does not take the service away
  // from the others.
  if (instance == this) instance = nullptr;
}

void LevelDataController::Awake() {
  // A later copy stops here, before it touches the pointer or asks to survive scene loads.
  if (instance) return;
  instance = this;
  currentLevel.reset();
  ClearPassedLevel();
  levelsData.clear();
  shippedByKey.clear();
  engine::Object::DontDestroyOnLoad(gameObject());
}

void LevelDataController::OnDestroy() {
  if (instance == this) instance = nullptr;
}

std::string LevelDataController::LevelKey(int chapter, int levelId) {
  return "level_" + std::to_string(chapter) + "_" + std::to_string(levelId);
}

LevelData LevelDataController::ReadLevel(int chapter, int levelId) {
  const std::string key = LevelKey(chapter, levelId);
  return LevelFromText(DefinitionSources::GetLevelData(key), "Level definition", key, chapter, levelId);
}

// Replaces the current level as a whole; the cache is neither read nor filled.
void LevelDataController::LoadLevel(int chapter, int levelId) { currentLevel = ReadLevel(chapter, levelId); }

const LevelData& LevelDataController::GetLevelData(int chapter, int levelId) {
  const std::string key = LevelKey(chapter, levelId);
  // A cached key is final for the run: a remote definition that arrives after this first answer is
  // not picked up here, though LoadLevel would read it.
  if (auto it = levelsData.find(key); it != levelsData.end()) return it->second;
  // The remote configuration is asked now, as it may have arrived since the start.
  if (auto it = shippedByKey.find(key); it != shippedByKey.end() && !DefinitionSources::HasRemoteLevelData(key))
    return levelsData.emplace(key, it->second).first->second;
  return levelsData.emplace(key, ReadLevel(chapter, levelId)).first->second;
}

LevelData LevelDataController::GetEventLevelData(int chapter, int levelId) {
  const std::string key = LevelKey(chapter, levelId);
  return LevelFromText(DefinitionSources::GetEventLevelData(key), "Event level definition", key, chapter, levelId);
}

std::vector<std::pair<std::string, LevelData>> LevelDataController::ReadFolder(const std::string& folder) {
  std::vector<std::pair<std::string, LevelData>> all;
  for (const std::string& file : engine::Assets::ListFiles(folder)) {
    // A file name without a dot is kept whole, since substr accepts npos as its length.
    const std::string name = file.substr(0, file.rfind('.'));
    std::optional<std::string> text = engine::Assets::ReadText(folder + "/" + file);
    if (!text) {
      engine::Log::Error("Level definition \"" + folder + "/" + name + "\" cannot be read; skipped");
      continue;
    }
    int chapter = 1;
    int id = 1;
    NumbersFromName(name, chapter, id);
    // The numbers from the file name are only the fallback; the sort below uses those in the text
    // when it has them.
    all.emplace_back(name, LevelData::Read(*text, folder + "/" + name, chapter, id));
  }
  // File names sort "level_1_10" before "level_1_2"; the record wants level order.
  std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) {
    return a.second.chapter != b.second.chapter ? a.second.chapter < b.second.chapter : a.second.id < b.second.id;
  });
  return all;
}

std::vector<LevelData> LevelDataController::LoadAllFrom(const std::string& folder) {
  std::vector<LevelData> all;
  for (auto& entry : ReadFolder(folder)) all.push_back(std::move(entry.second));
  return all;
}

std::vector<LevelData> LevelDataController::ReadShippedLevels() {
  std::vector<LevelData> all;
  // Needed before a repeated read, because emplace keeps an existing entry and would leave the old
  // definition in place.
  shippedByKey.clear();
  for (auto& [key, level] : ReadFolder("LevelsData")) {
    // The copy has to come before the move on the next line, which empties the level.
    all.push_back(level);
    shippedByKey.emplace(key, std::move(level));
  }
  return all;
}

std::vector<LevelData> LevelDataController::LoadAllLevels() { return LoadAllFrom("LevelsData"); }

std::vector<LevelData> LevelDataController::LoadAllEventsLevels() { return LoadAllFrom("Events/LevelsData"); }

void LevelDataController::RemoveItem(int id) {
  auto it = std::find(items.begin(), items.end(), id);
  // An id that is not armed is ignored; erasing end() would be undefined behaviour.
  if (it != items.end()) items.erase(it);
}

bool LevelDataController::CheckItemActive(int id) const {
  return std::find(items.begin(), items.end(), id) != items.end();
}

int LevelDataController::GetRecommendItemId() const {
  if (!currentLevel) return 0;
  DataController* hub = DataController::Instance();
  if (!hub) {
    engine::Log::Error("GetRecommendItemId: no data hub to ask for unlocked items");
    return 0;
  }
  // A gold objective whose double coin is still locked falls through to the condition test, so
  // anti-overcook can still be suggested.
  if (currentLevel->ObjectiveType() == 1 && hub->IsItemUnlocked(kDoubleCoin)) return kDoubleCoin;
  if (currentLevel->ConditionType() == 1 && hub->IsItemUnlocked(kAntiOverCook)) return kAntiOverCook;
  return 0;
}

void LevelDataController::RecordResult(LevelResult result) {
  // Copied before the move below, which would leave the definition empty. A win skips this and
  // keeps the earlier lost level.
  if (!result.won) lastestLoseLevel_ = result.definition;
  result_ = std::move(result);
}

bool LevelDataController::HandedToMenu() const { return result_ && result_->handedToMenu; }

// Does not look at the menu flag, so losses are answered too, and the record outlives
// ClearPassedLevel.
std::optional<PlayedLevelData> LevelDataController::playedLevelData() const {
  if (!result_) return std::nullopt;
  return result_->played;
}

std::optional<LevelData> LevelDataController::lastestPassedLevel() const {
  if (!HandedToMenu()) return std::nullopt;
  return result_->definition;
}

int LevelDataController::collectedGold() const { return HandedToMenu() ? result_->gold : 0; }

int LevelDataController::DoubleCollectedGold() {
  const int before = collectedGold();
  // Each call doubles again: 120 becomes 240 and answers 120, and a second call makes it 480. When
  // nothing is handed on, the result is untouched and the answer is 0.
  if (HandedToMenu()) result_->gold += before;
  return before;
}

int LevelDataController::TakeCollectedGold() {
  const int gold = collectedGold();
  // Only the gold goes to 0; the flag stays set, so lastestPassedLevel still answers until
  // ClearPassedLevel.
  if (HandedToMenu()) result_->gold = 0;
  return gold;
}

void LevelDataController::HandPassedEventLevel(const LevelData& level) {
  if (!result_) result_ = LevelResult{};
  result_->chapter = level.chapter;
  result_->level = level.id;
  result_->won = true;
  result_->gold = 0;
  result_->definition = level;
  result_->handedToMenu = true;
}

void LevelDataController::ClearPassedLevel() {
  // Lowers the flag instead of dropping the result, which playedLevelData still needs.
  if (result_) result_->handedToMenu = false;
}
