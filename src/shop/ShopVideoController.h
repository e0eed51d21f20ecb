// The shop's free-ruby video button. Only what the daily video-reward panel
// needs of it is here so far: restarting the shared video cooldown with the
// button's own placement.
#pragma once
#include <string>

#include "engine/Behaviour.h"

class ShopVideoController : public engine::Behaviour {
 public:
  std::string adsName = "menuRewardRuby";
  TV_BEHAVIOUR(ShopVideoController, engine::Behaviour, adsName)

  // The shared cooldown starts again from now with this placement's cooldown,
  // and the record is saved with a cloud post.
  void ResetTime();
};
