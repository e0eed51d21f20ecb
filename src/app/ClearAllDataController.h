// The delete-account confirmation the settings panel opens. Yes stays on
// screen until the account is gone and the scene changes.
#pragma once
#include "engine/Behaviour.h"

class ClearAllDataController : public engine::Behaviour {
 public:
  TV_BEHAVIOUR(ClearAllDataController, engine::Behaviour)

  void Start() override;
  void OnClickYes();
  void OnClickNo();

 private:
  bool asked_ = false;
};
