// The level service: reads level definitions (caching the regular ones), holds
// the level about to be played or being played, the boosters armed for it, the
// level just won with its gold for the main menu, and the last finished attempt
// for the offers. One instance for the whole run; a later copy stays inert.
// Nothing here is saved.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/LevelData.h"
#include "engine/Behaviour.h"

// The last finished level attempt, for the flash-sale offer.
struct PlayedLevelData {
  int chapter = 0;
  int id = 0;
  int result = 0;    // 1 a win, 0 a loss
  int loseType = 0;  // the item suggested after a loss
  std::vector<int> UsedBoosterList;

  PlayedLevelData() = default;
  PlayedLevelData(int chapter_, int id_, int result_, int loseType_, std::vector<int> usedBoosters)
      : chapter(chapter_), id(id_), result(result_), loseType(loseType_), UsedBoosterList(std::move(usedBoosters)) {}
};

class LevelDataController : public engine::Behaviour {
 public:
  TV_BEHAVIOUR(LevelDataController, engine::Behaviour)

  static LevelDataController* instance;
  static LevelDataController* Instance() { return instance; }

  std::optional<PlayedLevelData> playedLevelData;
  std::optional<LevelData> currentLevel;
  std::optional<LevelData> lastestPassedLevel;
  std::optional<LevelData> lastestLoseLevel;
  int collectedGold = 0;
  std::vector<int> itemArray = {100000, 110000, 120000, 130000, 100100, 100200, 100300, 101000, 102000};
  std::vector<int> items;

  ~LevelDataController() override;
  void Awake() override;
  void OnDestroy() override;

  // Reads the definition afresh (never from the cache) and makes it current.
  void LoadLevel(int chapter, int levelId);
  // The cached definition, read once for the run.
  const LevelData& GetLevelData(int chapter, int levelId);
  // An event level's definition, read afresh every time.
  static LevelData GetEventLevelData(int chapter, int levelId);
  // Every shipped definition under "LevelsData" (or "Events/LevelsData"), by
  // chapter and level id, whatever order the files come in.
  static std::vector<LevelData> LoadAllLevels();
  static std::vector<LevelData> LoadAllEventsLevels();
  // LoadAllLevels for the record. The copies read are kept: GetLevelData
  // answers a key it has not cached yet, and the remote configuration does not
  // override, from them, so the record and the key counts open every file once.
  std::vector<LevelData> ReadShippedLevels();

  // ==== boosters armed for the current level ====
  void AddItem(int id) { items.push_back(id); }
  // Takes back one of the armed copies.
  void RemoveItem(int id);
  // Asked every frame by stations and plates.
  bool CheckItemActive(int id) const;
  void ConsumeItems() { items.clear(); }
  // The booster to suggest for the current level: double coin for a gold
  // objective, else anti-overcook for a no-burn condition, when unlocked; else 0.
  int GetRecommendItemId() const;
  // The booster a key box gives.
  int GetItemRandom() const { return 100000; }

  static std::string LevelKey(int chapter, int levelId);

 private:
  static LevelData ReadLevel(int chapter, int levelId);
  // Every definition in the folder with the key its file name gives, in level order.
  static std::vector<std::pair<std::string, LevelData>> ReadFolder(const std::string& folder);
  static std::vector<LevelData> LoadAllFrom(const std::string& folder);
  // By the key each definition was asked for, not the ids its text gives: a
  // text that names another level must not answer for that one. A map, so the
  // references GetLevelData hands out stay valid as it grows.
  std::map<std::string, LevelData> levelsData;
  std::map<std::string, LevelData> shippedByKey;
};
