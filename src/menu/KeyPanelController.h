// The small panel a key box shows while keys are missing: the count, and a
// Continue that selects the first level still to give its key.
#pragma once
#include <string>

#include "engine/Object.h"
#include "engine/ui/Graphic.h"
#include "ui/UIView.h"

class LevelSelectorController;

class KeyPanelController : public UIView {
 public:
  std::string popUpClip;
  engine::Ref<engine::Text> keyCount;
  engine::Ref<engine::Object> panel;  // the visible body, with the "Appear"/"Disappear" animator
  TV_BEHAVIOUR(KeyPanelController, UIView, popUpClip, keyCount, panel)

  static constexpr float CloseDelay = 0.2f;

  engine::Ref<LevelSelectorController> levelSelector;

  KeyPanelController* Spawn(LevelSelectorController* selector, engine::Object* parent, int totalKeys, int totalLevels);
  void Init(LevelSelectorController* selector, int totalKeys, int totalLevels);
  void OnClickContinue();
  void OnHide() override;
};
