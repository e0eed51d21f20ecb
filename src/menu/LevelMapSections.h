// The arithmetic of a restaurant's level map, shared by the map and its key
// box so that both always agree on the section shown: section ends, keys
// granted, the focus level and the current level that decides each button's
// look. Everything is derived from the level states each time.
#pragma once
#include <optional>
#include <vector>

#include "data/LevelData.h"

namespace engine {
class RectTransform;
}

namespace levelmap {

constexpr int kRowHeight = 227;
constexpr int kRowTop = 14;

// The restaurant's section ends (ascending; the last is its level count).
std::vector<int> SectionEnds(int chapter);
// The first section end at least `highest`, or the last one, with its position.
struct Section {
  int end = 0;
  int index = 0;
};
Section SectionOf(const std::vector<int>& ends, int highest);
// Levels 1..upTo whose key is granted.
int KeysGranted(int chapter, int upTo);
// The section the map shows: the one of the highest level won, extended to
// the next one once its key box has been opened (a box with all its keys in
// waits for its tap however often the map is built). `keys` stays the count
// of the unextended section.
struct MapSection {
  int end = 0;
  int index = 0;
  int keys = 0;
};
MapSection Shown(int chapter);
// The level to select by itself on a map that ends at `end`, before the
// restaurant-1 exception of the map.
int FocusLevel(int chapter, int end);
// The level drawn as current; above every level id in a later pass.
int CurrentLevel(int chapter);

// ---- shared by the restaurants' map and the event restaurants' maps ----

// Where the content scrolls to show a level among `rows` rows: the row above
// the level's at the top, and the last rows filling the view.
int ContentScrollPos(int levelIndex, int rows);
// One frame of a scroll of `content` toward `target` at no less than
// `minSpeed` units a second. False once the scroll has ended: arrived within
// `arrival` units, or held by the edge of the view. A frame never passes the
// target; a frozen frame moves nothing and the scroll waits.
bool ScrollStep(engine::RectTransform& content, int target, float minSpeed, float arrival);

}  // namespace levelmap
