// "--play CHAPTER_LEVEL": a run that goes straight into one level. It prepares
// the run as Play on the title screen does (the player's record read, or a
// fresh one made and saved on a first start; the run's classes, events and
// purchases), then makes the level current and loads its restaurant's play
// scene as the level map would. Chapters above 50 are the event restaurants.
#pragma once
#include <string>

namespace app {

// "1_12" gives chapter 1, level 12; false for anything else.
bool ParseChapterLevel(const std::string& text, int& chapter, int& level);
// False, with a log line, when the run's services are missing or the level
// or its restaurant's scene does not exist.
bool StartLevel(int chapter, int level);

}  // namespace app
