// The one-time tutorial pointers of the upgrade tabs and the booster buttons.
// Not built yet: a pointer is a copy of its template that notes its showing
// and keeps what it was told, so that the tabs' gates can be seen.
#pragma once
#include <functional>
#include <string>

#include "engine/Behaviour.h"

// Points at the toaster's Upgrade; chains into the plate pointer when told.
class BreadMachineUpgradeTutorial : public engine::Behaviour {
 public:
  TV_BEHAVIOUR(BreadMachineUpgradeTutorial, engine::Behaviour)
  bool plateFollows = false;
  void Init(bool canShowPlateTutorial);
};

class PlateUpgradeTutorial : public engine::Behaviour {
 public:
  TV_BEHAVIOUR(PlateUpgradeTutorial, engine::Behaviour)
  void Start() override;
};

// Points at a booster button; its tap runs the callback.
class ItemSelectTutorialPanel : public engine::Behaviour {
 public:
  TV_BEHAVIOUR(ItemSelectTutorialPanel, engine::Behaviour)
  std::function<void()> callback;
  ItemSelectTutorialPanel* Spawn(engine::Object* parent, std::function<void()> onTap);
};

// The shop's free-booster pointer: a tap on it buys the booster through the
// row (for free, its claim being open) and then closes the claim.
class FreeItemTutorialPanel : public engine::Behaviour {
 public:
  std::string popUpClip;
  TV_BEHAVIOUR(FreeItemTutorialPanel, engine::Behaviour, popUpClip)

  int itemId = 0;
  std::function<void()> onClickCallback;

  FreeItemTutorialPanel* Spawn(int item, engine::Object* parent, std::function<void()> clickCallBack);
  void OnClick();
};
