// A player for tests and unattended runs ("--autoplay"): it looks at the
// screen as a person would (the customers' orders, the stations, the plates
// and trays) and taps through the scripted pointer, one tap at a time with a
// reaction delay between them. On the title screen it agrees to the consent
// popup and taps Play; in a level it cooks, tops and serves the waiting
// customers' dishes, most impatient first.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Ref.h"

class Machine;

class ScriptedPlayer : public engine::Behaviour {
 public:
  // Real seconds between the end of one tap and the next look at the screen.
  float reactionDelay = 0.25f;
  TV_BEHAVIOUR(ScriptedPlayer, engine::Behaviour, reactionDelay)

  // Taps made so far, each logged with what was tapped and why.
  int taps = 0;

  void Update() override;

 private:
  bool ActOnTitle();
  bool ActInLevel();
  // Queues a tap (two quick ones to throw food away) and logs it.
  void Tap(engine::Object* target, const std::string& why, bool twice = false);
  // What to tap to reach a station: the station itself, or the tap area of
  // the group it stands in.
  static engine::Object* TapTargetOf(const Machine* station);
  // A station or plate tapped without effect is left alone for a moment.
  bool Resting(const engine::Object* o) const;

  double nextLookAt_ = 0;
  engine::Ref<engine::Object> titleTapped_;
  std::vector<std::pair<engine::Ref<engine::Object>, double>> tappedAt_;
};
