// The level being played as the panels over it name it: chapter, level id
// and the state it started at (the wins so far).
#pragma once
#include <string>

struct PlayedLevel {
  int chapter = 1;
  int id = 1;
  int state = 0;

  // The current chapter of the data hub and the current level's id and state.
  static PlayedLevel Current();
  // chapter "_" level id "_" state, as analytics and tracking name levels.
  std::string Name() const;
  // The preference that counts failed tries at the next win: chapter ".",
  // level id, then state + 1 without a separator.
  std::string TriesKey() const;
};
