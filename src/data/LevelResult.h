// What a finished level attempt leaves behind: level play builds it once, at
// the end of the level, and hands it to the level service, which keeps it for
// the main menu and the offers. Nothing here is saved.
#pragma once
#include <utility>
#include <vector>

#include "data/LevelData.h"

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

struct LevelResult {
  int chapter = 0;
  int level = 0;
  bool won = false;
  // The gold reward of a win, doubled by the win panel's video; the main menu
  // takes it once, when handedToMenu.
  int gold = 0;
  int experience = 0;
  // The continue items used, then the boosters armed for the level.
  std::vector<int> itemsUsed;
  PlayedLevelData played;
  // The level played.
  LevelData definition;
  // A win outside the event restaurants: the main menu raises the level's
  // state and pays the gold when it opens.
  bool handedToMenu = false;
};
