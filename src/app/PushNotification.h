// The game's local reminders, scheduled once per run.
#pragma once

#include "engine/Behaviour.h"

class PushNotification : public engine::Behaviour {
 public:
  TV_BEHAVIOUR(PushNotification, engine::Behaviour)

  int countID = 0;
  bool hasInit = false;

  // Schedules the run's notifications; later calls in the same run do nothing.
  void SetUpNotification();
};
