// The level service: reads level definitions (caching the regular ones), holds
// the level about to be played or being played, the boosters armed for it, and
// the result of the last finished attempt: the level just won with its gold for
// the main menu, the record for the offers, the last lost level. One instance
// for the whole run; a later copy stays inert. Nothing here is saved.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/LevelData.h"
#include "data/LevelResult.h"
#include "engine/Behaviour.h"

class LevelDataController : public engine::Behaviour {
 public:
  TV_BEHAVIOUR(LevelDataController, engine::Behaviour)

  static LevelDataController* instance;
  static LevelDataController* Instance() { return instance; }

  std::optional<LevelData> currentLevel;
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

  // ==== the result of the level that ended last ====
  // Level play hands it over once, at the end of each attempt. A loss also
  // becomes the last lost level, which later results leave in place.
  void RecordResult(LevelResult result);
  // The last finished attempt; none until one ends.
  std::optional<PlayedLevelData> playedLevelData() const;
  // The level just won and its gold, while they are handed to the main menu.
  std::optional<LevelData> lastestPassedLevel() const;
  int collectedGold() const;
  const std::optional<LevelData>& lastestLoseLevel() const { return lastestLoseLevel_; }
  // The win panel's video: the handed gold grows by itself. Answers the
  // amount before.
  int DoubleCollectedGold();
  // The main menu pays the gold once: answers it and leaves 0.
  int TakeCollectedGold();
  // The won level is no longer handed on, nor its gold.
  void ClearPassedLevel();
  // An event level just won is handed on without gold: the event map shows
  // its row on the return, and the menu pays nothing for it.
  void HandPassedEventLevel(const LevelData& level);

  static std::string LevelKey(int chapter, int levelId);

 private:
  static LevelData ReadLevel(int chapter, int levelId);
  // Every definition in the folder with the key its file name gives, in level order.
  static std::vector<std::pair<std::string, LevelData>> ReadFolder(const std::string& folder);
  static std::vector<LevelData> LoadAllFrom(const std::string& folder);
  bool HandedToMenu() const;
  // By the key each definition was asked for, not the ids its text gives: a
  // text that names another level must not answer for that one. A map, so the
  // references GetLevelData hands out stay valid as it grows.
  std::map<std::string, LevelData> levelsData;
  std::map<std::string, LevelData> shippedByKey;
  std::optional<LevelResult> result_;
  std::optional<LevelData> lastestLoseLevel_;
};
