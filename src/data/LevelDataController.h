// The level service: reads level definitions (caching them), holds the level
// about to be played or being played, the boosters armed for it, and the level
// just won with its gold for the main menu. One instance for the whole run.
#pragma once
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "data/LevelData.h"
#include "engine/Behaviour.h"

class LevelDataController : public engine::Behaviour {
 public:
  TV_BEHAVIOUR(LevelDataController, engine::Behaviour)

  static LevelDataController* instance;
  static LevelDataController* Instance() { return instance; }

  std::optional<LevelData> currentLevel;
  std::optional<LevelData> lastestPassedLevel;
  std::optional<LevelData> lastestLoseLevel;
  int collectedGold = 0;
  std::vector<int> itemArray = {100000, 110000, 120000, 130000, 100100, 100200, 100300, 101000, 102000};
  std::vector<int> items;

  ~LevelDataController() override;
  void Awake() override;
  void OnDestroy() override;

  // Reads the definition afresh and makes it current.
  void LoadLevel(int chapter, int levelId);
  // The cached definition, read once.
  const LevelData& GetLevelData(int chapter, int levelId);
  // Every shipped definition under "LevelsData", in asset order.
  std::vector<LevelData> LoadAllLevels() const;

  void AddItem(int id) { items.push_back(id); }
  void RemoveItem(int id);
  bool CheckItemActive(int id) const;
  void ConsumeItems() { items.clear(); }

 private:
  static LevelData ReadLevel(int chapter, int levelId);
  std::deque<LevelData> levelsData;
};
