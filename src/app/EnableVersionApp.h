// The title screen's version label: "Ver " and the application version, then
// the player's paying-type code once the data hub runs.
#pragma once
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/ui/Graphic.h"

class EnableVersionApp : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> txtVersion;
  TV_BEHAVIOUR(EnableVersionApp, engine::Behaviour, txtVersion)

  void Start() override { StartCoroutine(ShowVersion()); }

 private:
  engine::Routine ShowVersion();
};
