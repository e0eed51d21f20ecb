// A goal icon's tip on the level map: tapped, it explains the selected level's
// objective (with its amount), limit or condition; the next touch closes it.
#pragma once
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/ui/Graphic.h"

class TooltipController : public engine::Behaviour {
 public:
  engine::Ref<engine::Object> tipPanel;
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Text> amountText;
  engine::Ref<engine::Text> descriptionText;
  bool isTipOpen = false;
  TV_BEHAVIOUR(TooltipController, engine::Behaviour, tipPanel, icon, amountText, descriptionText, isTipOpen)

  void OnClickObjectiveTips();
  void OnClickLimitTips();
  void OnClickConditionTips();
  void OnClickNormalTip();
  void Update() override;

  // The phrase key of a goal's type, or none for a type without a tip.
  static const char* ObjectiveKey(int type);
  static const char* LimitKey(int type);
  static const char* ConditionKey(int type);

 private:
  void Opened();
  void ShowAmount(bool shown);
  void Describe(const char* key);
};
