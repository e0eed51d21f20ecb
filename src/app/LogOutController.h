// The log-out confirmation the settings panel opens.
#pragma once
#include "engine/Behaviour.h"

class LogOutController : public engine::Behaviour {
 public:
  TV_BEHAVIOUR(LogOutController, engine::Behaviour)

  void Start() override;
  void OnClickLogOut();
  void OnClickClose();

 private:
  void Close();
  bool closing_ = false;
};
