// The tracking-permission request. This platform asks for none: its start
// waits one frame and ends.
#pragma once
#include "engine/Behaviour.h"

class ATTPermissionRequest : public engine::Behaviour {
 public:
  TV_BEHAVIOUR(ATTPermissionRequest, engine::Behaviour)

  void Start() override { StartCoroutine(WaitAFrame()); }

 private:
  engine::Routine WaitAFrame() { co_await engine::NextFrame{}; }
};
