// The menu's one-time tutorial pointers that the level map starts: the
// level-6-2 pointer on the detail panel and the key-box pointer. Not built
// yet: a pointer is a copy of its template that notes its showing.
#pragma once
#include "engine/Behaviour.h"

class Level6_2TutorialPanel : public engine::Behaviour {
 public:
  TV_BEHAVIOUR(Level6_2TutorialPanel, engine::Behaviour)
  void Start() override;
};

class MysteryBoxTutorialPanel : public engine::Behaviour {
 public:
  TV_BEHAVIOUR(MysteryBoxTutorialPanel, engine::Behaviour)
  void Start() override;
};
