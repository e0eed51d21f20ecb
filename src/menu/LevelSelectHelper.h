// The check before a level starts: at most once every 30 minutes a tap on Play
// becomes a suggestion instead, when an upgrade of the restaurant is within
// the gold and rubies (once level 1-7 is won) or the recommended booster is in
// stock. Only the booster suggestion has a popup, so a tap with only an
// upgrade to suggest starts the level; the stamp of the last suggestion is
// kept in the preferences, so the next tap starts the level.
#pragma once
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "menu/ItemHelperController.h"

class LevelSelectHelper : public engine::Behaviour {
 public:
  static constexpr const char* HELPER_TIMESTAMP = "helper_timestamp";
  static constexpr double HelperInterval = 1800;
  static constexpr int GoldPerRuby = 20;
  static constexpr int MaxDefinitionLevel = 3;

  engine::Ref<engine::Object> upgradeHelperTemplate;  // nothing creates it
  engine::Ref<ItemHelperController> itemHelperTemplate;
  engine::Ref<engine::Object> cameraCanvas;
  TV_BEHAVIOUR(LevelSelectHelper, engine::Behaviour, upgradeHelperTemplate, itemHelperTemplate, cameraCanvas)

  bool CanShowHelper() const;
  // Renews the stamp; true when a suggestion popup opened.
  bool OpenHelperPanel();
  bool CanUpgradeMachine() const;
  bool CanUpgradeIngredients() const;
  bool ShouldUseBoost() const;
};
