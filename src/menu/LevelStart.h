// The scene a level starts in: its restaurant's play scene, or the first time
// one of the levels that teach something is started, its one-time tutorial
// scene. Both the level map's Play and "--play" start levels through it.
#pragma once
#include <optional>
#include <string>

namespace levelstart {

// The tutorial id of a level that has a tutorial scene ("1111" then the
// chapter and the level as text), or none.
std::optional<int> TutorialId(int chapter, int levelId);
std::optional<std::string> TutorialScene(int chapter, int levelId);

// Tests and records the level's tutorial id and names the scene to load
// (none when the restaurant has no play scene). Level 1-13's tutorial comes
// with three puddings while their free claim is open; they are granted, the
// claim marked and the record saved only when the level can start now
// (unlimited energy or at least one left). A tutorial scene the game does
// not ship gives way to the play scene, with a log line.
std::optional<std::string> ChooseScene(int chapter, int levelId);

}  // namespace levelstart
